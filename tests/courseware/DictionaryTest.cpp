/*
 * Checks how dictionary files become the words of a course. Small in-memory dictionaries cover
 * parsing, filtering and decoding; fixture files then run the usual chain, in which the .aff gives
 * the encoding and the .dic is read with it. Results are flattened to one string, so order and
 * duplicates are checked along with the words. The last test writes a dictionary of 30000 words to
 * a temporary folder and looks at which of them are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "courseware/Dictionary.h"
#include "courseware/KeyboardCourse.h"
#include "tests/support/TempDir.h"

namespace {

namespace cw = courseware;

// Binary mode keeps the bytes of the legacy encodings and the line ends as they are on disk.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Joined(const std::vector<cw::Text>& items) {
    std::string out;
    for (const cw::Text& item : items) out += (out.empty() ? "" : "|") + cw::ToUtf8(item);
    return out;
}

// Shorter words come first and words of equal length keep their file order: Haus, baum, ab gives
// ab, Haus, baum. An encoding that cannot be used yields no words rather than an error.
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
        {"utf-8 bytes are no letters in KOI8-R", "1\nслово\n", "KOI8-R", ""},
        {"an encoding it cannot read", "1\nslowo\n", "NO-SUCH-CHARSET", ""},
        {"a path is no encoding", "1\nslowo\n", "../../tmp/x", ""},
        {"bytes that are not text in it", "2\nja\n\xC3\x28\n", "ISO-2022-JP", "ja"},
        {"each word once", "3\nja/A\nja/B\nJa\n", "UTF-8", "ja|Ja"},
        {"empty", "", "UTF-8", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(cw::ReadHunspellWords(c.dic, c.encoding)), c.words) << c.name;
    }
}

// Dictionaries as distributions ship them, each in the encoding its .aff names; the fixture
// files were written by another encoder than the one read here.
TEST(Dictionary, LegacyEncodingsAreDecoded) {
    const std::pair<const char*, const char*> cases[] = {
        {"pl_PL", "gęś|jad|las|dal|żółw|łąka|kasa|sala|fala|lada|gala|hala|łada|zając|skała"},
        {"cs_CZ", "čas|řeka|žena"},    // ISO8859-2
        {"ru_RU", "ёж|дом|слово"},     // KOI8-R
        {"uk_UA", "їжак|світ|ґанок"},  // KOI8-U
        {"bg_BG", "къща|ябълка"},      // microsoft-cp1251
        {"el_GR", "ψάρι|λόγος"},       // ISO8859-7
        {"mk_MK", "ѓавол|љубов"},      // ISO8859-5
        {"fr_FR", "bœuf|œuvre"},       // ISO8859-15, where it differs from ISO8859-1
    };
    for (const auto& [stem, words] : cases) {
        const std::string base = std::string(OT_DICTIONARIES "/hunspell/") + stem;
        // The name goes to the reader just as the .aff spells it, so spellings such as
        // microsoft-cp1251 have to be understood too.
        const std::string encoding = cw::HunspellEncoding(ReadFile(base + ".aff"));
        EXPECT_EQ(Joined(cw::ReadHunspellWords(ReadFile(base + ".dic"), encoding)), words)
            << stem << " in " << encoding;
    }
}

// A byte order mark before SET and spare spaces around the name are ignored. Without a SET line
// the answer is ISO8859-1.
TEST(Dictionary, TheEncodingComesFromTheAffixFile) {
    EXPECT_EQ(cw::HunspellEncoding("# comment\nSET UTF-8\nTRY abc\n"), "UTF-8");
    EXPECT_EQ(cw::HunspellEncoding("\xEF\xBB\xBFSET  ISO8859-15 \n"), "ISO8859-15");
    EXPECT_EQ(cw::HunspellEncoding("TRY abc\n"), "ISO8859-1");
}

// Length counts the apostrophe, so A's stands between ox and zebra; 1990s goes for its digits and
// the second ox as a repeat.
TEST(Dictionary, WordListsShortWordsFirst) {
    EXPECT_EQ(Joined(cw::ReadWordListFile("\xEF\xBB\xBFzebra\nox\nA's\nox\n1990s\nTom's\n")),
              "ox|A's|zebra|Tom's");
}

// A whole dictionary is more than a course needs: its shorter words are taken, and of the length
// where the limit falls an even sample, from the front of the alphabet to its end.
TEST(Dictionary, AWholeDictionaryGivesItsShorterWords) {
    // Writes n in base 26 with a to z as digits, padded on the left with a: word(27, 3) is "abb".
    // Different n give different words as long as n stays below 26 to the power of length.
    const auto word = [](int n, int length) {
        std::string w(static_cast<std::size_t>(length), 'a');
        for (int k = length - 1; k >= 0 && n > 0; --k, n /= 26) w[k] = char('a' + n % 26);
        return w;
    };
    std::string dic = "30000\n";
    // The longest words stand first, so taking the first 20000 in file order would fail the checks
    // below.
    for (int i = 0; i < 4000; ++i) dic += word(i, 6) + "/S\n";
    for (int i = 0; i < 25000; ++i) dic += word(i * 450, 5) + "\n";  // "aaaaa" to "y..."
    for (int i = 0; i < 1000; ++i) dic += word(i, 3) + "\n";
    TempDir share;
    share.Write("hunspell/xx_XX.aff", "SET UTF-8\n");
    share.Write("hunspell/xx_XX.dic", dic);
    const std::vector<cw::Text> words =
        cw::GatherLanguageText("xx", {OT_LISTS, share.Path()}).words;
    // The 1000 three-letter words all fit and leave 19000 places for 25000 five-letter ones, so no
    // six-letter word gets in.
    ASSERT_EQ(words.size(), 20000u);
    std::set<std::string> kept;
    for (const cw::Text& w : words) kept.insert(cw::ToUtf8(w));
    for (int i : {0, 1, 999}) EXPECT_TRUE(kept.contains(word(i, 3))) << word(i, 3);
    EXPECT_FALSE(kept.contains(word(0, 6)));
    EXPECT_TRUE(kept.contains(word(0, 5)));
    // A plain cut after 19000 five-letter words would end among those beginning with s. One with y
    // shows that the sample reaches the end of the alphabet.
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [](const std::string& w) { return w.size() == 5 && w[0] == 'y'; }));
}

}  // namespace
