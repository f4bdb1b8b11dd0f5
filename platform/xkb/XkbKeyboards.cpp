/*
 * Lists the keyboards xkb-data describes and compiles one of them into a Keymap. List walks the
 * registry and fills in missing languages. Load compiles a layout, keeps the keys that PlaceOf can
 * place, and sorts each level into a dead key or a character. The keysyms gathered on the way are
 * then fed in pairs to the locale's compose table, which gives the compositions. The finished keys
 * decide the right-to-left and input-method flags.
 */
#include "platform/xkb/XkbKeyboards.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>
#include <xkbcommon/xkbregistry.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Two deleters are needed because the registry's unref function returns a pointer while those of
// libxkbcommon return nothing, and the function's type is part of the template.
template <typename T, T* (*Free)(T*)>
struct Unref {
    void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
struct Release {
    void operator()(T* p) const { Free(p); }
};
using Registry = std::unique_ptr<rxkb_context, Unref<rxkb_context, rxkb_context_unref>>;
using Context = std::unique_ptr<xkb_context, Release<xkb_context, xkb_context_unref>>;
using KeymapPtr = std::unique_ptr<xkb_keymap, Release<xkb_keymap, xkb_keymap_unref>>;
using ComposeTable =
    std::unique_ptr<xkb_compose_table, Release<xkb_compose_table, xkb_compose_table_unref>>;
using ComposeState =
    std::unique_ptr<xkb_compose_state, Release<xkb_compose_state, xkb_compose_state_unref>>;

// The registry gives null for an absent field, such as the variant of a main layout, and a
// std::string cannot be built from null.
std::string Text(const char* s) {
    return s != nullptr ? s : "";
}

// The spacing form of each dead key's accent, by which the course names the dead key.
char32_t SpacingAccent(xkb_keysym_t sym) {
    // A keysym outside this table gives 0, by which Load tells that a level is no dead key. A dead
    // key added here is thus at once shown on its key and tried in compositions.
    static const std::map<xkb_keysym_t, char32_t> accents{
        {XKB_KEY_dead_grave, U'`'},
        {XKB_KEY_dead_acute, U'\u00B4'},
        {XKB_KEY_dead_circumflex, U'^'},
        {XKB_KEY_dead_tilde, U'~'},
        {XKB_KEY_dead_macron, U'\u00AF'},
        {XKB_KEY_dead_breve, U'\u02D8'},
        {XKB_KEY_dead_abovedot, U'\u02D9'},
        {XKB_KEY_dead_diaeresis, U'\u00A8'},
        {XKB_KEY_dead_abovering, U'\u02DA'},
        {XKB_KEY_dead_doubleacute, U'\u02DD'},
        {XKB_KEY_dead_caron, U'\u02C7'},
        {XKB_KEY_dead_cedilla, U'\u00B8'},
        {XKB_KEY_dead_ogonek, U'\u02DB'},
        {XKB_KEY_dead_iota, U'\u037A'},
        {XKB_KEY_dead_stroke, U'/'},
        {XKB_KEY_dead_belowdot, U'.'},
        // The hook above has no spacing form; the modifier letter drawn like it (Vietnamese).
        {XKB_KEY_dead_hook, U'\u02C0'},
    };
    const auto it = accents.find(sym);
    return it != accents.end() ? it->second : 0;
}

// Where each key of a pc105 keyboard sits: its row and the column it is given in that row.
struct Place {
    int row, column;
};
// Keys without a place, such as the function keys, the space bar and the keypad, give nothing, and
// Load skips them.
std::optional<Place> PlaceOf(const std::string& name) {
    static const std::map<std::string, Place> places = [] {
        // The three keys outside the numbered series. TLDE and LSGT take column 0, which is why
        // the series in their rows start at column 1; BKSL follows AD12, which ends at column 11.
        std::map<std::string, Place> m{{"TLDE", {0, 0}}, {"LSGT", {3, 0}}, {"BKSL", {1, 12}}};
        const auto row = [&m](const char* prefix, int r, int count, int first) {
            for (int i = 1; i <= count; ++i) {
                // XKB names these keys with two letters and two digits: for "AD" and i = 12 the
                // name is "AD12", placed in row 1 at column 0 + 12 - 1 = 11.
                char name[5] = {prefix[0], prefix[1], char('0' + i / 10), char('0' + i % 10), 0};
                m[name] = {r, first + i - 1};
            }
        };
        row("AE", 0, 12, 1);
        row("AD", 1, 12, 0);
        row("AC", 2, 11, 0);
        row("AB", 3, 10, 1);
        return m;
    }();
    const auto it = places.find(name);
    if (it == places.end()) return std::nullopt;
    return it->second;
}

// Decodes UTF-8 that holds exactly one character, and gives 0 for empty text or for more than one.
// The bytes C3 A9 have one extra byte: C3 & 1F is 3, shifted by six bits C0, and with the low bits
// of A9, 29, this makes U+00E9.
char32_t FirstCharacter(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const auto b = static_cast<unsigned char>(utf8[0]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra && i < static_cast<int>(utf8.size()); ++i)
        c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    // A longer string means the sequence made several characters, which a single char32_t cannot
    // hold.
    return utf8.size() == static_cast<std::size_t>(extra) + 1 ? c : 0;
}

// The letters of Hebrew, Arabic, Syriac, Thaana and N'Ko, without Shift. Only the unshifted
// level counts, and not the presentation forms: French BEPO (AFNOR) keeps placeholders among
// those on its AltGr level and Amharic among its letters, and neither is written right to left.
bool IsRightToLeft(char32_t c) {
    return c >= 0x0590 && c <= 0x08FF;
}

// A noncharacter (U+FDD0 to U+FDEF, U+xxFFFE, U+xxFFFF) on a key is a layout's placeholder for a
// dead key of its own compose file, which no line can hold.
bool IsNoncharacter(char32_t c) {
    // The second test looks at the low 16 bits without the last one, so it catches the final two
    // code points of every plane, U+1FFFE as well as U+FFFE.
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Kana, Hangul letters and syllables, the main block of Chinese characters, and Bopomofo.
bool IsInputMethodScript(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3100 && c <= 0x312F);
}

}  // namespace

