/*
 * Feeds paragraphs through MakeTypeable and TypeableMaker with a predicate standing for the
 * keyboard, then compares the resulting lines and the counts of replaced and left-out characters.
 * The tables pin exact output, so a new substitution in the code under test shows up here as a
 * changed line or count. Later tests cover line breaking, paragraphs that end up empty, and the
 * message built from the two counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "texts/Typeable.h"

namespace {

// Keyboards as sets of what they type: US standard, a German one with its letters and low and
// high quotes on AltGr, a Russian one with its letters, digits and few signs.
bool Us(char32_t c) {
    // The space, 0x20, lies outside this range, yet the cases below keep spaces with nothing left
    // out, so a keyboard need not list it.
    return c >= 0x21 && c <= 0x7E;
}
bool German(char32_t c) {
    return Us(c) || std::u32string_view(U"äöüÄÖÜß„“–").find(c) != std::u32string_view::npos;
}
bool Russian(char32_t c) {
    // ё and Ё are named apart because their code points lie outside the runs а to я and А to Я.
    return (c >= U'а' && c <= U'я') || (c >= U'А' && c <= U'Я') || c == U'ё' || c == U'Ё' ||
           (c >= U'0' && c <= U'9') ||
           std::u32string_view(U".,!?\"-;:()").find(c) != std::u32string_view::npos;
}

std::string Lines(const TypeableText& text) {
    std::string out;
    // The separator depends on out having text, so an empty first line would leave no trace in the
    // result.
    for (const auto& line : text.lines) out += (out.empty() ? "" : "|") + ToUtf8(line);
    return out;
}

TEST(Typeable, TypographyBecomesWhatEachKeyboardTypes) {
    const struct {
        const char* name;
        CanType keyboard;
        const char* paragraph;
        const char* lines;
        // Both count characters of the paragraph, not of the result: an ellipsis that becomes
        // three dots counts once, and an emoji of two UTF-16 units is one left out.
        std::size_t replaced, leftOut;
    } cases[] = {
        {"us: quotes, dash, ellipsis", Us, "„Ja“ – sagte er… ‘so’", "\"Ja\" - sagte er... 'so'",
         5 + 1, 0},
        {"german keeps its own quotes and dash", German, "„Ja“ – sagte er…", "„Ja“ – sagte er...",
         1, 0},
        {"german has no guillemets: straight quotes", German, "«Oui» » fin", "\"Oui\" \" fin", 3,
         0},
        {"us: accented letters cannot be typed", Us, "café naïve", "caf nave", 0, 2},
        {"us: non-breaking and thin spaces", Us, "10\u00A0km\u2009/\u202Fh", "10 km / h", 3, 0},
        {"us: ligatures", Us, "\uFB01ne \uFB02ow \uFB03x c\u0153ur", "fine flow ffix coeur", 4, 0},
        {"us: invisible characters and emoji", Us, "soft\u00ADhy\u200Bphen \U0001F600!",
         "softhyphen !", 0, 3},
        {"russian: latin left out, dash and quotes mapped", Russian, "«Да», — сказал он. OK…",
         "\"Да\", - сказал он. ...", 4, 2},
        {"russian without an apostrophe: single quotes left out", Russian, "‘да’", "да", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeableText text = MakeTypeable({FromUtf8(c.paragraph)}, c.keyboard);
        EXPECT_EQ(Lines(text), c.lines);
        EXPECT_EQ(text.counts.replaced, c.replaced);
        EXPECT_EQ(text.counts.leftOut, c.leftOut);
        // A chapter at a time, as a book is made lines, adds up to the same.
        TypeableMaker maker(c.keyboard);
        maker.Add({FromUtf8(c.paragraph)});
        maker.Add({FromUtf8(c.paragraph)});
        const TypeableText twice = maker.Take();
        EXPECT_EQ(Lines(twice), std::string(c.lines) + "|" + c.lines);
        EXPECT_EQ(twice.counts.replaced, 2 * c.replaced);
        EXPECT_EQ(twice.counts.leftOut, 2 * c.leftOut);
        // The first Take handed over the lines gathered so far, so a second one finds none.
        EXPECT_TRUE(maker.Take().lines.empty());
    }
}

// The limit is inclusive: "aaa bbb" has 7 units and fits 7. A word longer than the limit is cut:
// with 4, "abcdefghij" gives abcd, efgh and ij, and " kl" would make the last one 5 long, so kl
// starts a new line.
TEST(Typeable, ParagraphsBreakAtSpacesWithinTheLimit) {
    const struct {
        const char* paragraph;
        std::size_t limit;
        const char* lines;
    } cases[] = {
        {"aaa bbb ccc", 7, "aaa bbb|ccc"}, {"aaa bbb ccc", 8, "aaa bbb|ccc"},
        {"aaa bbbb", 7, "aaa|bbbb"},       {"abcdefghij kl", 4, "abcd|efgh|ij|kl"},
        {"a  b   c", 55, "a b c"},         {"exactly seven", 13, "exactly seven"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(MakeTypeable({FromUtf8(c.paragraph)}, Us, c.limit)), c.lines)
            << c.paragraph << " / " << c.limit;
    }
    // The default is the exercise line's 55; a pair of surrogates is never cut apart.
    const std::u16string longWord(60, u'x');
    const TypeableText text = MakeTypeable({longWord + u" end"}, Us);
    // The 60 letters split into 55 and 5, and those 5 share the second line with "end".
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_EQ(text.lines[0].size(), 55u);
    const auto anything = [](char32_t) { return true; };
    const std::u16string pairs = u"\U0001F600\U0001F600\U0001F600";
    // Each emoji takes two units, so a second one would need 4 of the 3 allowed, and the spare
    // unit stays unused.
    EXPECT_EQ(MakeTypeable({pairs}, anything, 3).lines,
              (std::vector<std::u16string>{u"\U0001F600", u"\U0001F600", u"\U0001F600"}));
}

TEST(Typeable, ParagraphsThatLoseEverythingGiveNoLine) {
    // The three umlauts make up the whole count; the empty and the blank paragraph add nothing to
    // it.
    const TypeableText text = MakeTypeable({u"", u"  ", u"ÄÖÜ", u"ok"}, Us);
    EXPECT_EQ(Lines(text), "ok");
    EXPECT_EQ(text.counts.leftOut, 3u);
}

TEST(Typeable, TheMessageSaysWhatChanged) {
    EXPECT_EQ(ToUtf8(ChangesMessage({0, 0})), "");
    EXPECT_EQ(ToUtf8(ChangesMessage({1, 0})),
              "1 typographic character became one your keyboard types.");
    EXPECT_EQ(ToUtf8(ChangesMessage({0, 12})),
              "12 characters your keyboard cannot type were left out.");
    EXPECT_EQ(ToUtf8(ChangesMessage({3, 1})),
              "3 typographic characters became ones your keyboard types.\n"
              "1 character your keyboard cannot type was left out.");
}

}  // namespace
