#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/HeatMap.h"
#include "tests/support/RecordingSurface.h"

namespace {

const Font kFont{u"Serif", 22, 0};

// Two keys, two keys, one key: x0 = 500, y0 = 251 in 1000 x 600.
KeyRows SmallRows() {
    return {{{u"a", u"A"}, {u"s", u"S"}}, {{u"d", u"D"}, {u"1", u"!"}}, {{u"f", u"F"}}};
}

std::string Calls(const RecordingSurface& surface, const std::string& prefix) {
    std::string out;
    for (const auto& call : surface.calls)
        if (call.rfind(prefix, 0) == 0) out += call + "\n";
    return out;
}

HeatScale ErrorScale() {
    return {0, 0.2, u"Error rate", u"0%", u"20%"};
}

}  // namespace

TEST(HeatMap, TakesEachKeysCharactersRowByRowThenTheSpaceBar) {
    const std::vector<std::u16string> keys = HeatMapKeys(SmallRows());
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"aA", u"sS", u"dD", u"1!", u"fF", u" "}));
}

// A key is named by all it types, AltGr included; what it counts adds the letters a dead key
// composes, for the dead key and the letter, unless a key of their own types them.
TEST(HeatMap, EachKeyCountsWhatItTypesAndWhatItsDeadKeyComposes) {
    const KeyRows rows = {{{u"^", u"\u00b0"}, {u"8", u"(", u"["}, {u"\u00e9", u"2", u"~"}},
                          {{u"e", u"E", u"\u20ac"}, {u"u", u"U"}, {u"[", u"{"}, {u"\u00b4", u"`"}}};
    EXPECT_EQ(HeatMapKeys(rows),
              (std::vector<std::u16string>{u"^\u00b0", u"8([", u"\u00e92~", u"eE\u20ac", u"uU",
                                           u"[{", u"\u00b4`", u" "}));
    // "[" is typed on its own key without AltGr; e-acute has a key; no key types "a" or "~" alone.
    std::vector<std::u16string> counted = HeatMapCountedKeys(rows);
    for (std::u16string& key : counted) std::sort(key.begin(), key.end());
    EXPECT_EQ(counted, (std::vector<std::u16string>{
                           u"^\u00b0\u00ca\u00db\u00ea\u00fb", u"(8", u"2~\u00e9",
                           u"Ee\u00c8\u00c9\u00ca\u00e8\u00ea\u20ac",
                           u"Uu\u00d9\u00da\u00db\u00f9\u00fa\u00fb", u"[{",
                           u"`\u00b4\u00c8\u00c9\u00d9\u00da\u00e8\u00f9\u00fa", u" "}));
}

// Shift with AltGr's character (Polish Ż) is counted for its key, not left out of the map.
TEST(HeatMap, ShiftWithAltGrCountsForItsKey) {
    const KeyRows rows = {{{u"z", u"Z", u"\u017c", u"\u017b"}, {u"x", u"X"}}};
    std::vector<std::u16string> counted = HeatMapCountedKeys(rows);
    for (std::u16string& key : counted) std::sort(key.begin(), key.end());
    EXPECT_EQ(counted, (std::vector<std::u16string>{u"Zz\u017b\u017c", u"Xx", u" "}));
}

TEST(HeatMap, ColoursRunFromDarkGreenThroughYellowToRed) {
    struct Case {
        double share;
        const char* color;
    };
    const Case cases[] = {{-1, "#006e00"},   {0, "#006e00"}, {0.25, "#6e9b00"}, {0.5, "#dcc800"},
                          {0.75, "#e17300"}, {1, "#e61e00"}, {7, "#e61e00"}};
    for (const Case& c : cases) EXPECT_EQ(ColorText(HeatColor(c.share)), c.color) << c.share;
}

TEST(HeatMap, EachTypedKeyIsFilledByItsFigureAndAKeyNeverTypedStaysBlack) {
    RecordingSurface surface;
    DrawHeatMap(surface, SmallRows(), kFont, {1000, 600}, {0.0, std::nullopt, 0.1, 0.2, 0.4, 0.05},
                ErrorScale(), u"Type a line");
    // The keys at the view's keyboard geometry; the fifth is past the scale and cut to its top.
    EXPECT_EQ(Calls(surface, "fillellipse "),
              "fillellipse 448,251 49x49 #006e00\n"
              "fillellipse 500,251 49x49 #000000\n"
              "fillellipse 510,303 49x49 #dcc800\n"
              "fillellipse 562,303 49x49 #e61e00\n"
              "fillellipse 520,355 49x49 #e61e00\n"
              "fillellipse 714,209 16x16 #000000\n");  // the legend's "never typed"
    // The space bar's inside, in the rounded bar's shape, after the bar itself.
    const std::string bar = Calls(surface, "fillrectf ");
    EXPECT_NE(bar.find("fillrectf 680,464 215x41 #000000\nfillrectf 680,464 215x41 #6e9b00\n"),
              std::string::npos)
        << bar;
    // Dark labels on filled keys, the view's green on the key never typed.
    const std::string labels = Calls(surface, "text ");
    EXPECT_NE(labels.find("text \"A\" 457,255 22px #000000"), std::string::npos) << labels;
    EXPECT_NE(labels.find("text \"S\" 509,255 22px #00ff00"), std::string::npos) << labels;
    EXPECT_NE(labels.find("text \"!\" 571,307 22px #000000\ntext \"1\" 586,321 22px #000000"),
              std::string::npos)
        << labels;
    // The legend above the keyboard: its title, the ends of the scale and five swatches.
    EXPECT_EQ(Calls(surface, "fillrect "),
              "fillrect 502,211 30x12 #006e00\n"
              "fillrect 532,211 30x12 #6e9b00\n"
              "fillrect 562,211 30x12 #dcc800\n"
              "fillrect 592,211 30x12 #e17300\n"
              "fillrect 622,211 30x12 #e61e00\n");
    EXPECT_NE(labels.find("text \"Error rate\" 474,181 22px #00c800\n"
                          "text \"0%\" 474,207 22px #00c800\n"
                          "text \"20%\" 660,207 22px #00c800\n"),
              std::string::npos)
        << labels;
}

TEST(HeatMap, AHistoryWithoutKeysDrawsOnlyWhatToDo) {
    RecordingSurface surface;
    DrawHeatMap(
        surface, SmallRows(), kFont, {1000, 600},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        ErrorScale(), u"Type a line");
    EXPECT_EQ(surface.Joined(), "text \"Type a line\" 450,287 22px #00c800");
    surface.Clear();
    DrawHeatMap(surface, SmallRows(), kFont, {1000, 600}, {}, ErrorScale(), u"Type a line");
    EXPECT_EQ(surface.Joined(), "text \"Type a line\" 450,287 22px #00c800");
}

TEST(HeatMap, FindsTheKeyUnderAPoint) {
    struct Case {
        int x, y, key;
    };
    const Case cases[] = {
        {472, 275, 0},   // centre of a
        {524, 275, 1},   // centre of s
        {500, 251, -1},  // the corner of s's square is outside its circle
        {544, 379, 4},   // centre of f
        {700, 480, 5},   // the space bar
        {0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeatMapKeyAt(SmallRows(), {1000, 600}, c.x, c.y), c.key) << c.x << "," << c.y;
}
