/*
 * Fixed margins are taken off the area, the scales are derived from the data, and the axes, the
 * required speed, the points and the error bars are then drawn through the same two mappings, from
 * speed to y and from place to x. TickStep picks the round step that fixes the top of the speed
 * scale, and DayText labels the time axis when points are placed by day. No state outlives a call.
 * Points placed by day must come in ascending order, because the first and the last give the time
 * axis its ends.
 */
#include "display/SpeedChart.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "display/Palette.h"
#include "platform/Text.h"
#include "platform/Translation.h"

namespace {

constexpr Color kAxis = palette::kRim;
constexpr Color kText = palette::kOutline;
constexpr Color kSpeed = palette::kBright;
const Color kRequired = Color::Rgb(230, 200, 0);
const Color kErrors = Color::Rgb(230, 60, 0);

constexpr int kLeftMargin = 56;  // the speed labels
constexpr int kRightMargin = 16;
constexpr int kTopMargin = 8;
constexpr int kStripHeight = 40;  // the errors' bars
constexpr int kStripGap = 14;
constexpr int kBottomMargin = 24;  // the dates
constexpr int kSpeedTicks = 5;
constexpr int kTimeTicks = 6;
constexpr int kPointSize = 6;

std::u16string Number(long long n) {
    return FromUtf8(std::to_string(n));
}

// The text with its "%1" replaced by the number.
std::u16string WithNumber(std::u16string text, long long n) {
    // Only the first "%1" is replaced; a text without one comes back unchanged.
    const std::size_t at = text.find(u"%1");
    if (at != std::u16string::npos) text.replace(at, 2, Number(n));
    return text;
}

}  // namespace

std::u16string DayText(std::int64_t day) {
    using std::chrono::days;
    using std::chrono::sys_days;
    using std::chrono::year_month_day;
    // Each month with its day as one text: languages put the day before or after the month.
    static const char16_t* const kMonths[] = {
        OT_TR("Chart", "Jan %1"), OT_TR("Chart", "Feb %1"), OT_TR("Chart", "Mar %1"),
        OT_TR("Chart", "Apr %1"), OT_TR("Chart", "May %1"), OT_TR("Chart", "Jun %1"),
        OT_TR("Chart", "Jul %1"), OT_TR("Chart", "Aug %1"), OT_TR("Chart", "Sep %1"),
        OT_TR("Chart", "Oct %1"), OT_TR("Chart", "Nov %1"), OT_TR("Chart", "Dec %1")};
    // Months count from 1, so the index is one less: day 351 is December 18, 1970, and takes entry
    // 11 of the table.
    const year_month_day date{sys_days{days{day}}};
    return FillIn(Translated("Chart", kMonths[unsigned(date.month()) - 1]),
                  {Number(unsigned(date.day()))});
}

// Tries the steps in ascending order and returns the first that covers `top` in at most `ticks`
// steps. For 130 and 5, a step of 20 needs 7 and 25 needs 6, so the result is 50. A `top` or
// `ticks` of 0 or less gives 1, which keeps callers from dividing by 0 or looping without
// advancing.
int TickStep(int top, int ticks) {
    if (top <= 0 || ticks <= 0) return 1;
    for (long long power = 1;; power *= 10) {
        // In tenths: 1, 2, 2.5 and 5 times the power; 2.5 only where it is a whole number.
        for (const long long tenths : {10, 20, 25, 50}) {
            // With power 1 this drops 2.5; with power 10 the same entry gives 25.
            if (power * tenths % 10 != 0) continue;
            const long long step = power * tenths / 10;
            if ((top + step - 1) / step <= ticks) return int(step);
        }
    }
}

