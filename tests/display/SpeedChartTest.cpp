#include <gtest/gtest.h>

#include <string>

#include "display/SpeedChart.h"
#include "tests/support/RecordingSurface.h"

namespace {

const Font kFont{u"Serif", 12, 0};

std::string Calls(const RecordingSurface& surface, const std::string& prefix,
                  const std::string& suffix = "") {
    std::string out;
    for (const auto& call : surface.calls) {
        if (call.rfind(prefix, 0) == 0 && call.size() >= suffix.size() &&
            call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0)
            out += call + "\n";
    }
    return out;
}

}  // namespace

TEST(SpeedChart, TickStepsAreRoundNumbers) {
    struct Case {
        int top, ticks, step;
    };
    const Case cases[] = {{200, 5, 50}, {1, 5, 1},     {7, 5, 2},    {12, 5, 5},
                          {30, 5, 10},  {575, 5, 200}, {110, 5, 25}, {0, 5, 1}};
    for (const Case& c : cases) EXPECT_EQ(TickStep(c.top, c.ticks), c.step) << c.top;
}

TEST(SpeedChart, DaysAreWrittenAsMonthAndDay) {
    EXPECT_EQ(DayText(0), u"Jan 1");
    EXPECT_EQ(DayText(100), u"Apr 11");
    EXPECT_EQ(DayText(20805), u"Dec 18");
    EXPECT_EQ(DayText(-1), u"Dec 31");
}

// Area 600 x 300: the plot runs from x 56 to 584, speed 0 at y 222 and the axis's top at 8;
// the errors' strip from y 236 to 276. A label is centred on its tick (10 px a character).
TEST(SpeedChart, PointsLieByDayAndSpeedWithTheRequiredSpeedAsALevel) {
    SpeedChartData data;
    data.points = {{100, 120, 5}, {102, 180, 0}, {106, 150, 20}};
    data.requiredSpeed = 200;
    RecordingSurface surface;
    DrawSpeedChart(surface, kFont, {0, 0, 600, 300}, data, u"none");
    EXPECT_EQ(Calls(surface, "line ", "#00ff00"),
              "line 56,94-232,29 #00ff00\n"
              "line 232,29-584,61 #00ff00\n");
    EXPECT_EQ(Calls(surface, "fillellipse "),
              "fillellipse 53,91 6x6 #00ff00\n"
              "fillellipse 229,26 6x6 #00ff00\n"
              "fillellipse 581,58 6x6 #00ff00\n");
    EXPECT_EQ(Calls(surface, "line ", "#e6c800"), "line 56,8-584,8 #e6c800\n");
    // Speed ticks every 50 up to the required 200, labelled left of the axis.
    const std::string texts = Calls(surface, "text ");
    for (const char* tick : {"text \"0\" 38,214 12px", "text \"50\" 28,160 12px",
                             "text \"200\" 18,0 12px", "text \"required 200\" 62,12 12px"})
        EXPECT_NE(texts.find(tick), std::string::npos) << tick << "\n" << texts;
    // A date under every day from the first to the last.
    for (const char* date : {"text \"Apr 11\" 28.5,282 12px", "text \"Apr 14\" 292.5,282 12px",
                             "text \"Apr 17\" 556.5,282 12px"})
        EXPECT_NE(texts.find(date), std::string::npos) << date << "\n" << texts;
    // Errors: the strip's top is the most errors (20 in 100); no bar for none.
    EXPECT_EQ(Calls(surface, "fillrect "),
              "fillrect 54,266 5x10 #e63c00\n"
              "fillrect 582,236 5x40 #e63c00\n");
}

// The required speed's label stays inside the chart: above its line, or under it where the line
// is the top of the scale (the learner below it) and the area does not start at 0.
TEST(SpeedChart, TheRequiredSpeedsLabelStaysInsideTheChart) {
    struct Case {
        const char* name;
        int fastest, required;
        Rect area;
        const char* label;
    };
    const Case cases[] = {
        {"the learner below, the top of the scale",
         89,
         125,
         {0, 0, 600, 300},
         "text \"required 125\" 62,12 12px"},
        {"the same in an area lower down",
         89,
         125,
         {0, 40, 600, 300},
         "text \"required 125\" 62,52 12px"},
        {"the learner above, inside the scale",
         180,
         100,
         {0, 0, 600, 300},
         "text \"required 100\" 62,97 12px"},
    };
    for (const Case& c : cases) {
        SpeedChartData data;
        data.points = {{100, c.fastest - 20, 0}, {101, c.fastest, 0}};
        data.requiredSpeed = c.required;
        RecordingSurface surface;
        DrawSpeedChart(surface, kFont, c.area, data, u"none");
        const std::string texts = Calls(surface, "text ");
        EXPECT_NE(texts.find(c.label), std::string::npos) << c.name << "\n" << texts;
    }
}

TEST(SpeedChart, LinePointsFollowOneAnotherNumberedFromOne) {
    SpeedChartData data;
    data.perLine = true;
    data.points = {{5, 100, 0}, {5, 120, 0}};
    RecordingSurface surface;
    DrawSpeedChart(surface, kFont, {0, 0, 600, 300}, data, u"none");
    EXPECT_EQ(Calls(surface, "fillellipse "),
              "fillellipse 53,48 6x6 #00ff00\n"
              "fillellipse 581,14 6x6 #00ff00\n");
    const std::string texts = Calls(surface, "text ");
    EXPECT_NE(texts.find("text \"1\" 51,282 12px"), std::string::npos) << texts;
    EXPECT_NE(texts.find("text \"2\" 579,282 12px"), std::string::npos) << texts;
    EXPECT_EQ(Calls(surface, "line ", "#e6c800"), "");  // no required speed given
}

TEST(SpeedChart, NoPointDrawsOnlyWhatToDo) {
    RecordingSurface surface;
    DrawSpeedChart(surface, kFont, {10, 20, 600, 300}, {}, u"Type a test");
    EXPECT_EQ(surface.Joined(), "text \"Type a test\" 260,162 12px #00c800");
}
