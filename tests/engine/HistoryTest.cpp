#include "tests/engine/ViewFixture.h"
#include "tests/support/RecordingLineHistory.h"

namespace {

constexpr int kSequential = 0;
constexpr int kMeasured = 1;

class HistoryTest : public ViewTest {
protected:
    HistoryTest() {
        WriteKeys(u"a A\n=\n");
        clock.utc = 1797000000000;  // 2026-12-11T14:40:00.000Z, when `now` is 0
    }
    void Record() { view->SetLineHistory(&history); }

    RecordingLineHistory history;
};

}  // namespace

TEST_F(HistoryTest, AMeasuredLineIsHandedOverWithItsWrongKeyItsPauseAndItsResult) {
    WriteLesson("lesson2", {u"abc", u"next"});
    Start(kMeasured);
    Record();
    TypeTimed({{u'a', 100}, {u'x', 400}, {u'b', 3000}});
    clock.now = now + 300;  // the wall clock at the last key
    TypeTimed({{u'c', 300}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    // b and c in 3700 ms with the wrong key's time: 32 symbols a minute, one error.
    EXPECT_EQ(history.Text(),
              "measured 1 \"Lesson 2 - home row\" in 1 at 2026-12-11T14:40:03.800Z \"abc\": "
              "a:100 !b>x:400 b:3000 c:300 = 32 32 1\n");
    // Too slow: the key on the result screen starts the correcting lines; it is not a line's.
    TypeTimed({{u'z', 5000}});
    ASSERT_EQ(view->Practice().Mode(), ModeCorrecting);
    ASSERT_EQ(view->Practice().ExerciseLine(), u"abababababababab");
    history.lines.clear();
    TypeRest(50);
    ASSERT_EQ(history.lines.size(), 1u);
    const FinishedLine& correcting = history.lines[0];
    EXPECT_EQ(correcting.mode, LineMode::Correcting);
    EXPECT_EQ(correcting.text, u"abababababababab");
    EXPECT_EQ(correcting.keys.size(), 16u);
    EXPECT_EQ(correcting.keys[0], (TypedKey{u'a', u'a', 50, true}));
    EXPECT_FALSE(correcting.result);
}

TEST_F(HistoryTest, LessonLinesAreHandedOverUnderTheEntryTheyWereTypedIn) {
    WriteLesson("lesson1", {u"ab", u"c"});
    WriteLesson("lesson2", {u"next"});
    Start(kSequential);
    Record();
    Type(u"ab");
    // A wrong first key; the file ends with this line and the next entry starts.
    Type(u"xc");
    EXPECT_EQ(view->Progress().LessonIndex(), kMeasured);
    EXPECT_EQ(history.Text(),
              "sequential 0 \"Lesson 1 - home row\" in 1 at 2026-12-11T14:40:00.000Z \"ab\": "
              "a:100 b:100\n"
              "sequential 0 \"Lesson 1 - home row\" in 1 at 2026-12-11T14:40:00.000Z \"c\": "
              "!c>x:100 c:100\n");
}

TEST_F(HistoryTest, ALineLeftBeforeItsEndIsNotKept) {
    WriteLesson("lesson1", {u"ab", u"cd"});
    Start(kSequential);
    Record();
    Type(u"ax");
    view->SetLesson(kSequential);  // the same entry again, from the menu
    EXPECT_EQ(history.Text(), "");
    Type(u"cd");
    EXPECT_EQ(history.Text(),
              "sequential 0 \"Lesson 1 - home row\" in 1 at 2026-12-11T14:40:00.000Z \"cd\": "
              "c:100 d:100\n");
}

TEST_F(HistoryTest, AMeasuredLineWithNoTimedKeyHasNoResultAndLogsNothing) {
    // Only the first key of a line is typed on "»", and that key is never timed.
    WriteLesson("lesson2", {u"»", u"abc"});
    Start(kMeasured);
    Record();
    TypeTimed({{u'»', 700}});
    EXPECT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(Shown(), "[a]bc");
    EXPECT_EQ(history.Text(),
              "measured 1 \"Lesson 2 - home row\" in 1 at 2026-12-11T14:40:00.000Z \"»\": "
              "»:700\n");
    EXPECT_EQ(LogFile().find("<br>line "), std::string::npos) << LogFile();

    // The next line is measured as a line of its own.
    history.lines.clear();
    TypeTimed({{u'a', 100}, {u'b', 300}, {u'c', 300}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    EXPECT_EQ(view->Practice().LineSpeed(), 200);
    ASSERT_EQ(history.lines.size(), 1u);
    EXPECT_EQ(history.lines[0].result, (LineResultFigures{200, 200, 0}));
    EXPECT_EQ(LogFile().find("<br>line "), std::string::npos) << LogFile();
}