void DrawSpeedChart(Surface& surface, const Font& font, Rect area, const SpeedChartData& data,
                    const std::u16string& emptyText) {
    // Past this return there is at least one point, which front() and back() below rely on.
    if (data.points.empty()) {
        const SizeF size = surface.MeasureString(emptyText, font);
        surface.DrawString(emptyText, font, kText,
                           float(area.x) + (float(area.width) - size.width) / 2,
                           float(area.y) + (float(area.height) - size.height) / 2);
        return;
    }
    const int left = area.x + kLeftMargin;
    const int right = area.x + area.width - kRightMargin;
    const int top = area.y + kTopMargin;
    const int stripBottom = area.y + area.height - kBottomMargin;
    const int stripTop = stripBottom - kStripHeight;
    const int bottom = stripTop - kStripGap;  // the speed axis's 0
    // The margins and the strip take 72 pixels of the width and 86 of the height; an area no
    // larger than that either way stays undrawn.
    if (right <= left || bottom <= top) return;

    int highest = data.requiredSpeed.value_or(0);
    double mostErrors = 0;
    for (const SpeedChartPoint& p : data.points) {
        highest = std::max(highest, p.speed);
        mostErrors = std::max(mostErrors, p.errorsPer100Keys);
    }
    const int step = TickStep(std::max(highest, 1), kSpeedTicks);
    // The highest value rounded up to a whole number of steps, so that the last tick lies on the
    // top of the scale: 130 with a step of 50 gives 150. When all speeds are 0 it is one step,
    // which keeps yOf from dividing by 0.
    const int axisTop = std::max(step, (highest + step - 1) / step * step);
    const auto yOf = [&](int speed) {
        return bottom - int(std::lround(double(speed) * (bottom - top) / axisTop));
    };

    // Time: days on a line from the first to the last, or lines one after another.
    const std::size_t n = data.points.size();
    const std::int64_t first = data.perLine ? 0 : data.points.front().day;
    const std::int64_t last = data.perLine ? std::int64_t(n) - 1 : data.points.back().day;
    const auto xOfPlace = [&](std::int64_t place) {
        // A single place has no span to divide by and goes in the middle of the axis.
        if (last == first) return (left + right) / 2;
        return left +
               int(std::lround(double(place - first) * (right - left) / double(last - first)));
    };
    const auto placeOf = [&](std::size_t i) {
        return data.perLine ? std::int64_t(i) : data.points[i].day;
    };

    surface.DrawLine(kAxis, left, top, left, bottom);
    surface.DrawLine(kAxis, left, bottom, right, bottom);
    for (int speed = 0; speed <= axisTop; speed += step) {
        const int y = yOf(speed);
        surface.DrawLine(kAxis, left - 4, y, left, y);
        const std::u16string label = Number(speed);
        const SizeF size = surface.MeasureString(label, font);
        surface.DrawString(label, font, kText, float(left - 8) - size.width,
                           float(y) - size.height / 2);
    }
    const std::int64_t span = last - first;
    // Rounded up, so the span holds at most 6 steps and thus 7 ticks: 30 days give a step of 5.
    // With 31 days the step is 6 and the last tick stands at day 30, one short of the axis's end.
    // The minimum of 1 lets the loop advance when there is a single place.
    const std::int64_t timeStep = std::max<std::int64_t>(1, (span + kTimeTicks - 1) / kTimeTicks);
    for (std::int64_t place = first; place <= last; place += timeStep) {
        const int x = xOfPlace(place);
        surface.DrawLine(kAxis, x, bottom, x, bottom + 4);
        surface.DrawLine(kAxis, x, stripBottom, x, stripBottom + 4);
        const std::u16string label = data.perLine ? Number(place + 1) : DayText(place);
        const SizeF size = surface.MeasureString(label, font);
        surface.DrawString(label, font, kText, float(x) - size.width / 2, float(stripBottom + 6));
    }

    if (data.requiredSpeed) {
        const int y = yOf(*data.requiredSpeed);
        surface.DrawLine(kRequired, left, y, right, y);
        // Above its line, or under it where the line is the top of the scale and the label
        // would leave the chart: that is when the learner is below the speed asked.
        int labelY = y - font.pixelSize - 6;
        // With the line at the top of the scale, y is area.y + 8; a 22 pixel font would put the
        // label at area.y - 20, so it goes to area.y + 12.
        if (labelY < area.y) labelY = y + 4;
        surface.DrawString(WithNumber(data.requiredText, *data.requiredSpeed), font, kRequired,
                           float(left + 6), float(labelY));
    }

    // The test is on i + 1, so a single point gets no line, only its dot.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        surface.DrawLine(kSpeed, xOfPlace(placeOf(i)), yOf(data.points[i].speed),
                         xOfPlace(placeOf(i + 1)), yOf(data.points[i + 1].speed));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int x = xOfPlace(placeOf(i)), y = yOf(data.points[i].speed);
        surface.FillEllipse(kSpeed,
                            Rect{x - kPointSize / 2, y - kPointSize / 2, kPointSize, kPointSize});
    }

    // The errors: bars under each point, the strip's top at the most errors or at 10 in 100.
    surface.DrawLine(kAxis, left, stripBottom, right, stripBottom);
    // The floor of 10 keeps a few errors from filling the strip, and the division below from
    // meeting 0.
    const double stripTopValue = std::max(10.0, std::ceil(mostErrors));
    surface.DrawString(WithNumber(data.errorsText, std::lround(stripTopValue)), font, kText,
                       float(left + 6), float(stripTop - font.pixelSize - 2));
    for (std::size_t i = 0; i < n; ++i) {
        // With 12.4 as the most errors the strip's top is 13, and a point with 3.2 gets a bar of
        // 10 pixels. At a top of 10, anything under 0.125 rounds to 0 and gets no bar.
        const int height =
            int(std::lround(data.points[i].errorsPer100Keys * kStripHeight / stripTopValue));
        if (height <= 0) continue;
        const int x = xOfPlace(placeOf(i));
        surface.FillRectangle(kErrors, Rect{x - 2, stripBottom - height, 5, height});
    }
}
