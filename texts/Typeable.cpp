/*
 * Turns paragraphs into exercise lines in two passes: AddParagraph builds a cleaned copy of a
 * paragraph, keeping, replacing or dropping one character at a time, and BreakIntoLines then cuts
 * that copy to the limit. MakeTypeable does this for a whole text with a cache of its own, while
 * TypeableMaker keeps cache, lines and counts between calls to Add until Take hands the result
 * over. Both remember the keyboard's answers, so one maker suits one keyboard layout.
 * ChangesMessage puts the counts into words.
 */
#include "texts/Typeable.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>
#include <utility>

#include "platform/Bytes.h"
#include "platform/Translation.h"

namespace {

// What a typographic character may be typed as, best first.
using Choices = std::array<std::u16string_view, 2>;

// Consulted once the keyboard has refused the character itself. An unused place in the array is an
// empty view, which AddParagraph skips; a character not listed gets two of them and is left out.
Choices Replacements(char32_t c) {
    switch (c) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x201B:
        case 0x2032:
        case 0x2035:
        case 0x2039:
        case 0x203A:
            return {u"'"};
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x201F:
        case 0x2033:
        case 0x2036:
        case 0x00AB:
        case 0x00BB:
            return {u"\"", u"'"};
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212:
            return {u"-"};
        case 0x2026:
            return {u"..."};
        case 0x00A0:
        case 0x2002:
        case 0x2003:
        case 0x2004:
        case 0x2005:
        case 0x2006:
        case 0x2007:
        case 0x2008:
        case 0x2009:
        case 0x200A:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return {u" "};
        case 0xFB00:
            return {u"ff"};
        case 0xFB01:
            return {u"fi"};
        case 0xFB02:
            return {u"fl"};
        case 0xFB03:
            return {u"ffi"};
        case 0xFB04:
            return {u"ffl"};
        case 0xFB05:
        case 0xFB06:
            return {u"st"};
        case 0x0152:
            return {u"OE"};
        case 0x0153:
            return {u"oe"};
        default:
            return {};
    }
}

// The keyboard's answer for each character of the Basic Multilingual Plane, asked once: a
// caller's test may walk every key cap, and a book asks it for millions of characters.
class TypeableCache {
public:
    explicit TypeableCache(const CanType& canType) : m_canType(canType) {}
    TypeableCache(const TypeableCache&) = delete;
    TypeableCache& operator=(const TypeableCache&) = delete;
    bool operator()(char32_t c) const {
        // Characters above U+FFFF have no place in the bit sets and are asked anew each time.
        if (c > 0xFFFF) return m_canType(c);
        if (!m_asked[c]) {
            m_asked[c] = true;
            m_yes[c] = m_canType(c);
        }
        return m_yes[c];
    }

private:
    // A reference, not a copy: the test must outlive the cache.
    const CanType& m_canType;
    // Two bits a character, asked and answer, so that a remembered "no" differs from "not asked
    // yet". Mutable because remembering does not change what the call gives.
    mutable std::bitset<0x10000> m_asked, m_yes;
};

// A replacement is taken whole or not at all: without an f on the keyboard, the ligature U+FB03 is
// not typed as a lone "i". A space counts as typeable without asking.
bool AllTypeable(std::u16string_view text, const TypeableCache& canType) {
    return std::ranges::all_of(text, [&](char16_t c) { return c == u' ' || canType(c); });
}

// Appends, collapsing spaces: none at the start, never two in a row.
void Append(std::u16string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
        out.push_back(c);
    }
}

