#include <gtest/gtest.h>

#include "courseware/Dictionary.h"

namespace {

namespace cw = courseware;

std::string Joined(const std::vector<cw::Text>& items) {
    std::string out;
    for (const cw::Text& item : items) out += (out.empty() ? "" : "|") + cw::ToUtf8(item);
    return out;
}

TEST(Dictionary, HunspellWordsWithoutFlagsFieldsOrWhatNoLessonTypes) {
    struct Case {
        const char* name;
        std::string dic, encoding;
        const char* words;
    };
    const Case cases[] = {
        {"flags and fields", "3\nHaus/Sp\nbaum/N po:noun\nab\n", "UTF-8", "ab|Haus|baum"},
        {"crlf", "2\r\nja\r\nnein/X\r\n", "UTF-8", "ja|nein"},
        {"latin-1", "1\ngro\xDF/A\n", "ISO8859-1", "groß"},
        {"no count line", "ja\nnein\n", "UTF-8", "ja|nein"},
        {"digits, signs and abbreviations go", "4\n3D\nz.B.\n-ung/S\nit's\n", "UTF-8", "it's"},
        {"an escaped slash stays in the word", "1\nand\\/or\n", "UTF-8", ""},
        {"an encoding it cannot read", "1\nслово\n", "KOI8-R", ""},
        {"each word once", "3\nja/A\nja/B\nJa\n", "UTF-8", "ja|Ja"},
        {"empty", "", "UTF-8", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(cw::ReadHunspellWords(c.dic, c.encoding)), c.words) << c.name;
    }
}

TEST(Dictionary, TheEncodingComesFromTheAffixFile) {
    EXPECT_EQ(cw::HunspellEncoding("# comment\nSET UTF-8\nTRY abc\n"), "UTF-8");
    EXPECT_EQ(cw::HunspellEncoding("\xEF\xBB\xBFSET  ISO8859-15 \n"), "ISO8859-15");
    EXPECT_EQ(cw::HunspellEncoding("TRY abc\n"), "ISO8859-1");
}

TEST(Dictionary, WordListsShortWordsFirst) {
    EXPECT_EQ(Joined(cw::ReadWordListFile("\xEF\xBB\xBFzebra\nox\nA's\nox\n1990s\nTom's\n")),
              "ox|A's|zebra|Tom's");
}

}  // namespace
