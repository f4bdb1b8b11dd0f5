/*
 * Checks the drawn keyboard by the text of the calls a RecordingSurface logs, so expected values
 * are exact positions, sizes and colours. Rows go to DrawKeyboardRows with a client size, and
 * Calls or Shape then pick the wanted calls out of the log. Positions hang on an origin (x0, y0)
 * found from the client size and the row lengths, with keys 52 apart. DrawRoundedBar, which gives
 * the same shape as the frame and the space bar, is also checked alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/Keyboard.h"
#include "display/TextLine.h"
#include "tests/support/RecordingSurface.h"

namespace {

KeyRows RowsOf(std::initializer_list<int> lengths) {
    KeyRows rows;
    for (int n : lengths) rows.emplace_back(std::size_t(n), CKeyCap{u"1", u"!"});
    return rows;
}

// Keeps the calls that start with prefix and end with suffix, one a line; an empty suffix matches
// every call. The size test must come before compare, because call.size() - suffix.size() would
// wrap round for a shorter call and compare would throw.
std::string Calls(const RecordingSurface& surface, const std::string& prefix,
                  const std::string& suffix = "") {
    std::string out;
    for (const auto& call : surface.calls) {
        if (call.rfind(prefix, 0) == 0 && call.size() >= suffix.size() &&
            call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out += call + "\n";
        }
    }
    return out;
}

// The black inside of each rounded bar (the frame, then the space bar) and the key squares.
std::string Shape(const RecordingSurface& surface) {
    std::string out = Calls(surface, "fillrectf ", "#000000");
    for (const auto& call : surface.calls) {
        // The space in the prefix leaves out the bars' round ends, logged as "fillellipsef". The
        // prefix is 12 characters long, so what is kept is the key's "x,y".
        if (call.rfind("fillellipse ", 0) == 0)
            out += call.substr(12, call.find(' ', 12) - 12) + " ";
    }
    return out;
}

TEST(DrawKeyboardRowsTest, StandardRowsAt1000x600) {
    RecordingSurface surface;
    DrawKeyboardRows(surface, RowsOf({13, 13, 11, 10}), ViewFont(), {1000, 600});
    // Frame (214, 247, 624, 264); space bar rectangle (400, 464)-(656, 505) drawn from x + 20.
    EXPECT_EQ(Calls(surface, "fillrectf ", "#000000"),
              "fillrectf 214,247 624x264 #000000\nfillrectf 420,464 215x41 #000000\n");
    EXPECT_EQ(Calls(surface, "fillrectf ", "#008200"), "fillrectf 213,245 626x268 #008200\n");
    EXPECT_EQ(Calls(surface, "fillrectf ", "#009600"), "fillrectf 419,462 217x45 #009600\n");

    const std::string keys = Calls(surface, "fillellipse ");
    std::vector<std::string> squares;
    // Each call ends in a newline, so after the last one pos equals keys.size() and the loop
    // stops. Without that newline find would give npos and pos would return to 0.
    for (std::size_t pos = 0; pos < keys.size(); pos = keys.find('\n', pos) + 1) {
        squares.push_back(keys.substr(pos, keys.find('\n', pos) - pos));
    }
    // 13 + 13 + 11 + 10 keys, logged row by row, so rows 1 and 2 begin at 13 and 26. With x0 240
    // and each row after row 0 starting 10 further right, the last key is at 240 + 30 + 9 * 52 =
    // 738.
    ASSERT_EQ(squares.size(), 47u);
    EXPECT_EQ(squares[0], "fillellipse 188,251 49x49 #000000");  // row 0 starts a pitch left
    EXPECT_EQ(squares[12], "fillellipse 812,251 49x49 #000000");
    EXPECT_EQ(squares[13], "fillellipse 250,303 49x49 #000000");  // row 1, 10 right of x0
    EXPECT_EQ(squares[26], "fillellipse 260,355 49x49 #000000");  // row 2
    EXPECT_EQ(squares[46], "fillellipse 738,407 49x49 #000000");  // last key of row 3
}

// Matching the four calls as one string fixes their order as well as their places: a fill made
// after the labels would cover them. From the key's corner the shifted label is 9 right and 4
// down, the unshifted one 24 and 18.
TEST(DrawKeyboardRowsTest, KeyIsFilledThenRimmedThenLabelled) {
    RecordingSurface surface;
    DrawKeyboardRows(surface, {{CKeyCap{u"1", u"!"}}}, ViewFont(), {1000, 600});
    // One key centres at x0 500; row 0 puts it at 448.
    const std::string all = surface.Joined();
    EXPECT_NE(all.find("fillellipse 448,251 49x49 #000000\n"
                       "ellipse 448,251 49x49 #00c800\n"
                       "text \"!\" 457,255 22px #00ff00\n"
                       "text \"1\" 472,269 22px #00ff00"),
              std::string::npos)
        << all;
}

// The AltGr character is drawn small in the lower left only when asked for (the keyboards the
// desktop describes); the shipped keyboards' keys, AltGr characters and all, draw as before.
TEST(DrawKeyboardRowsTest, AltGrCharacterSmallInTheCornerOnlyWhenAsked) {
    // q and Q share one label, so "@" follows "Q" directly in the expected text.
    const KeyRows rows{{CKeyCap{u"q", u"Q", u"@"}, CKeyCap{u"w", u"W"}}};
    RecordingSurface plain, withAltGr;
    DrawKeyboardRows(plain, rows, ViewFont(), {1000, 600});
    DrawKeyboardRows(withAltGr, rows, ViewFont(), {1000, 600}, true);
    EXPECT_EQ(plain.Joined().find("\"@\""), std::string::npos) << plain.Joined();
    // Two keys centre at x0 474: the first at 422, its corner at 430,278, at 13 pixels.
    EXPECT_NE(withAltGr.Joined().find("text \"Q\" 431,255 22px #00ff00\n"
                                      "text \"@\" 430,278 13px #00ff00\n"),
              std::string::npos)
        << withAltGr.Joined();
    // Nothing else changes, and a key without one draws no third label.
    std::string rest = withAltGr.Joined();
    rest.erase(rest.find("text \"@\""), std::string("text \"@\" 430,278 13px #00ff00\n").size());
    EXPECT_EQ(rest, plain.Joined());
}

// Shift with AltGr's character is drawn small in the upper right, where the keyboard shows the
// AltGr ones; a shipped keyboard's key has none to draw.
TEST(DrawKeyboardRowsTest, ShiftAltGrCharacterSmallInTheUpperRightOnlyWhenAsked) {
    const KeyRows rows{{CKeyCap{u"z", u"Z", u"\u017c", u"\u017b"}, CKeyCap{u"w", u"W"}}};
    RecordingSurface plain, withAltGr;
    DrawKeyboardRows(plain, rows, ViewFont(), {1000, 600});
    DrawKeyboardRows(withAltGr, rows, ViewFont(), {1000, 600}, true);
    EXPECT_EQ(plain.Joined().find("\"\u017b\""), std::string::npos) << plain.Joined();
    // The key's corner is 422,251, which puts this label 28 right and 7 down, against 8 and 27 for
    // the AltGr one.
    const std::string label = "text \"\u017b\" 450,258 13px #00ff00\n";
    EXPECT_NE(withAltGr.Joined().find(label), std::string::npos) << withAltGr.Joined();
    std::string rest = withAltGr.Joined();
    rest.erase(rest.find(label), label.size());
    rest.erase(rest.find("text \"\u017c\""),
               std::string("text \"\u017c\" 430,278 13px #00ff00\n").size());
    EXPECT_EQ(rest, plain.Joined());
}

// x0 is half of what the client width leaves beside the 520 needed: (400 - 520) / 2 = -60, less 26
// gives the frame's -86. For 401, -119 / 2 is -59 in integer division, hence -85. y0 fits half the
// height less 49, but not under 110: 320 gives 111, while 318 and 100 both give 110.
TEST(DrawKeyboardRowsTest, OriginFromClientSize) {
    struct Case {
        const char* name;
        Size client;
        const char* frame;  // black inside of the frame: (x0 - 26, y0 - 4)
    };
    // Rows 13, 13, 11, 10: the keyboard needs (11 - 1) * 52 = 520 across.
    const Case cases[] = {
        {"top limit at 318", {1000, 318}, "fillrectf 214,106 624x264 #000000"},
        {"top limit for a short client", {1000, 100}, "fillrectf 214,106 624x264 #000000"},
        {"just below the limit", {1000, 320}, "fillrectf 214,107 624x264 #000000"},
        {"narrow client gives negative x0", {400, 600}, "fillrectf -86,247 624x264 #000000"},
        {"negative x0 halves toward zero", {401, 600}, "fillrectf -85,247 624x264 #000000"},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        DrawKeyboardRows(surface, RowsOf({13, 13, 11, 10}), ViewFont(), c.client);
        const std::string black = Calls(surface, "fillrectf ", "#000000");
        // The frame is drawn before the space bar, so the first black rectangle is the frame's.
        EXPECT_EQ(black.substr(0, black.find('\n')), c.frame) << c.name;
    }
}

// The results fit a rule that lowers the shifted character, for ASCII letters alone, and leaves
// out the unshifted one if the two then match. A becomes a, so a/A shows one label, but A/A
// compares A with a and shows both. A sign stays as it is, so -/- shows one.
TEST(DrawKeyboardRowsTest, LabelRule) {
    struct Case {
        const char* name;
        CKeyCap key;
        const char* labels;
    };
    const Case cases[] = {
        {"letter shows its capital only", {u"a", u"A"}, "\"A\" 457,255"},
        {"digit and sign show both", {u"1", u"!"}, "\"!\" 457,255|\"1\" 472,269"},
        {"cyrillic does not fold", {u"\u0436", u"\u0416"}, "\"Ж\" 457,255|\"ж\" 472,269"},
        {"capital twice shows both", {u"A", u"A"}, "\"A\" 457,255|\"A\" 472,269"},
        {"same sign twice shows one", {u"-", u"-"}, "\"-\" 457,255"},
        {"no shifted character", {u"a", u""}, "\"a\" 472,269"},
        {"no characters", {u"", u""}, ""},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        DrawKeyboardRows(surface, {{c.key}}, ViewFont(), {1000, 600});
        std::string labels;
        for (const auto& call : surface.calls) {
            if (call.rfind("text ", 0) != 0) continue;
            if (!labels.empty()) labels += "|";
            labels += call.substr(5, call.find(" 22px") - 5);
        }
        EXPECT_EQ(labels, c.labels) << c.name;
    }
}

// The frame takes its width from row 0 and its height from the number of rows: lengths 2 and 3
// give (2 - 1) * 52 = 52 by 2 * 52 + 56 = 160. One key in row 0 gives width 0, and an empty row 0
// gives no frame. An empty row still holds its place, so the row after it keeps its own height and
// indent.
TEST(DrawKeyboardRowsTest, RowsOfAnyShapeDrawWithoutFault) {
    struct Case {
        const char* name;
        KeyRows rows;
        const char* shape;  // frame and space bar insides, then the key squares
    };
    const Case cases[] = {
        {"no rows: space bar alone, centred", {}, "fillrectf 392,464 215x41 #000000\n"},
        {"only empty rows", RowsOf({0, 0, 0}), "fillrectf 392,464 215x41 #000000\n"},
        {"row 0 empty: no frame", RowsOf({0, 1, 2}),
         "fillrectf 654,464 215x41 #000000\n484,303 494,355 546,355 "},
        {"two rows centre on the widest", RowsOf({2, 3}),
         "fillrectf 422,247 52x160 #000000\nfillrectf 628,464 215x41 #000000\n"
         "396,251 448,251 458,303 510,303 562,303 "},
        {"row 2 empty centres on the widest", RowsOf({1, 2, 0, 1}),
         "fillrectf 448,247 0x264 #000000\nfillrectf 654,464 215x41 #000000\n"
         "422,251 484,303 536,303 504,407 "},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        DrawKeyboardRows(surface, c.rows, ViewFont(), {1000, 600});
        EXPECT_EQ(Shape(surface), c.shape) << c.name;
    }
}

// Each end is an ellipse half as wide as the bar is high, centred on the bar's side. For height 30
// that is 15 wide, at 10.5 - 7.5 = 3 and 10.5 + 100 - 7.5 = 103. The rim is the same shape grown
// by 1 at the sides and 2 above and below, and is drawn first so that the black leaves just its
// edge showing.
TEST(DrawRoundedBarTest, RimThenBlackInsideInUnroundedFloats) {
    struct Case {
        const char* name;
        RectF rect;
        std::optional<Color> rim;
        const char* calls;
    };
    const Case cases[] = {
        {"default rim",
         {10.5f, 20, 100, 30},
         std::nullopt,
         "fillrectf 9.5,18 102x34 #008200\n"
         "fillellipsef 1,18 17x34 #008200\n"
         "fillellipsef 103,18 17x34 #008200\n"
         "fillrectf 10.5,20 100x30 #000000\n"
         "fillellipsef 3,20 15x30 #000000\n"
         "fillellipsef 103,20 15x30 #000000"},
        {"given rim, quarters kept",
         {420, 464, 215, 41},
         Color::Rgb(0, 150, 0),
         "fillrectf 419,462 217x45 #009600\n"
         "fillellipsef 407.75,462 22.5x45 #009600\n"
         "fillellipsef 624.75,462 22.5x45 #009600\n"
         "fillrectf 420,464 215x41 #000000\n"
         "fillellipsef 409.75,464 20.5x41 #000000\n"
         "fillellipsef 624.75,464 20.5x41 #000000"},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        DrawRoundedBar(surface, c.rect, c.rim);
        EXPECT_EQ(surface.Joined(), c.calls) << c.name;
    }
}

}  // namespace
