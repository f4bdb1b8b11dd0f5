// The words the weak-spot drill is made of: the keyboard's language's word list as its course
// takes it (shipped list, then the installed dictionaries), only what the keyboard types, and
// the lesson files' words when that leaves none; and the language a layout path's keyboard has.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Text.h"
#include "shell/WeakSpotDrill.h"
#include "tests/support/TempDir.h"

namespace {

std::string Joined(const std::vector<std::u16string>& words) {
    std::string joined;
    for (const std::u16string& w : words) joined += (joined.empty() ? "" : " ") + ToUtf8(w);
    return joined;
}

// A keyboard of the small letters only.
bool SmallLetters(char32_t c) {
    return c >= U'a' && c <= U'z';
}

TEST(WeakSpotDrillWords, TheLanguagesListAndDictionariesFirstTheLessonsWordsWithoutThem) {
    struct Case {
        const char* name;
        const char* language;
        std::vector<std::pair<std::string, std::string>> files;  // under the share folder
        const char* words;
    };
    // 'é' is on no key, but the lessons reach it; 'ï' neither.
    const std::string hunspell = "5\nsing/S\nringing/S\nnaïve\ncafé/S\nking/SM\n";
    const Case cases[] = {
        {"shipped list, then the hunspell dictionary's other words, shorter first",
         "en",
         {{"hunspell/en_US.dic", hunspell}, {"hunspell/en_US.aff", "SET UTF-8\n"}},
         "the thing sing café king ringing"},
        {"a word list of the dictionary folder where no hunspell dictionary is",
         "en",
         {{"dict/american-english", "string\nnaïve\nwing\n"}},
         "the thing sing wing string"},
        {"nothing installed: the shipped list alone", "en", {}, "the thing sing"},
        {"a language with no list and no dictionary: the lessons' words", "xx", {}, "fling a café"},
        {"a layout whose language is unknown: the lessons' words", "", {}, "fling a café"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("languages/words-en.txt", "# the commonest first\nthe thing\nsing\n");
        dir.Write("layout/lesson1.txt", Utf16Le(u"fling a\r\ncafé fling"));
        for (const auto& [name, bytes] : c.files) dir.Write("share/" + name, bytes);
        const DrillWordSources sources{c.language,
                                       {dir.Path() / "languages", dir.Path() / "share"},
                                       dir.Path() / "layout",
                                       SmallLetters};
        EXPECT_EQ(Joined(DrillWords(sources)), c.words);
    }
}

// The drill's line for a spot takes the dictionary's words that hold it.
TEST(WeakSpotDrillWords, ADrillLineHoldsTheDictionarysWordsWithTheSpot) {
    TempDir dir;
    dir.Write("languages/words-de.txt", "ein und der\n");
    dir.Write("share/hunspell/de_DE.dic", "3\nSchwung/S\nRing/S\nbringen\n");
    dir.Write("share/hunspell/de_DE.aff", "SET ISO8859-1\n");
    dir.Write("layout/lesson1.txt", Utf16Le(u"asdf"));
    const auto canType = [](char32_t c) { return SmallLetters(c) || c == U'S' || c == U'R'; };
    const std::vector<std::u16string> words = DrillWords(
        {"de", {dir.Path() / "languages", dir.Path() / "share"}, dir.Path() / "layout", canType});
    WeakSpots spots;
    spots.combinations.push_back({u"ing", 20, 0, 20, 400, 5000});
    const std::vector<DrillLine> lines = WeakSpotLines(spots, words, 55);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ToUtf8(lines[0].text), "ing Ring ing bringen ing");
}

TEST(WeakSpotDrillWords, ALayoutsLanguageIsItsShippedFoldersOrTheDesktopsForItsKeyboard) {
    const struct {
        std::u16string layout;
        const char* language;
    } cases[] = {
        {u"0", "en"},
        {u"1", "en"},
        {u"2", "ru"},
        {u"3", "de"},
        {u"4", "fr"},
        {u"xkb:de(neo)", "de"},
        {u"xkb:fr(bepo)", "fr"},
        {u"xkb:no such(x)", ""},
        {u"my own folder", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LayoutLanguage(c.layout), c.language) << ToUtf8(c.layout);
}

}  // namespace