// Relies on Append having left no leading or double spaces, so what follows a cut at a space
// starts with a character to type.
void BreakIntoLines(std::u16string paragraph, std::size_t limit,
                    std::vector<std::u16string>& lines) {
    while (!paragraph.empty() && paragraph.back() == u' ') paragraph.pop_back();
    std::u16string_view rest = paragraph;
    while (rest.size() > limit) {
        // The search includes the position just past a full line, so a line may fill the limit
        // exactly. With limit 5, "ab cd ef" has a space at 5: the line is "ab cd", and the rest
        // starts at 6 with "ef".
        std::size_t cut = rest.rfind(u' ', limit);
        std::size_t next = cut + 1;
        if (cut == std::u16string_view::npos || cut == 0) {
            // A word longer than a line is cut, never between the halves of a pair.
            cut = IsHighSurrogate(rest[limit - 1]) && limit > 1 ? limit - 1 : limit;
            next = cut;
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(next);
    }
    if (!rest.empty()) lines.emplace_back(rest);
}

// One paragraph's lines onto `lines`, what it changed onto `counts`.
void AddParagraph(const std::u16string& paragraph, const TypeableCache& canType, std::size_t limit,
                  std::vector<std::u16string>& lines, TypeableCounts& counts) {
    std::u16string out;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        char32_t c = paragraph[i];
        std::size_t units = 1;
        if (IsHighSurrogate(c) && i + 1 < paragraph.size() && IsLowSurrogate(paragraph[i + 1])) {
            // Joins the pair into one code point: D834 DD1E gives 0x10000 + 0xD000 + 0x11E, which
            // is U+1D11E.
            c = 0x10000 + ((c - 0xD800) << 10) + (paragraph[i + 1] - 0xDC00);
            units = 2;
        }
        // Half a pair is not put to the keyboard; it has no replacement either, so it is counted
        // as left out.
        if (c == u' ' || (!IsSurrogate(c) && canType(c))) {
            Append(out, std::u16string_view(paragraph).substr(i, units));
        } else {
            bool replaced = false;
            for (std::u16string_view replacement : Replacements(c)) {
                if (!replacement.empty() && AllTypeable(replacement, canType)) {
                    Append(out, replacement);
                    replaced = true;
                    break;
                }
            }
            // Counts characters of the source, not what is typed for them: an ellipsis that
            // becomes three full stops adds one.
            if (replaced)
                ++counts.replaced;
            else
                ++counts.leftOut;
        }
        // Steps over the second half of a pair; the loop's own increment does the rest.
        i += units - 1;
    }
    BreakIntoLines(std::move(out), limit, lines);
}

}  // namespace

// A limit of 0 gives an empty result, since no line could hold anything and the cutting would have
// no end.
TypeableText MakeTypeable(const std::vector<std::u16string>& paragraphs, const CanType& keyboard,
                          std::size_t limit) {
    TypeableText result;
    if (limit == 0) return result;
    const TypeableCache canType(keyboard);
    for (const std::u16string& paragraph : paragraphs)
        AddParagraph(paragraph, canType, limit, result.lines, result.counts);
    return result;
}

// Lets the header name the cache without showing it, while the class itself stays local to this
// file.
class TypeableMaker::Cache : public TypeableCache {
public:
    using TypeableCache::TypeableCache;
};

// The cache refers to the member m_canType, not to the parameter, which ends with the constructor.
// The member is declared before m_cache, so it is built first and destroyed last.
TypeableMaker::TypeableMaker(CanType canType, std::size_t limit)
    : m_canType(std::move(canType)), m_limit(limit), m_cache(std::make_unique<Cache>(m_canType)) {}

// Defined here because the unique_ptr needs the complete Cache to delete it.
TypeableMaker::~TypeableMaker() = default;

void TypeableMaker::Add(std::vector<std::u16string>&& paragraphs) {
    if (m_limit == 0) return;
    for (std::u16string& paragraph : paragraphs) {
        AddParagraph(paragraph, *m_cache, m_limit, m_text.lines, m_text.counts);
        // Swapping with an empty string gives the memory back at once; clear() may keep it. The
        // caller's vector keeps its size, with its strings emptied.
        std::u16string().swap(paragraph);
    }
}

TypeableText TypeableMaker::Take() {
    // The cache stays, so a next text profits from the answers already asked.
    return std::exchange(m_text, {});
}

// One and many are separate sentences, so that a translation can word each as its language needs.
// When both kinds of change occurred, they stand on two lines.
std::u16string ChangesMessage(const TypeableCounts& counts) {
    std::u16string message;
    const auto number = [](std::size_t n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    };
    if (counts.replaced == 1) {
        message = Translated(
            "OwnText", OT_TR("OwnText", "1 typographic character became one your keyboard types."));
    } else if (counts.replaced > 1) {
        message = FillIn(Translated("OwnText", OT_TR("OwnText",
                                                     "%1 typographic characters "
                                                     "became ones your keyboard types.")),
                         {number(counts.replaced)});
    }
    std::u16string leftOut;
    if (counts.leftOut == 1) {
        leftOut = Translated(
            "OwnText", OT_TR("OwnText", "1 character your keyboard cannot type was left out."));
    } else if (counts.leftOut > 1) {
        leftOut = FillIn(Translated("OwnText", OT_TR("OwnText",
                                                     "%1 characters your keyboard "
                                                     "cannot type were left out.")),
                         {number(counts.leftOut)});
    }
    if (!message.empty() && !leftOut.empty()) message += u"\n";
    return message + leftOut;
}
