#include <gtest/gtest.h>

#include "courseware/LanguageText.h"

namespace {

namespace cw = courseware;

std::string Joined(const std::vector<cw::Text>& items) {
    std::string out;
    for (const cw::Text& item : items) out += (out.empty() ? "" : "|") + cw::ToUtf8(item);
    return out;
}

TEST(LanguageText, WordListsKeepEachWordOnceInOrder) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* words;
    };
    const Case cases[] = {
        {"several to a line", "der die das\nund der\n", "der|die|das|und"},
        {"comments", "# Wörter\nja nein # so\n#nicht\n", "ja|nein"},
        {"crlf and bom", "\xEF\xBB\xBFja\r\nnein\rdoch", "ja|nein|doch"},
        {"invalid utf-8 kept as a replacement",
         "a\xFF"
         "b c\n",
         "a\xEF\xBF\xBD"
         "b|c"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(cw::ReadWordList(c.bytes)), c.words) << c.name;
}

TEST(LanguageText, PhrasesNamesAndProse) {
    EXPECT_EQ(Joined(cw::ReadPhrases("# comment\nsag das\n\nfass das \r\n")), "sag das|fass das ");
    EXPECT_EQ(Joined(cw::ReadNames("# names\n\nAnna Bernd\nClara\n")), "Anna|Bernd");
    EXPECT_EQ(cw::ToUtf8(cw::ReadProse("One.\r\n\r\nTwo.")), "One.\n\nTwo.\n");
}

}  // namespace
