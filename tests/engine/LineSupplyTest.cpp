/*
 * Follows where the next line to type comes from: the lesson file, the correcting lines built
 * after a result that was too slow, or a line put in from outside. Tests write lesson files, start
 * an entry, type with chosen intervals and then read the mode, the shown line and the lists of
 * slowest keys and drill targets. A measured line leads to the result screen, and one more key
 * there decides between drilling and going on. The invalidated rectangles show that the old and
 * new text are both repainted.
 */
#include "tests/engine/ViewFixture.h"

namespace {

constexpr int kSequential = 0;
constexpr int kMeasured = 1;

class LineSupplyTest : public ViewTest {
protected:
    LineSupplyTest() { WriteKeys(u"a A\n=\n"); }
};

using Keys = std::vector<std::pair<char16_t, int>>;

std::vector<std::u16string> Symbols(const std::vector<CCombination>& records) {
    std::vector<std::u16string> out;
    for (const auto& rec : records) out.push_back(rec.symbol);
    return out;
}

TEST_F(LineSupplyTest, TenCorrectingLinesFollowAFailedResultInOrder) {
    WriteLesson("lesson2", {u"xabc", u"next line"});
    Start(kMeasured);
    // Three slow keys a, b, c: 30 symbols per minute, below the 75 required.
    TypeTimed({{u'x', 1000}, {u'a', 3000}, {u'b', 2000}, {u'c', 1000}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    // Three targets are repeated in order until there are five: a, b, c, a, b. Each then gives a
    // pair line and a triple line, which makes the ten lines below.
    EXPECT_EQ(Symbols(view->Practice().DrillTargets()),
              (std::vector<std::u16string>{u"a", u"b", u"c", u"a", u"b"}));
    // The a has only x before it, so its triple line is "xa" five times, while b has x and a
    // before it and gets "xab" five times.
    const std::vector<std::u16string> expected = {
        u"xaxaxaxaxaxaxaxa", u"xaxaxaxaxa",      u"abababababababab", u"xabxabxabxabxab",
        u"bcbcbcbcbcbcbcbc", u"abcabcabcabcabc", u"xaxaxaxaxaxaxaxa", u"xaxaxaxaxa",
        u"abababababababab", u"xabxabxabxabxab"};
    EXPECT_EQ(view->Practice().CorrectingLines(), expected);
    EXPECT_EQ(LogText(), "^x:1000 *a:3000 *b:2000 *c:1000");

    Type(u" ");
    for (const std::u16string& line : expected) {
        ASSERT_EQ(view->Practice().Mode(), ModeCorrecting);
        ASSERT_EQ(view->Practice().ExerciseLine(), line);
        // The line must be typed to its end, since that is what brings the next correcting line
        // or, after the tenth, the next measured line.
        Type(line);
    }
    EXPECT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(Shown(), "[n]ext line");
    // The log starts afresh for the new measured line.
    EXPECT_EQ(view->Practice().Keystrokes().Count(), 1);
    EXPECT_EQ(view->Practice().Keystrokes().Records().size(), std::size_t(CKeyvaneView::kLogSize));
    // The fresh count is 1, not 0: slot 0 holds a blank record.
    EXPECT_EQ(view->Practice().Keystrokes().Records()[0].symbol, u"");
}

// A key picked as both an error and a slow one is a target once. In the first case k and l come
// from the errors, b follows as the slowest, and the list then starts again with k and l to fill
// five places.
TEST_F(LineSupplyTest, DrillTargetsComeFromErrorsFirstThenTheSlowestKeys) {
    const struct {
        const char* name;
        std::u16string line;
        Keys keys;
        // The slowest keys, longest interval first. With equal intervals the earlier key leads, so
        // c comes before d at 300 ms.
        const char* slowest;
        // An error's target keeps the context from the moment of the wrong key. In "xab" with a
        // wrong q the b is drilled as "xa>b", not as "ab>b" from the right key after it.
        const char* targets;
    } cases[] = {
        {"errors first, whatever the speeds",
         u"aklb",
         {{u'a', 100}, {u'q', 100}, {u'k', 100}, {u'z', 100}, {u'l', 100}, {u'b', 5000}},
         "b:5000 k:100 l:100",
         "_a>k kk>l ll>b _a>k kk>l"},
        {"wrong and slow is one target with its first error's combination",
         u"xab",
         {{u'x', 100}, {u'a', 100}, {u'q', 100}, {u'b', 5000}},
         "b:5000 a:100",
         "xa>b _x>a xa>b _x>a xa>b"},
        {"no space, no 0 ms key, no first key; equal intervals earliest first",
         u"xab cd",
         {{u'x', 9000}, {u'a', 200}, {u'b', 0}, {u' ', 900}, {u'c', 300}, {u'd', 300}},
         "c:300 d:300 a:200",
         "b >c  c>d _x>a b >c  c>d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLesson("lesson2", {c.line, u"next"});
        view = MakeView();
        Start(kMeasured);
        TypeTimed(c.keys);
        ASSERT_EQ(view->Practice().Mode(), ModeResult);
        std::string slowest;
        for (const auto& rec : view->Practice().Slowest())
            slowest += (slowest.empty() ? "" : " ") + Printable(rec.symbol) + ":" +
                       std::to_string(rec.interval);
        EXPECT_EQ(slowest, c.slowest);
        EXPECT_EQ(Combos(view->Practice().DrillTargets()), c.targets);
        EXPECT_EQ(view->Practice().CorrectingLines().size(), 10u);
    }
}

// The a opens the line and is not timed, and b took 0 ms, so neither can be a target. No earlier
// lesson line has left correcting lines either, so the list stays empty.
TEST_F(LineSupplyTest, ALineWithNothingToDrillGoesStraightToTheNextMeasuredLine) {
    WriteLesson("lesson2", {u"ab", u"next"});
    Start(kMeasured);
    TypeTimed({{u'a', 100}, {u'b', 0}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    EXPECT_EQ(view->Practice().AverageSpeed(), 0);  // no time measured
    EXPECT_TRUE(view->Practice().CorrectingLines().empty());
    EXPECT_NE(LogFile().find("<br>line 1208<br>function CKeyvaneView::QQQ<p>"), std::string::npos);

    Type(u" ");
    EXPECT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(Shown(), "[n]ext");
    // Entry 1124 is the one logged when a correcting line is asked for and none was built, so its
    // absence shows that the empty list is passed over without asking.
    EXPECT_EQ(LogFile().find("line 1124"), std::string::npos);
}

TEST_F(LineSupplyTest, ALineWithNothingToDrillDrillsTheEarlierCorrectingLines) {
    WriteLesson("lesson2", {u"xabc", u"ab", u"next"});
    Start(kMeasured);
    TypeTimed({{u'x', 1000}, {u'a', 3000}, {u'b', 2000}, {u'c', 1000}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    const std::vector<std::u16string> earlier = view->Practice().CorrectingLines();
    ASSERT_EQ(earlier.size(), 10u);
    Type(u" ");
    // Types all ten correcting lines to their ends, which brings up the second measured line.
    for (std::size_t i = 0; i < earlier.size(); ++i) TypeRest();
    ASSERT_EQ(Shown(), "[a]b");

    TypeTimed({{u'a', 100}, {u'b', 0}});  // no error and no timed key: no target
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    EXPECT_TRUE(view->Practice().DrillTargets().empty());
    // With no targets the earlier list is kept rather than emptied, and the loop below shows that
    // drilling starts again from its first line.
    EXPECT_EQ(view->Practice().CorrectingLines(), earlier);
    Type(u" ");
    for (const std::u16string& line : earlier) {
        ASSERT_EQ(view->Practice().Mode(), ModeCorrecting);
        ASSERT_EQ(view->Practice().ExerciseLine(), line);
        Type(line);
    }
    EXPECT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(Shown(), "[n]ext");
}

TEST_F(LineSupplyTest, AtMostThe30SlowestKeysArePicked) {
    // 40 measured keys after the first, each slower than the one before.
    const std::u16string line = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO";
    WriteLesson("lesson2", {line, u"next"});
    Start(kMeasured);
    Keys keys{{line[0], 100}};
    // The interval grows with the index: b has 101 and the last letter, O, 140. The 30 slowest are
    // therefore indexes 40 down to 11, and index 11 is l.
    for (std::size_t i = 1; i < line.size(); ++i) keys.emplace_back(line[i], 100 + int(i));
    TypeTimed(keys);
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    std::u16string slowest;
    for (const CCombination& rec : view->Practice().Slowest()) slowest += rec.symbol;
    EXPECT_EQ(slowest, u"ONMLKJIHGFEDCBAzyxwvutsrqponml");
    // The ten fastest stay unpicked in the log.
    EXPECT_EQ(LogText().substr(0, 18), "^a:100 b:101 c:102");
    // A * marks a picked key. The border lies between k at 110 ms and l at 111 ms.
    EXPECT_NE(LogText().find(" k:110 *l:111"), std::string::npos);
}

// The middle line of a single space is passed over: after "ab" the line "cd" is shown at once.
TEST_F(LineSupplyTest, FileLinesInOrderSkippingEmptiedLines) {
    WriteLesson("lesson1", {u"ab", u" ", u"cd"});
    WriteLesson("lesson2", {u"ef"});
    Start(kSequential);
    EXPECT_EQ(Shown(), "[a]b");
    Type(u"ab");
    EXPECT_EQ(Shown(), "[c]d");
    Type(u"cd");
    // The end of a sequential file starts the next entry; the finished one restarts at 0.
    EXPECT_EQ(view->Progress().LessonIndex(), 1);
    EXPECT_EQ(Shown(), "[e]f");
    EXPECT_EQ(view->Progress().CurrentAccount().levels[0].lineIndex, 0);
}

TEST_F(LineSupplyTest, ANewLineRepaintsTheOldAndTheNewTextArea) {
    WriteLesson("lesson1", {u"ab", u"abcd"});
    Start(kSequential);
    Type(u"ab");
    // Text areas 454,148-546,185 ("ab") and 442,148-558,185 ("abcd"), united and grown by 1.
    EXPECT_EQ(window.invalidations, std::vector<std::string>{"rect 441,147-559,186 erase"});
}

TEST_F(LineSupplyTest, TheResultAreaIsRepaintedWhenShownAndWhenLeft) {
    WriteLesson("lesson2", {u"ab", u"abcd"});
    Start(kMeasured);
    TypeTimed({{u'a', 100}, {u'b', 1000}});
    ASSERT_EQ(view->Practice().AverageSpeedText(),
              u"Average speed: 60 symbols per a minute (for 300 last typed symbols).");
    // That text measures 625 x 26: 187,50-812,169, widened by half on each side, united with
    // the text area of "ab" and grown by 4.
    const std::vector<std::string> resultArea = {"rect -129,46-1284,189 erase"};
    EXPECT_EQ(window.invalidations, resultArea);

    // Painting the result screen leaves its area pending; the key that leaves the screen must
    // invalidate the same area again, or remains of the wider result text could stay, and it
    // resets the pending value.
    RecordingSurface paint;
    view->OnPaint(paint);
    EXPECT_EQ(view->Painter().ResultAreaPending(), 1);
    window.invalidations.clear();
    Type(u" ");
    ASSERT_EQ(view->Practice().Mode(), ModeCorrecting);
    EXPECT_EQ(window.invalidations, resultArea);
    EXPECT_EQ(view->Painter().ResultAreaPending(), 0);
}

TEST_F(LineSupplyTest, AReplacedLineIsTypedFromItsStartAndTheLessonGoesOnAfterIt) {
    WriteLesson("lesson1", {u"ab", u"cd"});
    WriteLesson("lesson2", {u"m0", u"m1"});
    Start(kSequential);
    Type(u"a");
    // Clears the repaints so far, so that the single rectangle expected below can only come from
    // the replacement.
    window.invalidations.clear();
    view->ReplaceLine(u"ab\tc");
    // The tab is shown as an escape of two characters but is one cell and one key to type, hence
    // four cells.
    EXPECT_EQ(Shown(), "[a]b\\tc");
    EXPECT_EQ(view->Painter().TextLine().cells.size(), std::size_t(4));
    // The old line's text area united with the new one's, grown by 1.
    ASSERT_EQ(window.invalidations.size(), std::size_t(1));
    EXPECT_EQ(window.invalidations[0].rfind("rect ", 0), std::size_t(0));
    Type(u"ab\tc");
    // The replacement takes the place of "ab" without moving the position in the file, so "cd"
    // follows.
    EXPECT_EQ(Shown(), "[c]d");
    // Both a's are marked as line starts: the one typed on the old line and the first key of the
    // replacement.
    EXPECT_EQ(LogText().substr(0, 14), "^a:100 ^a:100 ");

    // A measured entry takes the replaced line as its measured line.
    Start(kMeasured);
    view->ReplaceLine(u"xy");
    TypeTimed({{u'x', 100}, {u'y', 1000}});
    EXPECT_EQ(view->Practice().Mode(), ModeResult);
    // The x opens the line and is not timed, which leaves one symbol in 1000 ms.
    EXPECT_EQ(view->Practice().LineSpeed(), 60);
}

// A refused replacement must leave no trace: mode, shown line and typed position stay as they
// were, and nothing is repainted. The first case stops after one key to show that the position
// inside the line is kept too.
TEST_F(LineSupplyTest, ALineIsReplacedOnlyWhileALineIsTyped) {
    WriteLesson("lesson1", {u"ab", u"cd"});
    WriteLesson("lesson2", {u"m0", u"m1"});
    const struct {
        const char* name;
        int entry;
        std::u16string keys, line;
        int mode;
        const char* shown;
    } cases[] = {
        {"an empty line", kSequential, u"a", u"", ModeSequential, "a[b]"},
        {"idle for want of lines", 2, u"", u"xy", ModeIdle, "[]"},
        {"on the result screen", kMeasured, u"m0", u"xy", ModeResult, "[m]0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        Start(c.entry);
        Type(c.keys);
        window.invalidations.clear();
        view->ReplaceLine(c.line);
        EXPECT_EQ(view->Practice().Mode(), c.mode);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(window.invalidations.empty());
    }
}

}  // namespace
