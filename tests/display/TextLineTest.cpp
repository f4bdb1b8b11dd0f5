/*
 * Checks how an exercise line is placed and painted. Layout measures each character, sets the
 * cells side by side about the middle of the client, and derives the box, its frame and the
 * repaint area from them. Draw lays the line out if that has not been done, then paints frame,
 * box, characters and the mark under the next one to type. Layout results are compared as one
 * string, drawing as the logged calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "display/TextLine.h"
#include "platform/Text.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/RecordingSurface.h"

namespace {

// Characters measured as a table says, to see widths and heights travel separately.
class TableSurface : public RecordingSurface {
public:
    std::map<char16_t, Rect> bounds;
    // A character missing from the table falls back to the fixed metrics of RecordingSurface.
    Rect MeasureCharacter(char16_t ch, const Font& font) override {
        const auto it = bounds.find(ch);
        return it != bounds.end() ? it->second : RecordingSurface::MeasureCharacter(ch, font);
    }
};

std::string Box(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// "a 476,150 12x28; ..." then the box, the frame and the repaint area.
std::string LayoutText(const CTextLine& line) {
    std::string out;
    for (const auto& cell : line.cells) {
        out += ToUtf8(cell.text) + " " + Box({cell.x, cell.y, cell.width, cell.height}) + "; ";
    }
    return out + "box " + Box(line.boxRect) + " frame " + Box(line.frameRect) + " area " +
           RectText(line.textArea);
}

std::string Filtered(const RecordingSurface& surface, const std::string& prefix) {
    std::string out;
    for (const auto& call : surface.calls) {
        if (call.rfind(prefix, 0) == 0) out += call + "\n";
    }
    return out;
}

// A cell is 2 wider than its character and y is a quarter of the client's height. "ab c" advances
// 4 * 12 = 48, so it starts at 500 - 24 = 476. The box reaches 15 past the line on both sides, 461
// and 78 wide, and the frame adds 1 at the sides and 2 above and below. The area adds half the
// frame's height, 37 / 2 = 18, at each end for the round caps: 442 to 558.
TEST(TextLineLayoutTest, CellsBoxAndAreaForFixedMetrics) {
    struct Case {
        const char* name;
        Size client;
        std::u16string line;
        const char* layout;
    };
    // Characters are 10 wide (a space 5) and 28 high for the 24 px line font.
    const Case cases[] = {
        {"space advances 12 whatever it measures",
         {1000, 600},
         u"ab c",
         "a 476,150 12x28; b 488,150 12x28;   500,150 7x28; c 512,150 12x28; "
         "box 461,150 78x33 frame 460,148 80x37 area 442,148-558,185"},
        {"odd client halves toward zero",
         {1001, 603},
         u"a",
         "a 494,150 12x28; box 479,150 42x33 frame 478,148 44x37 area 460,148-540,185"},
        {"trailing space ends the box 12 on",
         {1000, 600},
         u"a ",
         "a 488,150 12x28;   500,150 7x28; box 473,150 54x33 frame 472,148 56x37 "
         "area 454,148-546,185"},
        {"line wider than the client starts left of it",
         {10, 8},
         u"abc",
         "a -13,2 12x28; b -1,2 12x28; c 11,2 12x28; box -28,2 66x33 frame -29,0 68x37 "
         "area -47,0-57,37"},
    };
    for (const auto& c : cases) {
        RecordingSurface measuring;
        CTextLine line;
        line.Layout(c.client, measuring, c.line);
        EXPECT_EQ(LayoutText(line), c.layout) << c.name;
        // Measuring must not draw anything.
        EXPECT_TRUE(measuring.calls.empty()) << c.name;
    }
}

// The o measures 25 high but gets 30, the greatest height so far, while i keeps 20. The box is a
// fifth higher than the first cell, 20 + 4 = 24; W would have given 36. The two halves are cut
// separately: 1000 / 2 - 37 / 2 = 500 - 18 = 482.
TEST(TextLineLayoutTest, HeightIsRunningMaximumAndBoxUsesFirstCell) {
    TableSurface table;
    table.bounds = {{u'i', {1, 0, 4, 20}}, {u'W', {0, 2, 18, 30}}, {u'o', {0, 0, 9, 25}}};
    CTextLine line;
    line.Layout({1000, 600}, table, u"iWo");
    EXPECT_EQ(LayoutText(line),
              "i 482,150 6x20; W 488,150 20x30; o 508,150 11x30; "
              "box 467,150 67x24 frame 466,148 69x28 area 452,148-549,176");
    EXPECT_EQ(line.font, (Font{u"Times New Roman", 24, 0}));
}

TEST(TextLineLayoutTest, NewLayoutReplacesOldAndEmptyLineEmptiesAll) {
    RecordingSurface measuring;
    CTextLine line;
    line.Layout({1000, 600}, measuring, u"abc");
    line.Layout({1000, 600}, measuring, u"x");
    EXPECT_EQ(LayoutText(line),
              "x 494,150 12x28; box 479,150 42x33 frame 478,148 44x37 area 460,148-540,185");

    line.Layout({1000, 600}, measuring, u"");
    // An empty line counts as laid out too, with the old cells and rectangles cleared.
    EXPECT_TRUE(line.laidOut);
    EXPECT_EQ(LayoutText(line), "box 0,0 0x0 frame 0,0 0x0 area 0,0-0,0");
}

// The round ends are circles as high as their bar, centred on its sides: 472 - 18 = 454 and 472 +
// 56 - 18 = 510. The order matters, as the black covers all but the rim and the text must come
// after it.
TEST(TextLineDrawTest, FirstDrawLaysOutAndPaintsBoxCharactersAndMark) {
    RecordingSurface paint;
    CTextLine line;
    ASSERT_FALSE(line.laidOut);
    line.Draw({1000, 600}, paint, 0, u"ab");
    EXPECT_TRUE(line.laidOut);
    EXPECT_EQ(paint.Joined(),
              "fillrect 472,148 56x37 #008200\n"
              "fillellipse 454,148 37x37 #008200\n"
              "fillellipse 510,148 37x37 #008200\n"
              "fillrect 473,150 54x33 #000000\n"
              "fillellipse 457,150 33x33 #000000\n"
              "fillellipse 511,150 33x33 #000000\n"
              "text \"a\" 488,150 24px #00ff00\n"
              "text \"b\" 500,150 24px #00ff00\n"
              "line 491,176-504,176 #00c800");
}

// Characters before the typed count turn darker and the mark stands under the next one. At the end
// of the line there is none, and a count past the end, 7 for two characters, draws the same as 2.
TEST(TextLineDrawTest, TypedCountColoursAndMovesTheMark) {
    struct Case {
        int typed;
        const char* drawn;
    };
    const Case cases[] = {
        {1,
         "text \"a\" 488,150 24px #007d00\ntext \"b\" 500,150 24px #00ff00\n"
         "line 503,176-516,176 #00c800\n"},
        {2, "text \"a\" 488,150 24px #007d00\ntext \"b\" 500,150 24px #007d00\n"},
        {7, "text \"a\" 488,150 24px #007d00\ntext \"b\" 500,150 24px #007d00\n"},
    };
    for (const auto& c : cases) {
        RecordingSurface paint;
        CTextLine line;
        line.Draw({1000, 600}, paint, c.typed, u"ab");
        EXPECT_EQ(Filtered(paint, "text") + Filtered(paint, "line"), c.drawn) << c.typed;
    }
}

TEST(TextLineDrawTest, KeepsLayoutOnceLaidOutAndDrawsNothingForEmptyLine) {
    RecordingSurface paint;
    CTextLine line;
    line.Layout({1000, 600}, paint, u"ab");
    // The smaller client does not move the text, because the line already has its layout. A new
    // size takes effect only through another Layout.
    line.Draw({200, 100}, paint, 0, u"ab");
    EXPECT_EQ(Filtered(paint, "text"),
              "text \"a\" 488,150 24px #00ff00\ntext \"b\" 500,150 24px #00ff00\n");

    CTextLine empty;
    paint.Clear();
    empty.Draw({1000, 600}, paint, 0, u"");
    EXPECT_TRUE(empty.laidOut);
    EXPECT_EQ(paint.Joined(), "");
}

// The mark starts 3 right of the cell and 2 above its bottom: 100 + 3 = 103 and 40 + 28 - 2 = 66.
TEST(TextLineDrawTest, TheMarkIs13PixelsUnderTheCellWhateverItsWidth) {
    RecordingSurface surface;
    DrawMark(surface, Color::Rgb(1, 2, 3), CCharCell{u"W", 100, 40, 30, 28});
    DrawMark(surface, Color::Rgb(1, 2, 3), CCharCell{u"i", 7, 0, 4, 20});
    EXPECT_EQ(surface.Joined("|"), "line 103,66-116,66 #010203|line 10,18-23,18 #010203");
}

TEST(TextLineDrawTest, TheHeavyMarkAddsTwoRowsBelowTheMark) {
    RecordingSurface surface;
    DrawMark(surface, Color::Rgb(1, 2, 3), CCharCell{u"W", 100, 40, 30, 28}, true);
    EXPECT_EQ(surface.Joined("|"),
              "line 103,66-116,66 #010203|line 103,67-116,67 #010203|line 103,68-116,68 #010203");
}

// Other tests tell key labels from the exercise line by these two sizes in the logged calls.
TEST(ViewFontsTest, FamilyAndSizes) {
    EXPECT_EQ(ViewFont(), (Font{u"Times New Roman", 22, 0}));
    EXPECT_EQ(LineFont(), (Font{u"Times New Roman", 24, 0}));
}

}  // namespace
