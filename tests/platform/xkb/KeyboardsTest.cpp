// The desktop's own keyboard descriptions (xkb-data) read through libxkbcommon: what each key
// types at each level, dead keys and what they compose, and the list of keyboards.

#include <gtest/gtest.h>

#include <algorithm>

#include "courseware/Chars.h"
#include "platform/xkb/XkbKeyboards.h"

namespace {

// Takes a whole code point, so characters outside the BMP need no pairs, and a failed comparison
// prints the character itself.
std::string Utf8(char32_t c) {
    return courseware::ToUtf8(std::u32string(1, c));
}

// A key as "row.column NAME levels", a dead level written as "dead" and its accent, a level
// that types nothing as "-": "2.9 AC10 ö Ö - -".
std::string KeyText(const Keymap& map, const std::string& name) {
    // The first key of that name is taken.
    for (const KeymapKey& k : map.keys) {
        if (k.name != name) continue;
        std::string text = std::to_string(k.row) + "." + std::to_string(k.column) + " " + k.name;
        // A dead entry goes before a plain one, so a level that has both is shown as dead. For the
        // us colemak key AC02 the parts are r, R, "dead`" and "~", each added after a space.
        for (int l = 0; l < kKeyLevels; ++l)
            text += " " + (k.dead[l] != 0     ? "dead" + Utf8(k.dead[l])
                           : k.levels[l] != 0 ? Utf8(k.levels[l])
                                              : std::string("-"));
        return text;
    }
    // A missing key becomes a text as well, so the comparison fails with the key's name in its
    // message.
    return name + " missing";
}

// Looks up the pair of dead key and base letter, the dead key given by its standalone accent, such
// as U+00B4, not by a combining mark. A pair without an entry gives "none".
std::string Composed(const Keymap& map, char32_t dead, char32_t base) {
    for (const Composition& c : map.compositions)
        if (c.dead == dead && c.base == base) return Utf8(c.result);
    return "none";
}

TEST(XkbKeyboards, EachKeyTypesItsLevelsAndDeadKeysCompose) {
    // Rows and columns count from 0 at the left end: TLDE is 0.0, so AE01 beside it is 0.1. The
    // expected text always has one part for each of the four levels.
    const struct {
        const char *layout, *variant, *key, *shown;
    } cases[] = {
        {"us", "", "AC01", "2.0 AC01 a A - -"},
        {"us", "", "AE01", "0.1 AE01 1 ! - -"},
        {"us", "colemak", "AC02", "2.1 AC02 r R dead` ~"},
        {"de", "", "AC10", "2.9 AC10 ö Ö dead˝ dead."},
        {"de", "", "AD03", "1.2 AD03 e E € €"},
        {"de", "", "TLDE", "0.0 TLDE dead^ ° ′ ″"},
        {"de", "", "BKSL", "2.11 BKSL # ' ’ dead˘"},
        {"de", "", "LSGT", "3.0 LSGT < > | -"},
        {"fr", "", "AD01", "1.0 AD01 a A æ Æ"},
        {"ru", "", "AC01", "2.0 AC01 ф Ф - -"},
    };
    // One object loads all the layouts in turn, so anything left over from the previous one would
    // show up as a wrong key.
    XkbKeyboards keyboards;
    for (const auto& c : cases) {
        std::string error;
        // The locale chooses the compose table, not what the keys type, so one locale serves all
        // the layouts here; the compositions below are read with the locale of their own language.
        const std::optional<Keymap> map = keyboards.Load(c.layout, c.variant, "en_US.UTF-8", error);
        ASSERT_TRUE(map) << c.layout << ": " << error;
        EXPECT_EQ(KeyText(*map, c.key), c.shown) << c.layout << "(" << c.variant << ")";
    }
    std::string error;
    const std::optional<Keymap> de = keyboards.Load("de", "", "de_DE.UTF-8", error);
    ASSERT_TRUE(de) << error;
    EXPECT_EQ(Composed(*de, U'\u00B4', U'e'), "é");
    EXPECT_EQ(Composed(*de, U'^', U'o'), "ô");
    // No character joins q and a circumflex, so the table must have no entry for this pair.
    EXPECT_EQ(Composed(*de, U'^', U'q'), "none");
    EXPECT_FALSE(de->rightToLeft);
    const std::optional<Keymap> fr = keyboards.Load("fr", "", "fr_FR.UTF-8", error);
    ASSERT_TRUE(fr) << error;
    EXPECT_EQ(Composed(*fr, U'\u00A8', U'u'), "ü");
}

TEST(XkbKeyboards, ScriptsTheCourseCannotTeachAsRowsAreMarked) {
    XkbKeyboards keyboards;
    std::string error;
    // The two marks are independent of each other. The rows with both false guard against marking
    // too much.
    const struct {
        const char *layout, *variant;
        bool rightToLeft, inputMethod;
    } cases[] = {
        {"il", "", true, false},
        {"ara", "", true, false},
        {"jp", "kana", false, true},
        {"gr", "", false, false},
        {"us", "dvorak", false, false},
        // Placeholders in the Arabic presentation forms and noncharacters: Amharic's dead keys,
        // BEPO (AFNOR)'s AltGr ones of its own compose file.
        {"et", "", false, false},
        {"fr", "bepo_afnor", false, false},
    };
    for (const auto& c : cases) {
        const std::optional<Keymap> map = keyboards.Load(c.layout, c.variant, "C", error);
        ASSERT_TRUE(map) << c.layout << ": " << error;
        EXPECT_EQ(map->rightToLeft, c.rightToLeft) << c.layout << "(" << c.variant << ")";
        EXPECT_EQ(map->inputMethod, c.inputMethod) << c.layout << "(" << c.variant << ")";
    }
    // A noncharacter is on no level: no line could hold it.
    const std::optional<Keymap> afnor = keyboards.Load("fr", "bepo_afnor", "C", error);
    ASSERT_TRUE(afnor) << error;
    // Looks at the plain levels only; the dead entries are not checked. The range U+FDD0 to U+FDEF
    // holds 32 noncharacters.
    for (const KeymapKey& key : afnor->keys) {
        for (const char32_t c : key.levels)
            EXPECT_FALSE(c >= 0xFDD0 && c <= 0xFDEF) << key.name << " holds a noncharacter";
    }
}

TEST(XkbKeyboards, AnUnknownKeyboardIsSaidAndGivesNoKeymap) {
    XkbKeyboards keyboards;
    std::string error;
    EXPECT_FALSE(keyboards.Load("no-such-layout", "", "C", error));
    EXPECT_EQ(error, "the keyboard no-such-layout is not known or does not compile");
    // The layout exists but the variant does not: the result must be no keymap, not the plain
    // German one.
    EXPECT_FALSE(keyboards.Load("de", "no-such-variant", "C", error));
}

TEST(XkbKeyboards, TheListHoldsEveryLayoutAndVariantWithItsLanguages) {
    XkbKeyboards keyboards;
    std::string error;
    const std::vector<KeyboardName> names = keyboards.List(error);
    ASSERT_EQ(error, "");
    // A lower bound, since the exact number changes with the keyboard data installed.
    EXPECT_GT(names.size(), 400u);
    // Searches by the joined id, such as "de(neo)", or "fr" when there is no variant. An id that
    // is not in the list gives an empty name, so the checks below fail on its fields and the end
    // iterator is never dereferenced.
    const auto find = [&names](const std::string& id) {
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&id](const KeyboardName& n) { return n.Id() == id; });
        return it != names.end() ? *it : KeyboardName{};
    };
    const KeyboardName neo = find("de(neo)");
    EXPECT_NE(neo.description.find("Neo"), std::string::npos) << neo.description;
    // The whole vector is compared, so an extra language would fail as well as a missing one.
    EXPECT_EQ(neo.languages, std::vector<std::string>{"deu"});
    EXPECT_FALSE(find("us(colemak)").description.empty());
    EXPECT_EQ(find("fr").languages, std::vector<std::string>{"fra"});
}

}  // namespace
