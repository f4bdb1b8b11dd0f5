/*
 * Checks how reading positions are kept in the registry hive: saved under a key made from the
 * text's content, loaded again after the hive is reopened, and listed latest first. Tests that
 * touch the store create a TempHive before it. One of them also writes bad values straight into
 * the account's key to see them passed over. The percentage of a position is checked without a
 * hive.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/RegKey.h"
#include "platform/Text.h"
#include "tests/support/TempHive.h"
#include "texts/TextPositions.h"

namespace {

const std::u16string kAccount = u"Software\\Orvanta\\Orvanta Tavrin\\0";

std::string Titles(const std::vector<TextPosition>& texts) {
    std::string out;
    for (const auto& t : texts) out += (out.empty() ? "" : ",") + ToUtf8(t.title);
    return out;
}

// Key, title and path all come from the content, so a title in a list tells which text was saved,
// and the same content given again stands for the same text.
TextPosition Text(const std::string& content, int line = 0, int count = 10) {
    TextPosition text;
    text.key = TextKeyName(content);
    text.title = FromUtf8(content);
    text.path = u"/books/" + FromUtf8(content) + u".txt";
    text.lineIndex = line;
    text.lineCount = count;
    return text;
}

TEST(TextPositions, TheKeyFollowsTheContentNotTheName) {
    EXPECT_EQ(TextKeyName("same words"), TextKeyName("same words"));
    EXPECT_NE(TextKeyName("same words"), TextKeyName("same words."));
    const std::u16string key = TextKeyName("");
    // "Text-" takes 5 of the 21 characters and leaves 16 for the part that depends on the content.
    // Empty content gets a key of the same form.
    EXPECT_EQ(key.size(), 21u);
    EXPECT_TRUE(key.starts_with(u"Text-"));
}

TEST(TextPositions, APositionSurvivesANewRun) {
    TempHive hive;
    const TextPositions store(kAccount);
    EXPECT_FALSE(store.Load(TextKeyName("novel")).has_value());
    ASSERT_TRUE(store.Save(Text("novel", 3, 12)));
    hive.Reopen();
    const auto loaded = store.Load(TextKeyName("novel"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(ToUtf8(loaded->title), "novel");
    EXPECT_EQ(ToUtf8(loaded->path), "/books/novel.txt");
    EXPECT_EQ(loaded->lineIndex, 3);
    EXPECT_EQ(loaded->lineCount, 12);
    EXPECT_EQ(loaded->Percent(), 25);
}

TEST(TextPositions, RecentTextsAreTheLastTenLatestFirst) {
    TempHive hive;
    const TextPositions store(kAccount);
    for (int i = 1; i <= 12; ++i) ASSERT_TRUE(store.Save(Text("t" + std::to_string(i))));
    // Twelve were saved and ten are listed, so t1 and t2 have dropped off.
    EXPECT_EQ(Titles(store.Recent()), "t12,t11,t10,t9,t8,t7,t6,t5,t4,t3");
    // Typing in one again brings it to the front, once.
    ASSERT_TRUE(store.Save(Text("t5", 4)));
    EXPECT_EQ(Titles(store.Recent()), "t5,t12,t11,t10,t9,t8,t7,t6,t4,t3");
    // A pasted text keeps its place, but pushes no book off the list.
    TextPosition pasted = Text("pasted", 2);
    // An empty path is what marks a text as pasted. The key stays, so Load still finds the
    // position although Recent leaves it out.
    pasted.path.clear();
    ASSERT_TRUE(store.Save(pasted));
    EXPECT_EQ(store.Load(pasted.key)->lineIndex, 2);
    EXPECT_EQ(Titles(store.Recent()), "t5,t12,t11,t10,t9,t8,t7,t6,t4,t3");
}

TEST(TextPositions, DamagedValuesAreNoPosition) {
    TempHive hive;
    const TextPositions store(kAccount);
    ASSERT_TRUE(store.Save(Text("kept")));
    CRegKey account;
    ASSERT_EQ(account.Open(reg::HKEY_CURRENT_USER, kAccount), reg::ERROR_SUCCESS);
    // Of the five parts, the first is no key name, "Text-zz" is too short for one and the fourth
    // is empty. The two that remain are the same key, which may be listed only once.
    const std::u16string recent =
        u"..\\..\\elsewhere;" + TextKeyName("kept") + u";Text-zz;;" + TextKeyName("kept");
    ASSERT_EQ(account.SetStringValue(u"RecentTexts", recent.c_str()), reg::ERROR_SUCCESS);
    EXPECT_EQ(Titles(store.Recent()), "kept");

    CRegKey text;
    ASSERT_EQ(text.Open(reg::HKEY_CURRENT_USER, kAccount + u"\\" + TextKeyName("kept")),
              reg::ERROR_SUCCESS);
    // A string where a number belongs spoils the whole position: Load gives nothing, and Recent
    // drops the text although its key still stands in the list.
    ASSERT_EQ(text.SetStringValue(u"LineIndex", u"three"), reg::ERROR_SUCCESS);
    EXPECT_FALSE(store.Load(TextKeyName("kept")).has_value());
    EXPECT_EQ(Titles(store.Recent()), "");
}

// A count of 0 gives 0 instead of a division by zero, 9 of 7 is held at 100, and 1 of 3 is rounded
// down to 33. In the last row the line times 100 does not fit in a 32-bit int.
TEST(TextPositions, PercentStaysWithinItsRange) {
    const struct {
        int line, count, percent;
    } cases[] = {{0, 0, 0}, {0, 7, 0}, {7, 7, 100}, {9, 7, 100}, {1, 3, 33}, {2147483647, 2, 100}};
    for (const auto& c : cases) {
        TextPosition text;
        text.lineIndex = c.line;
        text.lineCount = c.count;
        EXPECT_EQ(text.Percent(), c.percent) << c.line << "/" << c.count;
    }
}

}  // namespace
