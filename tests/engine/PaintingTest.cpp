#include <algorithm>
#include <cstdio>

#include "platform/Picture.h"
#include "platform/Translation.h"
#include "tests/engine/ViewFixture.h"

namespace {

// A picture that has a size and nothing else, enough to test the layout without decoding an image.
// A size of 0 stands for one that did not decode.
class FixedPicture : public Picture {
public:
    FixedPicture(int width, int height) : m_width(width), m_height(height) {}
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

private:
    int m_width, m_height;
};

class PaintingTest : public ViewTest {
protected:
    PaintingTest() {
        WriteKeys(u"1 !\nq Q\n=\na A\n=\nz Z\n=\nx X\n=\n");
        // Entry 0 has lines from the start. Entry 1 has no file and comes up idle unless the test
        // writes lesson2 before starting it.
        WriteLesson("lesson1", {u"abc", u"next"});
    }

    std::vector<std::string> Paint() {
        RecordingSurface surface;
        view->OnPaint(surface);
        return surface.calls;
    }
};

TEST_F(PaintingTest, IdlePaintsTheBackgroundAndItsMessageCentred) {
    // A view that was never started is idle too, but has no missing file to report, so only the
    // background is painted.
    EXPECT_EQ(Paint(), (std::vector<std::string>{"smoothing on", "fillrect 0,0 1000x600 #000000"}));
    Start(1);  // no file for the entry: idle, with the message
    // The message contains the test directory, whose length varies, so its centred position has to
    // be computed here. The height is fixed: (600 - 26) / 2 = 287.
    const std::string message = "no lines to type in " + dir.Path().string() + "/1/lesson2.txt";
    float width = 0;  // 10 pixels a character, 5 a space; 26 high
    for (char c : message) width += c == ' ' ? 5 : 10;
    char x[32];
    std::snprintf(x, sizeof x, "%g", double((1000 - width) / 2));
    EXPECT_EQ(Paint(),
              (std::vector<std::string>{"smoothing on", "fillrect 0,0 1000x600 #000000",
                                        "text \"" + message + "\" " + x + ",287 22px #00ff00"}));
}

TEST_F(PaintingTest, TheResultScreen) {
    WriteLesson("lesson2", {u"ab", u"next"});
    Start(1);
    TypeTimed({{u'a', 100}, {u'b', 1000}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    view->ShowKeyboard(false);
    const std::vector<std::string> calls = Paint();
    std::vector<std::string> texts;
    for (const std::string& call : calls)
        if (call.rfind("text ", 0) == 0) texts.push_back(call);
    // The average-speed text measures 625 x 26.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "text \"Speed (last line): 60 symbols per a minute.\" 187.5,50 22px #00ff00",
                  "text \"Average speed: 60 symbols per a minute (for 300 last typed symbols).\" "
                  "187.5,76 22px #00ff00",
                  "text \"Errors: 0\" 187.5,102 22px #00ff00",
                  "text \"Press any key...\" 425,141 22px #00ff00"}));
    // The inside of the box, as wide as the average-speed text and 4.6 of its heights high.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "fillrectf 187.5,50 625x119.6 #000000"),
              calls.end());
    EXPECT_EQ(view->Painter().ResultAreaPending(), 1);
}

// A weak-spot drill line's result says below the box how its spot fared; it is painted and
// repainted with the result screen and goes with the next line. The box and its texts stay
// where every result has them.
TEST_F(PaintingTest, AResultNoteIsPaintedBelowTheBoxUntilTheNextLine) {
    Start(0);
    ASSERT_TRUE(view->StartText(u"Weak Spots", {u"ab", u"next"}, 0, LineMode::WeakSpots));
    view->ShowKeyboard(false);
    const std::u16string note = u"ab: 900 ms now, 1000 ms over the period";
    view->SetResultNote(note);
    EXPECT_EQ(view->State().ResultNote(), u"") << "no result screen, no note";
    TypeTimed({{u'a', 100}, {u'b', 1000}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    window.invalidations.clear();
    view->SetResultNote(note);
    EXPECT_EQ(view->State().ResultNote(), note);
    // 10 px a character, 5 a space, 26 high: the bar half a line below the box (which ends at
    // 50 + 4.6 x 26), its text inset by a tenth of a line, the rim's ends beyond it.
    const float width = 31 * 10 + 8 * 5;
    const float left = (1000 - width) / 2;
    char bar[64], text[160];
    std::snprintf(bar, sizeof bar, "fillrectf %g,182.6 %gx31.2 #000000", double(left),
                  double(width));
    std::snprintf(text, sizeof text, "text \"%s\" %g,185.2 22px #00ff00", Printable(note).c_str(),
                  double(left));
    ASSERT_EQ(window.invalidations.size(), 1u);
    const std::string noteArea = window.invalidations[0];
    EXPECT_EQ(noteArea, "rect 311,176-689,220 erase");

    const std::vector<std::string> calls = Paint();
    std::vector<std::string> texts;
    for (const std::string& call : calls)
        if (call.rfind("text ", 0) == 0) texts.push_back(call);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0],
              "text \"Speed (last line): 60 symbols per a minute.\" 187.5,50 22px #00ff00");
    EXPECT_EQ(texts[3], "text \"Press any key...\" 425,141 22px #00ff00");
    EXPECT_EQ(texts[4], text);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "fillrectf 187.5,50 625x119.6 #000000"),
              calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), bar), calls.end());

    // The next line repaints the note's area with the result's and paints no note.
    window.invalidations.clear();
    Type(u"x");
    ASSERT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(view->State().ResultNote(), u"");
    ASSERT_FALSE(window.invalidations.empty());
    EXPECT_EQ(window.invalidations[0], noteArea);
    for (const std::string& call : Paint()) EXPECT_EQ(call.find("ms now"), std::string::npos);
}

