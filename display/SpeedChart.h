#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Surface.h"

// Speed over time as a line chart drawn by our own code: a speed axis with ticks, a time axis
// with dates (or line numbers), the points joined, the entry's required speed as a level line,
// and under the chart a strip of bars of the errors per 100 keys of each point.
struct SpeedChartPoint {
    std::int64_t day = 0;  // days since 1970-01-01; places a point on a time axis
    int speed = 0;
    double errorsPer100Keys = 0;
};

struct SpeedChartData {
    std::vector<SpeedChartPoint> points;
    // One point a line rather than a day: placed one after another and numbered from 1.
    bool perLine = false;
    std::optional<int> requiredSpeed;
    // The labels of the required speed's line and of the errors' strip; "%1" is the number.
    std::u16string requiredText = u"required %1";
    std::u16string errorsText = u"errors per 100 keys (top %1)";
};

// "Dec 18" for a day since 1970-01-01.
std::u16string DayText(std::int64_t day);

// The step between ticks of an axis from 0 to at least `top`: 1, 2, 2.5 or 5 times a power of
// ten, with at most `ticks` steps.
int TickStep(int top, int ticks);

// Draws into `area`; with no point, only `emptyText`, centred in it.
void DrawSpeedChart(Surface& surface, const Font& font, Rect area, const SpeedChartData& data,
                    const std::u16string& emptyText);
