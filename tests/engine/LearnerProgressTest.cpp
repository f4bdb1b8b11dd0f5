/*
 * Checks the bookkeeping between lessons on an account list with one new account. Selecting an
 * entry returns its level and first stores the line reached in the entry being left, so the second
 * argument belongs to the old entry, not to the new one. Saving works on a copy, and a finished
 * line gets its layout, entry number and title from the current selection.
 */
#include <gtest/gtest.h>

#include "engine/LearnerProgress.h"
#include "tests/engine/ViewFixture.h"

namespace {

LearnerProgress WithNewAccount() {
    LearnerProgress progress;
    progress.UseAccounts(AccountsOf(CAccount(u"new")));
    return progress;
}

TEST(LearnerProgressTest, ASelectionStoresThePositionOfTheEntryLeft) {
    LearnerProgress progress = WithNewAccount();
    EXPECT_EQ(progress.LessonIndex(), -1);
    EXPECT_EQ(progress.LayoutPath(), u"1");

    const CLevel first = progress.SelectEntry(3, 99);  // nothing was running: nothing stored
    EXPECT_EQ(first.fileStem, u"lesson4");
    EXPECT_EQ(progress.CurrentAccount().levels[0].lineIndex, 0);

    // Entry 3 is being left, so the 7 goes into its level; 40 is one past the last index and wraps
    // to entry 0.
    const CLevel second = progress.SelectEntry(40, 7);  // the count stands for entry 0
    EXPECT_EQ(second.fileStem, u"lesson1");
    EXPECT_EQ(progress.LessonIndex(), 0);
    EXPECT_EQ(progress.CurrentAccount().levels[3].lineIndex, 7);
    EXPECT_EQ(progress.EntryTitle(), u"Lesson 1 - home row");
    EXPECT_EQ(progress.RequiredSpeed(), 75);
}

TEST(LearnerProgressTest, WhatIsSavedWaitsForAnExercise) {
    LearnerProgress progress = WithNewAccount();
    // With no entry selected yet there is nothing to save, and the result is empty.
    EXPECT_FALSE(progress.ToSave(false, 5));

    progress.SelectEntry(2, 0);
    progress.SetLayoutPath(u"0");
    // Idle after a lesson that had no lines: what was reached still counts.
    const std::optional<CAccountList> idle = progress.ToSave(false, 4);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->At(0).levelId, 2);
    EXPECT_EQ(idle->At(0).layoutPath, u"0");
    EXPECT_EQ(idle->At(0).levels[2].lineIndex, 4);
    // Only a copy: the accounts themselves are as they were.
    EXPECT_EQ(progress.CurrentAccount().layoutPath, u"1");
}

TEST(LearnerProgressTest, ALineIsDescribedByTheRunningEntry) {
    LearnerProgress progress = WithNewAccount();
    progress.SelectEntry(1, 0);
    FinishedLine line;
    progress.DescribeLine(line);
    EXPECT_EQ(line.layout, u"1");
    EXPECT_EQ(line.entry, 1);
    EXPECT_EQ(line.title, u"Lesson 2 - home row");
}

}  // namespace
