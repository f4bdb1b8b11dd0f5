#include "tests/engine/ViewFixture.h"
#include "tests/support/RecordingLineHistory.h"

namespace {

constexpr int kSequential = 0;
constexpr int kMeasured = 1;

class TextExerciseTest : public ViewTest {
protected:
    TextExerciseTest() {
        WriteKeys(u"a A\n=\n");
        clock.utc = 1797000000000;  // 2026-12-11T14:40:00.000Z
    }
    // The position the course would keep for entry `entry` if the program ended now.
    int KeptPosition(int entry) const {
        const auto accounts = view->ProgressToSave();
        return accounts ? accounts->At(0).GetLevel(entry).lineIndex : -1;
    }

    RecordingLineHistory history;
};

}  // namespace

TEST_F(TextExerciseTest, ATextIsMeasuredLineByLineAndRecordedUnderItsOwnTitle) {
    WriteLesson("lesson2", {u"xy", u"zz"});
    Start(kMeasured);
    view->SetLineHistory(&history);
    ASSERT_TRUE(view->StartText(u"My Book", {u"ab", u"cd", u"ef"}, 1));
    EXPECT_EQ(Shown(), "[c]d");
    EXPECT_EQ(view->State().EntryTitle(), u"My Book");
    EXPECT_EQ(view->TextPosition(), 1);

    TypeTimed({{u'c', 500}, {u'x', 9000}, {u'd', 9000}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    EXPECT_EQ(history.Text(),
              "own text -1 \"My Book\" in 1 at 2026-12-11T14:40:00.000Z \"cd\": "
              "c:500 !d>x:9000 d:9000 = 3 3 1\n");
    EXPECT_EQ(view->TextPosition(), 2);

    // Far too slow for any entry, yet the text reads on: no correcting lines.
    Type(u"q");
    EXPECT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(Shown(), "[e]f");
    EXPECT_EQ(view->TextPosition(), 2);
    // The course's entry is still the one the text was started from.
    EXPECT_EQ(view->Progress().LessonIndex(), kMeasured);
}

TEST_F(TextExerciseTest, TheCourseKeepsItsPlaceWhileATextIsTyped) {
    WriteLesson("lesson1", {u"l0", u"l1", u"l2", u"l3", u"l4"});
    Start(kSequential);
    TypeRest();
    const int before = KeptPosition(kSequential);
    ASSERT_GT(before, 0);

    ASSERT_TRUE(view->StartText(u"T", {u"aa", u"bb", u"cc", u"dd"}, 0));
    TypeRest();
    Type(u" ");  // the result screen's key
    TypeRest();
    EXPECT_EQ(KeptPosition(kSequential), before);

    // Selecting the entry again leaves the text and goes on where the course stood.
    view->SetLesson(kSequential);
    EXPECT_FALSE(view->TextRunning());
    EXPECT_EQ(view->Practice().LineIndex(), before + 1);
    EXPECT_EQ(view->State().EntryTitle(), u"Lesson 1 - home row");
}

TEST_F(TextExerciseTest, ATextWithoutLinesStartsNothing) {
    WriteLesson("lesson1", {u"l0", u"l1"});
    Start(kSequential);
    const std::string shown = Shown();
    EXPECT_FALSE(view->StartText(u"Empty", {}, 0));
    EXPECT_FALSE(view->StartText(u"Blank", {u"", u""}, 0));
    EXPECT_FALSE(view->TextRunning());
    EXPECT_EQ(Shown(), shown);
    // A stored position past the text's end (the file was read for another keyboard) starts it
    // over.
    ASSERT_TRUE(view->StartText(u"Short", {u"ab"}, 7));
    EXPECT_EQ(Shown(), "[a]b");
}

TEST_F(TextExerciseTest, AfterItsLastLineATextStartsAgainFromItsFirst) {
    WriteLesson("lesson2", {u"xy"});
    Start(kMeasured);
    ASSERT_TRUE(view->StartText(u"Short", {u"ab", u"cd"}, 1));
    TypeTimed({{u'c', 500}, {u'd', 500}});
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    EXPECT_EQ(view->TextPosition(), 2) << "the whole text typed is all of it";
    Type(u"q");
    EXPECT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(Shown(), "[a]b");
    EXPECT_EQ(view->TextPosition(), 0);
}
