/*
 * Checks the reading of a language's texts and the choice of a keyboard's language. The readers
 * for words, phrases and prose get short byte strings, and the words drawn from prose are checked
 * for order and case. Then ReadLanguageText is run on a map in place of a folder, to show when the
 * prose supplies the words. Lists are compared as one string with bars between the items, so their
 * order counts.
 */
#include <gtest/gtest.h>

#include <map>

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
    // A # starts a comment anywhere in a line, and a lone carriage return separates words too. The
    // literals around \xFF are split because the b after it would otherwise be read as another hex
    // digit.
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
    // Blank lines and comments go and the carriage return is cut off, but the space at the end of
    // a phrase is kept.
    EXPECT_EQ(Joined(cw::ReadPhrases("# comment\nsag das\n\nfass das \r\n")), "sag das|fass das ");
    EXPECT_EQ(Joined(cw::ReadNames("# names\n\nAnna Bernd\nClara\n")), "Anna|Bernd");
    // Line ends become plain newlines, the blank line between paragraphs survives, and a last
    // newline is added where the text has none.
    EXPECT_EQ(cw::ToUtf8(cw::ReadProse("One.\r\n\r\nTwo.")), "One.\n\nTwo.\n");
}

TEST(LanguageText, TheWordsOfProseAreItsCommonestFirstInTheirOwnCase) {
    struct Case {
        const char* name;
        const char* prose;
        const char* words;
    };
    // A capital counts as part of the word when it is met inside a sentence, as with Ana. In the
    // case with hyphens, -x and x- both lose theirs and count as x twice, which puts x ahead of
    // the longer words met before it.
    const Case cases[] = {
        {"commonest first, ties in the order met", "la casa y la mesa y la silla.",
         "la|y|casa|mesa|silla"},
        {"a capital at a sentence's head is the small word", "Todos son. Son todos.", "todos|son"},
        {"a word only ever at a sentence's head keeps its small form", "Nadie vino.", "nadie|vino"},
        {"a capital inside a sentence is a name", "Vino Ana. Ana vino.", "vino|Ana"},
        {"a capital only inside sentences stays", "la carta de Ana. la carta.", "la|carta|de|Ana"},
        {"a paragraph's first word is a sentence's head", "ya vino\n\nCasa vieja",
         "ya|vino|casa|vieja"},
        {"signs around a word are not part of it", "\"(sí)\", ¿qué? «no».", "sí|qué|no"},
        {"inner apostrophes and hyphens stay", "l'homme bien-être -x x-", "x|l'homme|bien-être"},
        {"digits, abbreviations and capitals are not words", "art 12 ONU UNESCO dB x2", "art"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(cw::WordsOfProse(cw::FromUtf8(c.prose))), c.words) << c.name;
    }
}

TEST(LanguageText, ALanguageWithProseAndNoWordListPractisesTheProsesWords) {
    const std::map<std::string, std::string> files = {
        {"prose-xx.txt", "Uno dos. Dos tres."},
        {"prose-yy.txt", "Uno dos."},
        {"words-yy.txt", "cuatro"},
    };
    // A name outside the map reads as empty, which is how the lack of a word list for xx reaches
    // ReadLanguageText.
    auto read = [&](const std::string& name) {
        const auto found = files.find(name);
        return found == files.end() ? std::string() : found->second;
    };
    // Dos occurs twice, once with a capital at a sentence's head, and so comes before uno and
    // tres.
    EXPECT_EQ(Joined(cw::ReadLanguageText("xx", read).words), "dos|uno|tres");
    // With a word list present the prose adds no words to it.
    EXPECT_EQ(Joined(cw::ReadLanguageText("yy", read).words), "cuatro");
}

TEST(LanguageText, TheLanguageOfAKeyboardIsTheFirstOfItsLanguagesWithTexts) {
    struct Case {
        std::vector<std::string> languages;
        const char* brief;
        const char* language;
    };
    // The listed codes go before the brief name: eng and gla with the brief gd give en. The brief
    // is what counts when no languages are listed, and one that fits no language gives an empty
    // string.
    const Case cases[] = {
        {{"deu"}, "de", "de"},
        {{"nor", "nob", "nno"}, "no", "nb"},  // Bokmål's texts serve the Norwegian keyboard
        {{"eng", "gla"}, "gd", "en"},
        {{"haw"}, "haw", "haw"},  // no two-letter code: the three-letter one
        {{}, "gr", "gr"},
        {{}, "xkb", ""},
    };
    for (const Case& c : cases) {
        KeyboardName name;
        name.languages = c.languages;
        name.brief = c.brief;
        EXPECT_EQ(cw::LanguageOf(name), c.language) << c.brief;
    }
}

}  // namespace