// In another language the result screen shows each text translated whole, its figure filled in
// afterwards where the translation puts it.
TEST_F(PaintingTest, TheResultScreenInAnotherLanguage) {
    // The function set here applies beyond this view, so the former one is kept and put back
    // before the comparison. A fatal assertion added in between would return early and leave this
    // one in place for later tests.
    const TranslateFunction before = SetTranslateFunction(
        [](const char* context, std::u16string_view english) -> std::u16string {
            // Texts of another context, and those not listed, come back in English.
            if (std::string_view(context) != "View") return std::u16string(english);
            if (english == u"Speed (last line): %1 symbols per a minute.") return u"%1 : LINE";
            if (english.starts_with(u"Average speed: %1")) return u"%1 : AVERAGE";
            if (english == u"Errors: %1") return u"%1 : ERRORS";
            if (english == u"Press any key...") return u"ANY KEY";
            return std::u16string(english);
        });
    WriteLesson("lesson2", {u"ab", u"next"});
    Start(1);
    TypeTimed({{u'a', 100}, {u'b', 1000}});
    view->ShowKeyboard(false);
    std::vector<std::string> texts;
    // Keeps the call up to the closing quote and drops position and colour. The opening quote is
    // at index 5, so the search starts at 6.
    for (const std::string& call : Paint())
        if (call.rfind("text ", 0) == 0) texts.push_back(call.substr(0, call.find('"', 6) + 1));
    SetTranslateFunction(before);
    EXPECT_EQ(texts, (std::vector<std::string>{"text \"60 : LINE\"", "text \"60 : AVERAGE\"",
                                               "text \"0 : ERRORS\"", "text \"ANY KEY\""}));
}

// The panel is 800 wide, centred in 1000, and its height follows the picture's proportions: 300 x
// 400 gives 800 * 400 / 300 = 1066.67, below the window's 600. A width or height of 0 must draw
// nothing, as no proportion can be formed. No entry is started, so the panel does not depend on a
// line being typed.
TEST_F(PaintingTest, ThePicturePanel) {
    const struct {
        const char* name;
        int width, height, showPicture;
        const char* drawn;
    } cases[] = {
        {"4:3 fills the height", 400, 300, 1, "picture 100,0 800x600"},
        {"3:4 runs past the bottom", 300, 400, 1, "picture 100,0 800x1066.67"},
        {"wider leaves black below", 1600, 600, 1, "picture 100,0 800x300"},
        {"a picture that did not decode", 0, 0, 1, ""},
        {"no height", 300, 0, 1, ""},
        {"panel hidden", 400, 300, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetPicture(std::make_unique<FixedPicture>(c.width, c.height));
        view->ShowPicture(c.showPicture != 0);
        std::string drawn;
        for (const std::string& call : Paint())
            if (call.rfind("picture ", 0) == 0) drawn = call;
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(PaintingTest, ResizingLaysTheLineOutAgain) {
    window.invalidations.clear();
    view->OnSize();
    EXPECT_TRUE(window.invalidations.empty());

    Start(0);
    window.client = {800, 400};
    view->OnSize();
    EXPECT_EQ(window.invalidations, std::vector<std::string>{"all erase"});
    EXPECT_EQ(view->Painter().TextLine().cells.at(0).y, 100);
    EXPECT_EQ(view->Painter().TextLine().cells.at(0).x, 382);
}

}  // namespace
