#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include "display/SpeedChart.h"

// The chart in words, for a screen reader: the last point's speed against the required one.
QString SpeedChartSummary(const SpeedChartData& data);

// The speed over time, painted by the display's own chart through QtSurface; its summary is
// its accessible description.
class SpeedChartView : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(StatisticsWindow)

public:
    explicit SpeedChartView(QWidget* parent = nullptr);
    void SetData(SpeedChartData data);
    const SpeedChartData& Data() const { return m_data; }
    QSize sizeHint() const override { return {820, 420}; }
    // What the chart shows with no point.
    static QString EmptyText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpeedChartData m_data;
};
