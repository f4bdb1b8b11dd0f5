/*
 * Classifies single characters, maps them between cases and converts text between UTF-8 and code
 * points, using fixed ranges and no tables or state. The case mapping carries the most weight: a
 * letter is upper or lower according to whether mapping it changes it, so a change in a mapping
 * also changes that classification. The word tests apply the character tests to a whole text, and
 * splitting relies on the space test alone.
 */
#include "courseware/Chars.h"

#include <algorithm>

namespace courseware {
namespace {

bool In(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// Blocks where capitals and small letters alternate, the capital first.
bool EvenUpperBlock(char32_t c) {
    // The gaps are deliberate: 0x130 and 0x131 break the even and odd pairing, so both mappings
    // handle them on their own.
    return In(c, 0x0100, 0x012F) || In(c, 0x0132, 0x0137) || In(c, 0x014A, 0x0177) ||
           In(c, 0x01DE, 0x01EF) || In(c, 0x01F8, 0x021F) || In(c, 0x0222, 0x0233) ||
           In(c, 0x0460, 0x0481) || In(c, 0x048A, 0x04BF) || In(c, 0x04D0, 0x052F) ||
           In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF);
}

// Blocks where the capital comes second.
bool OddUpperBlock(char32_t c) {
    return In(c, 0x0139, 0x0148) || In(c, 0x0179, 0x017E) || In(c, 0x01CD, 0x01DC) ||
           In(c, 0x04C1, 0x04CE);
}

}  // namespace

// A character without a small form comes back unchanged, which IsUpper relies on. In the
// alternating blocks parity decides: 0x100 is even and gives 0x101, while 0x101 stays.
char32_t ToLower(char32_t c) {
    if (In(c, U'A', U'Z')) return c + 32;
    if (In(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    // One way only: ToUpper turns i into plain I, so a round trip does not restore this letter.
    if (c == 0x130) return U'i';
    if (EvenUpperBlock(c)) return c % 2 == 0 ? c + 1 : c;
    if (OddUpperBlock(c)) return c % 2 == 1 ? c + 1 : c;
    if (c == 0x386) return 0x3AC;
    if (In(c, 0x388, 0x38A)) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (In(c, 0x38E, 0x38F)) return c + 63;
    if (In(c, 0x391, 0x3AB) && c != 0x3A2) return c + 32;
    if (In(c, 0x400, 0x40F)) return c + 80;
    if (In(c, 0x410, 0x42F)) return c + 32;
    if (In(c, 0x531, 0x556)) return c + 48;
    return c;
}

char32_t ToUpper(char32_t c) {
    // Zero differs from the letter itself, so IsLower still accepts ß; callers must test for 0
    // before using the result.
    if (c == 0xDF) return 0;
    if (In(c, U'a', U'z')) return c - 32;
    if (In(c, 0xE0, 0xFE) && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I';
    if (EvenUpperBlock(c)) return c % 2 == 1 ? c - 1 : c;
    if (OddUpperBlock(c)) return c % 2 == 0 ? c - 1 : c;
    if (c == 0x3AC) return 0x386;
    if (In(c, 0x3AD, 0x3AF)) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (In(c, 0x3CD, 0x3CE)) return c - 63;
    // Final sigma shares its capital with the ordinary sigma. It must come before the range below,
    // where subtracting 32 would give 0x3A2, a code without a letter.
    if (c == 0x3C2) return 0x3A3;
    if (In(c, 0x3B1, 0x3CB)) return c - 32;
    if (In(c, 0x450, 0x45F)) return c - 80;
    if (In(c, 0x430, 0x44F)) return c - 32;
    if (In(c, 0x561, 0x586)) return c - 48;
    return c;
}

bool IsLetter(char32_t c) {
    if (In(c, U'a', U'z') || In(c, U'A', U'Z')) return true;
    if (c < 0xAA) return false;
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    if (In(c, 0xC0, 0x24F)) return c != 0xD7 && c != 0xF7;
    if (In(c, 0x250, 0x2AF)) return true;
    if (In(c, 0x386, 0x3FF)) return c != 0x387 && c != 0x3F6;
    if (In(c, 0x400, 0x52F)) return !In(c, 0x482, 0x489);
    if (In(c, 0x531, 0x556) || In(c, 0x561, 0x587)) return true;
    if (In(c, 0x5D0, 0x5EA) || In(c, 0x620, 0x64A) || In(c, 0x671, 0x6D3)) return true;
    if (In(c, 0x10A0, 0x10FF) || In(c, 0x1E00, 0x1FFF)) return true;
    return false;
}

bool IsUpper(char32_t c) {
    return IsLetter(c) && ToLower(c) != c;
}

bool IsLower(char32_t c) {
    // The three listed letters have no capital in ToUpper, so they are named here. Letters of
    // scripts without case are neither upper nor lower.
    return IsLetter(c) && (ToUpper(c) != c || c == 0xB5 || c == 0xAA || c == 0xBA);
}

bool IsDigit(char32_t c) {
    return In(c, U'0', U'9') || c == 0xB2 || c == 0xB3 || c == 0xB9 || In(c, 0x660, 0x669) ||
           In(c, 0x6F0, 0x6F9);
}

bool IsLetterOrDigit(char32_t c) {
    // The fractions ¼, ½ and ¾ count too, so a text holding one is not signs only.
    return IsLetter(c) || IsDigit(c) || In(c, 0xBC, 0xBE);
}

bool IsSpace(char32_t c) {
    return c == U' ' || In(c, 0x09, 0x0D) || In(c, 0x1C, 0x1F) || c == 0x85 || c == 0xA0 ||
           c == 0x2028 || c == 0x2029;
}

bool IsWord(const Text& text) {
    // The empty text is refused here, since all_of would accept it; OnlySigns does accept it.
    return !text.empty() && std::all_of(text.begin(), text.end(), IsLetter);
}

bool OnlySigns(const Text& text) {
    return std::none_of(text.begin(), text.end(), IsLetterOrDigit);
}

Text FromUtf8(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07u;
        }
        // Checked before any following byte is read, so a sequence cut off at the end of the input
        // is never read past it.
        bool good = length > 0 && i + length <= bytes.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            good = (next & 0xC0u) == 0x80u;
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9, é.
            c = (c << 6) | (next & 0x3Fu);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table gives the least value each length may carry, so overlong forms fail: E0 80 80
        // yields 0, below 0x800. Surrogates and values above 0x10FFFF fail as well.
        if (good && (c < least[length] || c > 0x10FFFF || In(c, 0xD800, 0xDFFF))) good = false;
        if (good) {
            out.push_back(c);
            i += length;
        } else {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken one survives: E2
            // 82 41 gives two U+FFFD and then A.
            ++i;
        }
    }
    return out;
}

std::string ToUtf8(const Text& text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // For example 0x20AC becomes E2 82 AC: the top four bits, then six and six.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::vector<Text> SplitWords(const Text& text) {
    std::vector<Text> out;
    Text word;
    for (const char32_t c : text) {
        if (IsSpace(c)) {
            // A run of spaces adds nothing, so no word in the result is empty and callers may read
            // its first character.
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

}  // namespace courseware
