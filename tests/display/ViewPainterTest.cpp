/*
 * Checks what the painter shows on each screen and what it does between full paints. The fixture
 * lays out "abc" and Paint logs a whole repaint of a chosen screen. Drawing made straight on the
 * window lands in window.direct, and requests for a later repaint in window.invalidations. Tests
 * compare these logs instead of pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/ViewPainter.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/TempDir.h"

namespace {

// A painter on a fake window, with a keyboard of two rows and the line "abc".
class ViewPainterTest : public ::testing::Test {
protected:
    // The body runs once all members are built, so line has its text here although it is declared
    // after painter.
    ViewPainterTest() { painter.LayOutLine(line); }

    std::vector<std::string> Paint(ViewScene::Screen screen) {
        RecordingSurface surface;
        painter.OnPaint(surface,
                        ViewScene{screen, line, 1, false, lineSpeed, average, errors, idle});
        return surface.calls;
    }

    // What a paint showed, in order: the exercise line (24 px texts), the keyboard (key
    // outlines), the result screen (its prompt), the idle message.
    std::string Parts(ViewScene::Screen screen) {
        std::string parts;
        const auto add = [&](const char* part) {
            // Each part is noted at its first call only, which keeps the order of painting. The
            // search is for a substring, so no part's name may be contained in another's.
            if (parts.find(part) == std::string::npos)
                parts += (parts.empty() ? "" : " ") + std::string(part);
        };
        for (const std::string& call : Paint(screen)) {
            if (call.find(" 24px ") != std::string::npos) add("line");
            if (call.rfind("ellipse ", 0) == 0) add("keyboard");
            if (call.find("Press any key...") != std::string::npos) add("result");
            if (call.find("\"no lines") != std::string::npos) add("message");
        }
        return parts;
    }

    TempDir dir;
    FakeViewWindow window;
    // Must stay after window, since members are built in this order and the painter is given the
    // window.
    ViewPainter painter{window};
    std::u16string line = u"abc", lineSpeed = u"Speed", average = u"Average", errors = u"Errors",
                   idle = u"no lines to type";
};

TEST_F(ViewPainterTest, EachScreenPaintsItsParts) {
    const struct {
        const char* name;
        ViewScene::Screen screen;
        int showKeyboard;
        const char* parts;
    } cases[] = {
        {"typing", ViewScene::Screen::Line, 1, "line keyboard"},
        {"typing without keyboard", ViewScene::Screen::Line, 0, "line"},
        {"result", ViewScene::Screen::Result, 1, "keyboard result"},
        {"result without keyboard", ViewScene::Screen::Result, 0, "result"},
        {"idle", ViewScene::Screen::Idle, 1, "message"},
    };
    dir.Write("1/Keys.txt", Utf16Le(u"q Q\n=\na A\n=\n"));
    painter.CreateKeyboard(dir.Path().native() + "/1/");
    // With no keys loaded no outline would be drawn, and the cases without a keyboard would pass
    // for the wrong reason.
    ASSERT_EQ(painter.Keys().size(), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        painter.ShowKeyboard(c.showKeyboard != 0);
        EXPECT_EQ(Parts(c.screen), c.parts);
    }
}

TEST_F(ViewPainterTest, AKeyDrawsItsCellAndMovesTheMark) {
    painter.DrawTypedChange(0, false);
    painter.DrawTypedChange(0, true);
    painter.DrawTypedChange(-1, true);
    // Erase, cell and mark; then erase, cell and a heavy wrong mark of three rows; then the
    // first cell's heavy wrong mark.
    ASSERT_EQ(window.direct.calls.size(), 11u);
    // Calls 0 to 2 belong to the right key, 3 to 7 to the wrong one and 8 to 10 to the start of
    // the line. Calls 2 and 5 are both mark lines.
    EXPECT_EQ(window.direct.calls[2].substr(0, 5), window.direct.calls[5].substr(0, 5));
    EXPECT_NE(window.direct.calls[2], window.direct.calls[5]) << "the wrong mark is red";
    const auto color = [&](std::size_t i) {
        return window.direct.calls[i].substr(window.direct.calls[i].rfind(' '));
    };
    for (std::size_t i : {6u, 7u, 8u, 9u, 10u}) EXPECT_EQ(color(i), color(5)) << i;
    EXPECT_NE(window.direct.calls[5], window.direct.calls[6]) << "a second row";
}

TEST_F(ViewPainterTest, TheResultAreaIsRepaintedOnceWithTheNextLine) {
    const LtrbRect old = painter.GetTextArea();
    painter.RepaintAfterNewLine(old, average);
    ASSERT_EQ(window.invalidations.size(), 1u);
    EXPECT_EQ(window.invalidations[0], "rect " + RectText(InflateRect(old, 1, 1)) + " erase");

    // Painting the result leaves its area pending, and the next RepaintAfterNewLine takes it in
    // and clears the flag. The arguments are the same as before, so the different rectangle comes
    // from the result area.
    Paint(ViewScene::Screen::Result);
    EXPECT_TRUE(painter.ResultAreaPending());
    painter.RepaintAfterNewLine(old, average);
    EXPECT_FALSE(painter.ResultAreaPending());
    EXPECT_NE(window.invalidations[1], window.invalidations[0]);
}

}  // namespace