std::vector<KeyboardName> XkbKeyboards::List(std::string& error) {
    Registry registry(rxkb_context_new(RXKB_CONTEXT_NO_FLAGS));
    if (!registry || !rxkb_context_parse_default_ruleset(registry.get())) {
        error = "the keyboard descriptions (xkb-data) cannot be read";
        return {};
    }
    std::vector<KeyboardName> names;
    // The languages of the main layouts by layout name. They are applied in a second pass, so a
    // variant may come before its layout in the list; where the layout has none either, the
    // languages stay empty.
    std::map<std::string, std::vector<std::string>> layoutLanguages;
    for (rxkb_layout* l = rxkb_layout_first(registry.get()); l != nullptr;
         l = rxkb_layout_next(l)) {
        KeyboardName name{Text(rxkb_layout_get_name(l)),
                          Text(rxkb_layout_get_variant(l)),
                          Text(rxkb_layout_get_description(l)),
                          Text(rxkb_layout_get_brief(l)),
                          {}};
        for (rxkb_iso639_code* c = rxkb_layout_get_iso639_first(l); c != nullptr;
             c = rxkb_iso639_code_next(c))
            name.languages.push_back(Text(rxkb_iso639_code_get_code(c)));
        if (name.variant.empty()) layoutLanguages[name.layout] = name.languages;
        names.push_back(std::move(name));
    }
    // A variant without languages of its own is for the languages of its layout.
    for (KeyboardName& name : names)
        if (name.languages.empty()) name.languages = layoutLanguages[name.layout];
    if (names.empty()) error = "the keyboard descriptions (xkb-data) list no keyboard";
    return names;
}

