/*
 * Checks what a single key does in each mode: how it is compared with the expected character,
 * recorded in the log and the ring of recent keys, drawn, and answered with a beep. Keys enter
 * through the view with a clock value, and the results are read back as short texts from its
 * exercise and from a recording window. The window outlives the views made in the table loops, so
 * what it has collected is cleared where a case needs a fresh start. Pixel positions hold for the
 * window size and font measures of the fixture.
 */
#include <limits>

#include "tests/engine/ViewFixture.h"

namespace {

constexpr int kSequential = 0;  // "Lesson 1 - home row"
constexpr int kMeasured = 1;    // "Lesson 2 - home row"

class JudgingTest : public ViewTest {
protected:
    // Both lessons have the same text, so one key sequence can be compared between the sequential
    // and the measured entry.
    JudgingTest() {
        WriteLesson("lesson1", {u"the cat", u"next"});
        WriteLesson("lesson2", {u"the cat", u"next"});
        WriteKeys(u"a A\n=\n");
    }
};

struct JudgeCase {
    const char* name;
    int entry;
    std::u16string keys;
    const char* shown;
    // In this notation ^ marks a key that starts a line and ! a wrong key, followed by the
    // expected character and the interval in ms. A wrong x for h therefore reads !h:100.
    const char* log;
    // The ring takes keys of measured lines but not a line's opening key. An error stands there
    // under the typed character, so the same wrong x reads !x:100. After a wrong opening key the
    // right one no longer counts as the opening, so it does enter the ring.
    const char* ring;
    int beeps;
};

TEST_F(JudgingTest, EachKeyIsJudgedAgainstTheExpectedCharacter) {
    const JudgeCase cases[] = {
        {"right keys", kSequential, u"th", "th[e] cat", "^t:100 h:100", "", 0},
        {"wrong key", kSequential, u"tx", "t[h]e cat", "^t:100 !h:100", "", 1},
        {"wrong first key clears the line start", kSequential, u"xt", "t[h]e cat", "!t:100 t:100",
         "", 1},
        {"backspace deletes nothing", kSequential, u"th\b", "th[e] cat", "^t:100 h:100 !e:100", "",
         1},
        {"tab is a key", kSequential, u"t\t", "t[h]e cat", "^t:100 !h:100", "", 1},
        {"enter is a key", kSequential, u"t\r", "t[h]e cat", "^t:100 !h:100", "", 1},
        {"case matters", kSequential, u"T", "[t]he cat", "!t:100", "", 1},
        {"whole line brings the next", kSequential, u"the cat", "[n]ext",
         "^t:100 h:100 e:100  :100 c:100 a:100 t:100", "", 0},
        {"measured keys go into the ring", kMeasured, u"th", "th[e] cat", "^t:100 h:100", "h:100",
         0},
        {"measured wrong key is a ring error with the typed key", kMeasured, u"tx", "t[h]e cat",
         "^t:100 !h:100", "!x:100", 1},
        {"measured wrong first key stays out of the ring", kMeasured, u"xt", "t[h]e cat",
         "!t:100 t:100", "t:100", 1},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        // The window is shared by the views of all cases, so its count has to start again.
        window.beeps = 0;
        Start(c.entry);
        Type(c.keys);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(LogText(), c.log);
        EXPECT_EQ(RingText(), c.ring);
        EXPECT_EQ(window.beeps, c.beeps);
    }
}

TEST_F(JudgingTest, CombinationsRunAcrossErrorsAndLineEnds) {
    WriteLesson("lesson1", {u"ab", u"cd"});
    Start(kSequential);
    Type(u"axbc");
    const auto records = view->Practice().Keystrokes().Records();
    // A wrong key is recorded with the expected character, and that record becomes context for the
    // next key: a, then x for b, then b gives "_a>b" and "ab>b". The c on the next line still sees
    // the two before it. Four records are taken because the list is preset longer than what was
    // typed.
    EXPECT_EQ(Combos({records.begin(), records.begin() + 4}), "__>a _a>b ab>b bb>c");
}

// Three steps follow a right key: the old mark is painted over in black, the typed character is
// drawn in green, and the mark goes under the next one. A mark starts 3 to the right of its cell,
// so cell 494 has its mark at 497.
TEST_F(JudgingTest, TheThreeDrawingsAfterAKeyAreAtTheCells) {
    WriteLesson("lesson1", {u"abc", u"de"});
    // Cells of "abc" at 1000 x 600: x 482, 494, 506; y 150; 28 high, so marks at y 176.
    const struct {
        const char* name;
        std::u16string before, key;
        const char* drawn;
        std::vector<std::string> invalidated;
    } cases[] = {
        {"first key",
         u"",
         u"a",
         "line 485,176-498,176 #000000|text \"a\" 482,150 24px #007d00|"
         "line 497,176-510,176 #00ff00",
         {}},
        {"second key",
         u"a",
         u"b",
         "line 497,176-510,176 #000000|text \"b\" 494,150 24px #007d00|"
         "line 509,176-522,176 #00ff00",
         {}},
        {"wrong key draws the same again",
         u"a",
         u"x",
         "line 485,176-498,176 #000000|text \"a\" 482,150 24px #007d00|"
         "line 497,176-510,176 #00ff00",
         {}},
        {"wrong first key draws nothing", u"", u"x", "", {}},
        // Only the text areas of "abc" and "de" (inside it), united and grown by 1.
        {"the last key draws nothing", u"ab", u"c", "", {"rect 447,147-553,186 erase"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        Start(kSequential);
        Type(c.before);
        // Drops what the earlier keys drew, so that the comparison sees the last key's drawing
        // alone.
        window.direct.Clear();
        Type(c.key);
        EXPECT_EQ(window.direct.Joined("|"), c.drawn);
        EXPECT_EQ(window.invalidations, c.invalidated);
    }
}

// The error is still logged while the sound is off. The count of 1 at the end shows that the
// silenced beep is not made up for later.
TEST_F(JudgingTest, SoundOffSilencesOnlyTheBeep) {
    Start(kSequential);
    view->SetSound(false);
    Type(u"tx");
    EXPECT_EQ(window.beeps, 0);
    EXPECT_EQ(LogText(), "^t:100 !h:100");
    view->SetSound(true);
    Type(u"x");
    EXPECT_EQ(window.beeps, 1);
}

// A wrong key's mark is red and three pixels high, so that it is told by its shape too; the
// right key's erase covers all of it.
TEST_F(JudgingTest, MarkedWrongKeysDrawTheExpectedMarkRedAndHeavyUntilARightKey) {
    WriteLesson("lesson1", {u"abc", u"de"});
    // Cells of "abc" at 1000 x 600: marks at x 485, 497, 509 and y 176.
    const struct {
        const char* name;
        // The erase depends on the state before the key: after a wrong key it must cover three
        // rows, 176 to 178, otherwise one row is enough. That is why the cases differ in what was
        // typed before.
        std::u16string before, key;
        const char* drawn;
    } cases[] = {
        {"wrong key", u"a", u"x",
         "line 485,176-498,176 #000000|text \"a\" 482,150 24px #007d00|"
         "line 497,176-510,176 #ff0000|line 497,177-510,177 #ff0000|line 497,178-510,178 #ff0000"},
        {"wrong first key marks the first character", u"", u"x",
         "line 485,176-498,176 #ff0000|line 485,177-498,177 #ff0000|line 485,178-498,178 #ff0000"},
        {"second wrong key stays red", u"ax", u"y",
         "line 485,176-498,176 #000000|text \"a\" 482,150 24px #007d00|"
         "line 497,176-510,176 #ff0000|line 497,177-510,177 #ff0000|line 497,178-510,178 #ff0000"},
        {"right key erases the red mark", u"ax", u"b",
         "line 497,176-510,176 #000000|line 497,177-510,177 #000000|line 497,178-510,178 #000000|"
         "text \"b\" 494,150 24px #007d00|line 509,176-522,176 #00ff00"},
        {"right key after a wrong first key", u"x", u"a",
         "line 485,176-498,176 #000000|line 485,177-498,177 #000000|line 485,178-498,178 #000000|"
         "text \"a\" 482,150 24px #007d00|line 497,176-510,176 #00ff00"},
        {"the next right key erases as thin as it drew", u"xa", u"b",
         "line 497,176-510,176 #000000|text \"b\" 494,150 24px #007d00|"
         "line 509,176-522,176 #00ff00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        view->SetMarkWrongKeys(true);
        Start(kSequential);
        Type(c.before);
        window.direct.Clear();
        Type(c.key);
        EXPECT_EQ(window.direct.Joined("|"), c.drawn);
    }
}

TEST_F(JudgingTest, AFullPaintKeepsTheRedMarkUntilARightKey) {
    WriteLesson("lesson1", {u"abc", u"de"});
    view->SetMarkWrongKeys(true);
    Start(kSequential);
    // Finds the mark under the second character in a full paint and returns its colour. The
    // searched prefix is 21 characters long, so the rest of the call is the colour; rfind from
    // position 0 accepts a match at the start only.
    const auto nextMark = [&] {
        RecordingSurface paint;
        view->OnPaint(paint);
        for (const std::string& call : paint.calls)
            if (call.rfind("line 497,176-510,176 ", 0) == 0) return call.substr(21);
        return std::string("none");
    };
    Type(u"ax");
    EXPECT_EQ(nextMark(), "#ff0000");
    Type(u"b");
    RecordingSurface paint;
    view->OnPaint(paint);
    // A full paint uses a darker green for the mark, #00c800, than the drawing straight after a
    // key, #00ff00.
    EXPECT_NE(paint.Joined().find("line 509,176-522,176 #00c800"), std::string::npos);
    EXPECT_EQ(paint.Joined().find("#ff0000"), std::string::npos);
}

TEST_F(JudgingTest, TheRingWrapsAfter300MeasuredKeys) {
    // 51 measured keys a line: five lines and 44 keys of the sixth reach the last slot.
    const std::u16string line(52, u'a');
    WriteLesson("lesson2", std::vector<std::u16string>(6, line));
    Start(kMeasured);
    for (int i = 0; i < 5; ++i) {
        // At 1000 ms a key the speed is 60 a minute, below the required 75.
        Type(line, 1000);  // too slow to pass: the correcting lines follow
        ASSERT_EQ(view->Practice().Mode(), ModeResult);
        Type(u" ");
        while (view->Practice().Mode() == ModeCorrecting) TypeRest();
        ASSERT_EQ(view->Practice().Mode(), ModeMeasured);
    }
    Type(line.substr(0, 45));
    // Five lines give 5 x 51 = 255 keys and the 45 typed here add 44, as the opening key is left
    // out: 299. Keys of the correcting lines in between must stay out of the ring, or this
    // position would be another.
    ASSERT_EQ(view->Practice().Recent().Position(), 299);
    Type(u"x");
    const std::string ring = ::RingText(view->Practice().Recent());
    EXPECT_EQ(ring.substr(ring.size() - 6), "!x:100") << "slot 299 is the newest";
    EXPECT_EQ(view->Practice().Recent().Slot(299).state, StateNewError);
    EXPECT_EQ(view->Practice().Recent().Position(), 0);
    // After the wrap the position is back at slot 0, which still holds its old, already counted
    // key until the next measured key overwrites it.
    EXPECT_EQ(view->Practice().Recent().Slot(0).state, StateCountedCorrect);
    Type(u"a", 7);
    EXPECT_EQ(view->Practice().Recent().Slot(0).interval, 7);
    EXPECT_EQ(view->Practice().Recent().Slot(0).state, StateNewCorrect);
    EXPECT_EQ(view->Practice().Recent().Position(), 1);
}

TEST_F(JudgingTest, TheLogGrowsPastItsPresetSize) {
    // 184 lines of 55 keys: more keys than the preset records before the lesson ends.
    const std::u16string line(55, u'a');
    WriteLesson("lesson1", std::vector<std::u16string>(184, line));
    Start(kSequential);
    // Whole lines first, then the remainder, so that exactly the preset number of records is
    // filled whatever that constant is.
    for (int i = 0; i < CKeyvaneView::kLogSize / 55; ++i) Type(line);
    Type(line.substr(0, CKeyvaneView::kLogSize % 55));
    ASSERT_EQ(view->Practice().Keystrokes().Count(), CKeyvaneView::kLogSize);
    ASSERT_EQ(view->Practice().Keystrokes().Records().size(), std::size_t(CKeyvaneView::kLogSize));
    // Two keys beyond the preset make the list grow by one record each. The combinations checked
    // next reach back over the border, so the context has to survive the growth.
    Type(u"ax");
    const auto records = view->Practice().Keystrokes().Records();
    ASSERT_EQ(records.size(), std::size_t(CKeyvaneView::kLogSize + 2));
    EXPECT_EQ(Combos({records.end() - 3, records.end()}), "aa>a aa>a aa>a");
    EXPECT_EQ(LogText().substr(LogText().size() - 12), "a:100 !a:100");
    EXPECT_EQ(view->Practice().Keystrokes().Count(), CKeyvaneView::kLogSize + 2);
}

// From 49 below the maximum it takes 49 ms to reach it, 1 to step to the minimum and 50 more: 100
// ms. Plain signed subtraction would overflow here. The first interval counts from clock 0.
TEST_F(JudgingTest, AnIntervalAcrossTheClockWrapIsTheTimeThatPassed) {
    Start(kSequential);
    view->OnCharAt(u't', std::numeric_limits<int>::max() - 49);
    view->OnCharAt(u'h', std::numeric_limits<int>::min() + 50);
    EXPECT_EQ(LogText(), "^t:2147483598 h:100");
}

TEST_F(JudgingTest, AKeyOnTheResultScreenIsNotJudged) {
    Start(kMeasured);
    Type(u"the cat", 1000);  // 60 symbols per minute: not enough to pass
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    const std::string logBefore = LogText();
    window.beeps = 0;
    view->OnCharAt(u'x', 90000);
    // The key is neither logged nor beeped at, but its time is kept, so the next key's interval is
    // counted from it.
    EXPECT_EQ(view->Practice().LastClock(), 90000);
    EXPECT_EQ(LogText(), logBefore);
    EXPECT_EQ(window.beeps, 0);
    EXPECT_EQ(view->Practice().Mode(), ModeCorrecting);
}

// Without a running lesson there is no line to judge against: the key invalidates the whole window
// and updates the last clock, and no record is made.
TEST_F(JudgingTest, AKeyInIdleModeOnlyRepaints) {
    view->OnCharAt(u'a', 500);
    EXPECT_EQ(window.invalidations, std::vector<std::string>{"all erase"});
    EXPECT_EQ(window.directSurfaces, 0);
    EXPECT_EQ(window.beeps, 0);
    EXPECT_TRUE(view->Practice().Keystrokes().Records().empty());
    EXPECT_EQ(view->Practice().LastClock(), 500);
}

}  // namespace
