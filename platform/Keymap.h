#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// A keyboard as the desktop describes it, in terms the course needs: which characters each key
// types at each level, which levels are dead keys, and what a dead key makes of the character
// after it. Nothing here names the system that read it.

// A keyboard the desktop knows: a layout and, where it is one, its variant.
struct KeyboardName {
    std::string layout;                  // "de"
    std::string variant;                 // "neo"; empty for the layout itself
    std::string description;             // "German (Neo 2)"
    std::string brief;                   // "de"
    std::vector<std::string> languages;  // ISO 639-3 codes: "deu"
    // "de(neo)", or "de" without a variant.
    std::string Id() const { return variant.empty() ? layout : layout + "(" + variant + ")"; }
};

// The four levels a learner reaches: plain, Shift, AltGr, Shift with AltGr.
constexpr int kKeyLevels = 4;

struct KeymapKey {
    std::string name;  // the key's place on a pc105 keyboard: "AE01", "AD01", "AC01", "LSGT"
    int row = 0;       // 0 the number row, 1 the top row, 2 the home row, 3 the bottom row
    int column = 0;    // from the left, in its row
    // What each level types: a character, or 0 for nothing. A dead key's level types nothing by
    // itself and holds the spacing form of its accent in `dead` instead.
    std::array<char32_t, kKeyLevels> levels{};
    std::array<char32_t, kKeyLevels> dead{};
};

// A dead key followed by one character, and what they make together.
struct Composition {
    char32_t dead = 0;  // the spacing form of the dead key's accent: '^', U+00B4, U+00A8
    char32_t base = 0;
    char32_t result = 0;
};

struct Keymap {
    KeyboardName name;
    std::vector<KeymapKey> keys;  // by row, then column
    std::vector<Composition> compositions;
    // Whether the keyboard is written right to left, or is meant for an input method (kana,
    // hangul, pinyin): the course cannot teach those as rows of characters.
    bool rightToLeft = false;
    bool inputMethod = false;
};

// Where keyboards come from. Reading is done only when asked: nothing is read at start-up.
class KeyboardSource {
public:
    virtual ~KeyboardSource() = default;
    // Every layout and variant, in the order the desktop lists them; empty with `error` set
    // when there is no list (the keyboard descriptions are not installed).
    virtual std::vector<KeyboardName> List(std::string& error) = 0;
    // The keymap of one keyboard, its compositions taken for `locale` ("de_DE.UTF-8"); nothing
    // with `error` set for an unknown keyboard or one that does not compile.
    virtual std::optional<Keymap> Load(const std::string& layout, const std::string& variant,
                                       const std::string& locale, std::string& error) = 0;
};
