/*
 * Checks the catalogue of levels that a CAccount builds for itself. The expected values are
 * written out in full here, and each entry is flattened to one string, so a single comparison
 * covers its five fields. The first test fixes the defaults, and the others build on them: they
 * change one position through SetLineIndex and read it back through GetLevel. No account is shared
 * between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>

#include "course/Account.h"
#include "platform/Text.h"

namespace {

// "stem kind 'title' line speed", so that a wrong field shows in the failure message.
std::string Describe(const CLevel& level) {
    return ToUtf8(level.fileStem) + " " + std::to_string(level.kind) + " '" + ToUtf8(level.title) +
           "' " + std::to_string(level.lineIndex) + " " + std::to_string(level.requiredSpeed);
}

// Joins the positions of all levels into one string, such as "0,0,20,", so that a write to any
// entry shows up in a single comparison.
std::string Positions(const CAccount& account) {
    std::string text;
    for (const CLevel& level : account.levels) text += std::to_string(level.lineIndex) + ",";
    return text;
}

TEST(Catalogue, NewAccountHasTheFortyEntriesWithTheirDefaults) {
    const CAccount account(u"learner");
    // An assertion, because the loop further down asks for entries 0 to 39 and would say little
    // about a catalogue of another size.
    ASSERT_EQ(account.LevelCount(), 40);
    EXPECT_EQ(account.name, u"learner");
    EXPECT_EQ(account.levelId, 0);
    EXPECT_EQ(account.layoutPath, u"1");
    EXPECT_EQ(account.registryKey, u"Software\\Orvanta\\Orvanta Tavrin");
    EXPECT_EQ(account.active, 1);

    // Every entry as "stem kind 'title' line speed", in catalogue order.
    const char* const expected[] = {
        "lesson1 1 'Lesson 1 - home row' 0 75",
        "lesson2 2 'Lesson 2 - home row' 0 75",
        "lesson3 1 'Lesson 3 - top row' 0 75",
        "lesson4 2 'Lesson 4 - top row' 0 75",
        "lesson5 1 'Lesson 5 - bottom row' 0 75",
        "lesson6 2 'Lesson 6 - bottom row' 0 75",
        "lesson7 1 'Lesson 7 - number row' 0 75",
        "lesson8 2 'Lesson 8 - number row' 0 75",
        "lesson9 1 'Lesson 9 - home row' 0 75",
        "lesson10 2 'Lesson 10 - home row' 0 75",
        "lesson11 1 'Lesson 11 - top row' 0 75",
        "lesson12 2 'Lesson 12 - top row' 0 75",
        "lesson13 1 'Lesson 13 - bottom row' 0 75",
        "lesson14 2 'Lesson 14 - bottom row' 0 75",
        "lesson15 1 'Lesson 15 - other symbols' 0 75",
        "lesson16 2 'Lesson 16 - other symbols' 0 75",
        "lesson17 1 'Lesson 17 - other symbols' 0 75",
        "lesson18 2 'Lesson 18 - other symbols' 0 75",
        "lesson19 1 'Lesson 19 - other symbols' 0 75",
        "lesson20 2 'Lesson 20 - other symbols' 0 75",
        "test 2 'Test - 100' 0 100",
        "test 2 'Test - 125' 20 125",
        "test 2 'Test - 150' 30 150",
        "test 2 'Test - 175' 40 175",
        "test 2 'Test - 200' 50 200",
        "test 2 'Test - 225' 60 225",
        "test 2 'Test - 250' 80 250",
        "test 2 'Test - 275' 90 275",
        "test 2 'Test - 300' 100 300",
        "test 2 'Test - 325' 110 325",
        "test 2 'Test - 350' 120 350",
        "test 2 'Test - 375' 130 375",
        "test 2 'Test - 400' 140 400",
        "test 2 'Test - 425' 150 425",
        "test 2 'Test - 450' 160 450",
        "test 2 'Test - 475' 170 475",
        "test 2 'Test - 500' 180 500",
        "test 2 'Test - 525' 190 525",
        "test 2 'Test - 550' 200 550",
        "test 2 'Test - 575' 210 575",
    };
    ASSERT_EQ(std::size(expected), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(Describe(account.GetLevel(i)), expected[i]) << i;
}

TEST(Catalogue, GetLevelGivesACopyAndSetLineIndexChangesTheEntry) {
    CAccount account(u"a");
    CLevel copy = account.GetLevel(5);
    // Changes two fields of the returned object only. If GetLevel handed out the stored entry, the
    // next check would find 99 and "changed" in it.
    copy.lineIndex = 99;
    copy.title = u"changed";
    EXPECT_EQ(Describe(account.GetLevel(5)), "lesson6 2 'Lesson 6 - bottom row' 0 75");

    account.SetLineIndex(5, 12);
    EXPECT_EQ(account.GetLevel(5).lineIndex, 12);
    // The neighbours are read too, so that an index shifted by one in either direction fails.
    EXPECT_EQ(account.GetLevel(4).lineIndex, 0);
    EXPECT_EQ(account.GetLevel(6).lineIndex, 0);
}

TEST(Catalogue, IndexOutsideTheCatalogueReadsAndChangesNothingOutside) {
    CAccount account(u"a");
    const std::string before = Positions(account);
    // Both sides of the valid range 0 to 39: the nearest index below, the two nearest above, and
    // the extremes of int, where arithmetic on the index could overflow.
    for (int index : {-1, 40, 41, INT_MIN, INT_MAX}) {
        // An index outside the range reads as the first entry, with its position still 0.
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
    // Taken between the two writes: the copy must keep 5 while the account it came from moves on
    // to 6.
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
