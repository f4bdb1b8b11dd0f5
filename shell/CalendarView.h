#pragma once

#include <QWidget>
#include <vector>

#include "stats/DailyTime.h"

// The last weeks one square a day, a column a week from Monday at the top, each shaded by the
// minutes typed: dark for none, full green at the daily goal (or, without one, at the most
// typed day shown). The days still to come are left out.
class CalendarView : public QWidget {
public:
    explicit CalendarView(QWidget* parent = nullptr);
    void SetDays(std::vector<DayTime> days, int goalMinutes);
    const std::vector<DayTime>& Days() const { return m_days; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DayTime> m_days;
    int m_goalMinutes = 0;
};
