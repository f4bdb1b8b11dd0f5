#pragma once

#include <QCoreApplication>
#include <QWidget>

#include "display/SpeedChart.h"

// The speed over time, painted by the display's own chart through QtSurface.
class SpeedChartView : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(StatisticsWindow)

public:
    explicit SpeedChartView(QWidget* parent = nullptr);
    void SetData(SpeedChartData data);
    const SpeedChartData& Data() const { return m_data; }
    QSize sizeHint() const override { return {820, 420}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpeedChartData m_data;
};