std::optional<Keymap> XkbKeyboards::Load(const std::string& layout, const std::string& variant,
                                         const std::string& locale, std::string& error) {
    Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context) {
        error = "the keyboard descriptions (xkb-data) cannot be read";
        return std::nullopt;
    }
    // Lesser messages of the library are kept out of its log; a keymap that does not compile is
    // reported through `error` below.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), ""};
    KeymapPtr keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        error = "the keyboard " + layout + (variant.empty() ? "" : "(" + variant + ")") +
                " is not known or does not compile";
        return std::nullopt;
    }
    Keymap result;
    result.name.layout = layout;
    result.name.variant = variant;
    // Sets, because the same keysym can sit on several keys or levels and each pair needs
    // composing just once.
    std::set<xkb_keysym_t> deadKeys, baseKeys;
    std::map<char32_t, xkb_keysym_t> keysymOf;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.get());
         code <= xkb_keymap_max_keycode(keymap.get()); ++code) {
        const char* keyName = xkb_keymap_key_get_name(keymap.get(), code);
        // The range of keycodes may have gaps, and a code without a key has no name.
        if (keyName == nullptr) continue;
        const std::optional<Place> place = PlaceOf(keyName);
        if (!place) continue;
        KeymapKey key{keyName, place->row, place->column, {}, {}};
        bool any = false;
        // Only the first group is read, as the names above ask for a single layout. A key may have
        // more levels than a KeymapKey can hold, hence the second bound in the loop.
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap.get(), code, 0);
        for (xkb_level_index_t level = 0; level < levels && level < kKeyLevels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            // A level with no keysym, or with several at once, stays 0 in both arrays.
            if (xkb_keymap_key_get_syms_by_level(keymap.get(), code, 0, level, &syms) != 1)
                continue;
            // A level is stored either as a dead key or as a character. The accent is tried first;
            // what remains must be a printable character, so Tab, Return and keysyms without a
            // character are passed over.
            if (const char32_t accent = SpacingAccent(syms[0]); accent != 0) {
                key.dead[level] = accent;
                deadKeys.insert(syms[0]);
                any = true;
            } else if (const char32_t c = xkb_keysym_to_utf32(syms[0]);
                       c >= 0x20 && c != 0x7F && !IsNoncharacter(c)) {
                key.levels[level] = c;
                keysymOf.emplace(c, syms[0]);
                baseKeys.insert(syms[0]);
                any = true;
            }
        }
        // A key that gives nothing on its levels is left out, so the ISO test below finds LSGT
        // only where the layout uses it.
        if (any) result.keys.push_back(key);
    }
    // The key left of Enter is the home row's last on a keyboard with the extra key left of the
    // bottom row (ISO), and the top row's last otherwise.
    const bool iso = std::any_of(result.keys.begin(), result.keys.end(),
                                 [](const KeymapKey& k) { return k.name == "LSGT"; });
    for (KeymapKey& key : result.keys)
        if (key.name == "BKSL" && iso) key.row = 2, key.column = 11;
    std::sort(result.keys.begin(), result.keys.end(), [](const KeymapKey& a, const KeymapKey& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // The space bar has no place in PlaceOf and so was not met in the loop, yet a dead key
    // followed by Space is a common way to type the accent itself.
    baseKeys.insert(XKB_KEY_space);
    keysymOf.emplace(U' ', XKB_KEY_space);

    // A locale without a compose table is no failure: the keymap is returned without compositions.
    ComposeTable table(xkb_compose_table_new_from_locale(context.get(), locale.c_str(),
                                                         XKB_COMPOSE_COMPILE_NO_FLAGS));
    if (table) {
        ComposeState state(xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS));
        for (xkb_keysym_t dead : deadKeys) {
            for (xkb_keysym_t base : baseKeys) {
                // Each pair starts afresh, or keys fed for the previous pair would count as part
                // of this sequence.
                xkb_compose_state_reset(state.get());
                xkb_compose_state_feed(state.get(), dead);
                xkb_compose_state_feed(state.get(), base);
                // Only a sequence complete after two keys counts; one that wants a third key is
                // still composing and is skipped. With dead_acute and e the entry becomes U+00B4,
                // U+0065, U+00E9.
                if (xkb_compose_state_get_status(state.get()) != XKB_COMPOSE_COMPOSED) continue;
                char utf8[16];
                const int n = xkb_compose_state_get_utf8(state.get(), utf8, sizeof utf8);
                const char32_t made = n > 0 ? FirstCharacter(std::string(utf8, n)) : 0;
                if (made != 0)
                    result.compositions.push_back(
                        {SpacingAccent(dead), xkb_keysym_to_utf32(base), made});
            }
        }
    }
    for (const KeymapKey& key : result.keys) {
        // One letter on one key is enough for either flag, but direction looks at the unshifted
        // level alone while the input method looks at all of them.
        result.rightToLeft = result.rightToLeft || IsRightToLeft(key.levels[0]);
        for (char32_t c : key.levels)
            result.inputMethod = result.inputMethod || IsInputMethodScript(c);
    }
    return result;
}
