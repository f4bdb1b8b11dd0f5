/*
 * Draws practice time as a grid of squares, filled from the top down and then to the right.
 * SetDays stores the days and goal, and both size and painting derive from them.
 */
#include "shell/CalendarView.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int kSquare = 14;
constexpr int kGap = 3;
constexpr int kStep = kSquare + kGap;
}  // namespace

CalendarView::CalendarView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CalendarView::SetDays(std::vector<DayTime> days, int goalMinutes) {
    m_days = std::move(days);
    m_goalMinutes = goalMinutes;
    updateGeometry();
    update();
}

QSize CalendarView::sizeHint() const {
    // Rounds up to whole weeks, at least one: 15 days give (15 + 6) / 7 = 3 columns, 3 * 17 + 3 =
    // 54 pixels wide.
    const int weeks = std::max<int>(1, int(m_days.size() + 6) / 7);
    return {weeks * kStep + kGap, 7 * kStep + kGap};
}

void CalendarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    std::int64_t fullMs = std::int64_t(m_goalMinutes) * 60000;
    if (fullMs <= 0)
        for (const DayTime& d : m_days) fullMs = std::max(fullMs, d.typingMs);
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const DayTime& d = m_days[i];
        // A negative time marks a day not to draw; its place stays empty.
        if (d.typingMs < 0) continue;
        const double share = fullMs > 0 ? std::min(1.0, double(d.typingMs) / double(fullMs)) : 0.0;
        // From the view's dark green to its bright one, as the heat map's "good" end.
        const QColor shade = d.typingMs == 0 ? QColor(0x1a, 0x2a, 0x1a)
                                             : QColor(int(0x1a + share * (0x4f - 0x1a)),
                                                      int(0x50 + share * (0xd3 - 0x50)),
                                                      int(0x1a + share * (0x4f - 0x1a)));
        // The first day must be a Monday: index 8 lands in column 1, row 1, a Tuesday.
        const int week = int(i / 7), weekday = int(i % 7);
        painter.fillRect(kGap + week * kStep, kGap + weekday * kStep, kSquare, kSquare, shade);
    }
}
