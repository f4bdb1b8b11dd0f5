#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "course/Account.h"
#include "platform/Text.h"

namespace {

// "stem kind 'title' line speed", so that a wrong field shows in the failure message.
std::string Describe(const CLevel& level) {
    return ToUtf8(level.fileStem) + " " + std::to_string(level.kind) + " '" + ToUtf8(level.title) +
           "' " + std::to_string(level.lineIndex) + " " + std::to_string(level.requiredSpeed);
}

std::string Positions(const CAccount& account) {
    std::string text;
    for (const CLevel& level : account.levels) text += std::to_string(level.lineIndex) + ",";
    return text;
}

TEST(Catalogue, NewAccountHasTheFortyEntriesWithTheirDefaults) {
    const CAccount account(u"learner");
    ASSERT_EQ(account.LevelCount(), 40);
    EXPECT_EQ(account.name, u"learner");
    EXPECT_EQ(account.levelId, 0);
    EXPECT_EQ(account.layoutPath, u"1");
    EXPECT_EQ(account.registryKey, u"Software\\Orvanta\\Orvanta Tavrin");
    EXPECT_EQ(account.active, 1);

    // The rows where the working entry's carried-over fields could go wrong.
    struct Row {
        int index;
        const char* shown;
    };
    const Row rows[] = {
        {0, "lesson1 1 'Lesson 1 - home row' 0 75"},
        {1, "lesson2 2 'Lesson 2 - home row' 0 75"},
        {6, "lesson7 1 'Lesson 7 - number row' 0 75"},
        {14, "lesson15 1 'Lesson 15 - other symbols' 0 75"},
        {19, "lesson20 2 'Lesson 20 - other symbols' 0 75"},
        {20, "test 2 'Test - 100' 0 100"},
        {21, "test 2 'Test - 125' 20 125"},
        {25, "test 2 'Test - 225' 60 225"},
        {26, "test 2 'Test - 250' 80 250"},
        {27, "test 2 'Test - 275' 90 275"},
        {39, "test 2 'Test - 575' 210 575"},
    };
    for (const Row& row : rows) EXPECT_EQ(Describe(account.GetLevel(row.index)), row.shown);

    for (int i = 0; i < 40; ++i) {
        const CLevel level = account.GetLevel(i);
        if (i < 20) {
            EXPECT_EQ(level.fileStem, u"lesson" + FromUtf8(std::to_string(i + 1))) << i;
            EXPECT_EQ(level.kind, i % 2 == 0 ? KindSequential : KindMeasured) << i;
            EXPECT_EQ(level.requiredSpeed, 75) << i;
        } else {
            EXPECT_EQ(level.fileStem, u"test") << i;
            EXPECT_EQ(level.kind, KindMeasured) << i;
            EXPECT_EQ(level.requiredSpeed, 100 + 25 * (i - 20)) << i;
            EXPECT_EQ(level.title, u"Test - " + FromUtf8(std::to_string(level.requiredSpeed))) << i;
        }
    }
}

TEST(Catalogue, GetLevelGivesACopyAndSetLineIndexChangesTheEntry) {
    CAccount account(u"a");
    CLevel copy = account.GetLevel(5);
    copy.lineIndex = 99;
    copy.title = u"changed";
    EXPECT_EQ(Describe(account.GetLevel(5)), "lesson6 2 'Lesson 6 - bottom row' 0 75");

    account.SetLineIndex(5, 12);
    EXPECT_EQ(account.GetLevel(5).lineIndex, 12);
    EXPECT_EQ(account.GetLevel(4).lineIndex, 0);
    EXPECT_EQ(account.GetLevel(6).lineIndex, 0);
}

TEST(Catalogue, IndexOutsideTheCatalogueReadsAndChangesNothingOutside) {
    CAccount account(u"a");
    const std::string before = Positions(account);
    for (int index : {-1, 40, 41, INT_MIN, INT_MAX}) {
        EXPECT_EQ(Describe(account.GetLevel(index)), "lesson1 1 'Lesson 1 - home row' 0 75")
            << index;
        account.SetLineIndex(index, 7);
        EXPECT_EQ(Positions(account), before) << index;
    }
    EXPECT_EQ(account.LevelCount(), 40);
}

TEST(Catalogue, AccountsAndTheirCopiesKeepSeparatePositions) {
    CAccount first(u"first");
    CAccount second(u"second");
    first.SetLineIndex(30, 5);
    const CAccount copy = first;
    first.SetLineIndex(30, 6);
    second.SetLineIndex(0, 3);

    EXPECT_EQ(first.GetLevel(30).lineIndex, 6);
    EXPECT_EQ(first.GetLevel(0).lineIndex, 0);
    EXPECT_EQ(copy.GetLevel(30).lineIndex, 5);
    EXPECT_EQ(second.GetLevel(30).lineIndex, 120);
    EXPECT_EQ(second.GetLevel(0).lineIndex, 3);
}

}  // namespace
