#include "tests/engine/ViewFixture.h"
#include "tests/support/TempHive.h"

namespace {

// Whole runs of the program against a real hive on a temporary file: start-up, typing, exit.
class RunTest : public ViewTest {
protected:
    RunTest() {
        WriteKeys(u"a A\n=\n");
        WriteLesson("lesson1", {u"l0", u"l1", u"l2", u"l3", u"l4", u"l5", u"l6", u"l7"});
    }

    // A new run: the view of the last one is destroyed (and saves), the hive is opened again.
    void Restart() {
        view.reset();
        hive.Reopen();
        view = MakeView();
    }

    CAccount StoredAccount() {
        CAccountList list;
        EXPECT_TRUE(list.LoadAll());
        return list.accounts.at(0);
    }

    TempHive hive;
};

TEST_F(RunTest, TypingResumesTwoLinesAfterTheLineOnScreen) {
    view->InitFont();
    ASSERT_EQ(Shown(), "[l]1");
    Type(u"l1l2l3");
    ASSERT_EQ(Shown(), "[l]4");
    Restart();
    view->InitFont();
    EXPECT_EQ(Shown(), "[l]6");
    EXPECT_EQ(view->Progress().Accounts().Count(), 1);
}

TEST_F(RunTest, ProgressIsSavedAtExitEvenWhenTheViewIsIdle) {
    view->InitFont();
    Type(u"l1");
    view->SetLesson(2);  // lesson3 has no file
    ASSERT_EQ(view->Practice().Mode(), ModeIdle);
    Restart();
    const CAccount stored = StoredAccount();
    EXPECT_EQ(stored.levelId, 2);
    EXPECT_EQ(stored.layoutPath, u"1");
    EXPECT_EQ(stored.levels[0].lineIndex, 3);
}

TEST_F(RunTest, ClosingBeforeAnyLessonStoresNothing) {
    Restart();
    CAccountList list;
    EXPECT_FALSE(list.LoadAll());
}

}  // namespace
