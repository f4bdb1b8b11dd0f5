/*
 * Splits markup into tags and text in one forward pass, handing over one token at a time.
 * ForEachMarkupToken finds where a piece begins and ends, and ReadTag takes a tag's inside apart
 * into a name and attributes. Text and attribute values go through DecodeCharacterReferences,
 * while CDATA is passed on as it stands. TokenizeMarkup is the same pass with its tokens kept in a
 * vector. The table of named references is the only state that outlives a call.
 */
#include "texts/Markup.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// Built on the first call and read-only afterwards. The keys are views of string literals; a key
// made from a temporary string would dangle. Case matters: "dagger" and "Dagger" are two
// characters.
const std::map<std::u16string_view, char32_t>& NamedReferences() {
    static const std::map<std::u16string_view, char32_t> names = [] {
        std::map<std::u16string_view, char32_t> m = {
            {u"amp", '&'},       {u"lt", '<'},        {u"gt", '>'},        {u"quot", '"'},
            {u"apos", '\''},     {u"ensp", 0x2002},   {u"emsp", 0x2003},   {u"thinsp", 0x2009},
            {u"zwnj", 0x200C},   {u"zwj", 0x200D},    {u"ndash", 0x2013},  {u"mdash", 0x2014},
            {u"lsquo", 0x2018},  {u"rsquo", 0x2019},  {u"sbquo", 0x201A},  {u"ldquo", 0x201C},
            {u"rdquo", 0x201D},  {u"bdquo", 0x201E},  {u"dagger", 0x2020}, {u"Dagger", 0x2021},
            {u"bull", 0x2022},   {u"hellip", 0x2026}, {u"permil", 0x2030}, {u"prime", 0x2032},
            {u"Prime", 0x2033},  {u"lsaquo", 0x2039}, {u"rsaquo", 0x203A}, {u"euro", 0x20AC},
            {u"trade", 0x2122},  {u"minus", 0x2212},  {u"OElig", 0x0152},  {u"oelig", 0x0153},
            {u"Scaron", 0x0160}, {u"scaron", 0x0161}, {u"Yuml", 0x0178},   {u"fnof", 0x0192},
            {u"circ", 0x02C6},   {u"tilde", 0x02DC},  {u"nbsp", 0xA0},
        };
        // HTML's names of U+00A1 to U+00FF, in order.
        static const char16_t* const latin1[] = {
            u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",   u"uml",
            u"copy",   u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",   u"deg",
            u"plusmn", u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot", u"cedil",
            u"sup1",   u"ordm",   u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest", u"Agrave",
            u"Aacute", u"Acirc",  u"Atilde", u"Auml",   u"Aring",  u"AElig",  u"Ccedil", u"Egrave",
            u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",   u"ETH",
            u"Ntilde", u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",  u"Oslash",
            u"Ugrave", u"Uacute", u"Ucirc",  u"Uuml",   u"Yacute", u"THORN",  u"szlig",  u"agrave",
            u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",  u"aelig",  u"ccedil", u"egrave",
            u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",   u"eth",
            u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide", u"oslash",
            u"ugrave", u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml"};
        // A name's place in the list gives its value: "iexcl" gets 0xA1, "cent" 0xA2, and so on to
        // "yuml" at 0xFF. A name added or dropped in the middle would shift those after it.
        char32_t c = 0xA1;
        for (const char16_t* name : latin1) m.emplace(name, c++);
        return m;
    }();
    return names;
}

// Writes one code point as UTF-16. Zero, surrogates and values past 0x10FFFF become U+FFFD, so a
// bad number can't break the text's encoding. Above 0xFFFF a pair is written: 0x1F600 less 0x10000
// is 0xF600, whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(char16_t(0xD800 + (c >> 10)));
        out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(char16_t(c));
    }
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

// Lower case, and the part after a namespace prefix ("dc:title" is "title").
std::u16string LocalName(std::u16string_view name) {
    const std::size_t colon = name.rfind(u':');
    if (colon != std::u16string_view::npos) name.remove_prefix(colon + 1);
    std::u16string out(name);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// A tag's inside, from after "<" or "</" up to its ">".
void ReadTag(std::u16string_view inside, MarkupToken& token) {
    std::size_t i = 0;
    while (i < inside.size() && !IsSpace(inside[i]) && inside[i] != u'/') ++i;
    token.name = LocalName(inside.substr(0, i));
    while (i < inside.size()) {
        while (i < inside.size() && (IsSpace(inside[i]) || inside[i] == u'/')) {
            // The slash counts only at the tag's end: an attribute after it clears the flag again.
            if (inside[i] == u'/') token.selfClosing = true;
            ++i;
        }
        if (i >= inside.size()) break;
        token.selfClosing = false;
        const std::size_t nameStart = i;
        while (i < inside.size() && !IsSpace(inside[i]) && inside[i] != u'=' && inside[i] != u'/')
            ++i;
        std::u16string name = LocalName(inside.substr(nameStart, i - nameStart));
        while (i < inside.size() && IsSpace(inside[i])) ++i;
        std::u16string value;
        if (i < inside.size() && inside[i] == u'=') {
            ++i;
            while (i < inside.size() && IsSpace(inside[i])) ++i;
            if (i < inside.size() && (inside[i] == u'"' || inside[i] == u'\'')) {
                const char16_t quote = inside[i++];
                // Without an end quote the value runs to the end of the tag; `i` may then pass the
                // end by one, which the loops' bounds checks allow for.
                const std::size_t end = std::min(inside.find(quote, i), inside.size());
                value = DecodeCharacterReferences(inside.substr(i, end - i));
                i = end + 1;
            } else {
                // An unquoted value ends at white space alone, so a slash belongs to it: in "<a
                // href=x/>" the value is "x/" and the tag is not self-closing.
                const std::size_t start = i;
                while (i < inside.size() && !IsSpace(inside[i])) ++i;
                value = DecodeCharacterReferences(inside.substr(start, i - start));
            }
        }
        // A stray "=" has no name before it: its value has been read past, which keeps the loop
        // moving, and is dropped here.
        if (!name.empty()) token.attributes.emplace_back(std::move(name), std::move(value));
    }
}

}  // namespace

// Ask in lower case and without a prefix, as ReadTag stores the names: "href" also finds
// "xlink:href". The first match wins. A missing attribute and one without a value both give an
// empty string.
std::u16string MarkupToken::Attribute(std::u16string_view attributeName) const {
    for (const auto& [name, value] : attributes)
        if (name == attributeName) return value;
    return {};
}

// A single pass whose output is not read again, so "&amp;lt;" gives "&lt;" and not "<".
std::u16string DecodeCharacterReferences(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find(u'&', i);
        if (amp == std::u16string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        // The longest reference is 32 units long: looking further would make a text of many
        // "&" cost its length squared.
        const std::size_t semi =
            text.substr(0, std::min(text.size(), amp + 34)).find(u';', amp + 1);
        // Set before the reference is known to be good: when it is not, "&" is written alone and
        // reading goes on right behind it. In "a & b &lt; c" the first "&" reaches to the ";" and
        // matches no name, yet the second is still found.
        i = amp + 1;
        if (semi == std::u16string_view::npos) {
            out.push_back(u'&');
            continue;
        }
        const std::u16string_view ref = text.substr(amp + 1, semi - amp - 1);
        if (ref.size() >= 2 && ref[0] == u'#') {
            const bool hex = ref[1] == u'x' || ref[1] == u'X';
            // Held at 0x110000, one past the last code point, so a long row of digits can't
            // overflow; AppendCodePoint turns that into U+FFFD.
            char32_t value = 0;
            bool ok = ref.size() > (hex ? 2u : 1u);
            for (std::size_t k = hex ? 2 : 1; ok && k < ref.size(); ++k) {
                const char16_t c = ref[k];
                int digit = -1;
                if (c >= u'0' && c <= u'9')
                    digit = c - u'0';
                else if (hex && c >= u'a' && c <= u'f')
                    digit = c - u'a' + 10;
                else if (hex && c >= u'A' && c <= u'F')
                    digit = c - u'A' + 10;
                if (digit < 0)
                    ok = false;
                else
                    value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
            }
            if (ok) {
                AppendCodePoint(out, value);
                i = semi + 1;
                continue;
            }
        } else {
            const auto& names = NamedReferences();
            const auto found = names.find(ref);
            if (found != names.end()) {
                AppendCodePoint(out, found->second);
                i = semi + 1;
                continue;
            }
        }
        out.push_back(u'&');
    }
    return out;
}

std::vector<MarkupToken> TokenizeMarkup(std::u16string_view markup) {
    std::vector<MarkupToken> tokens;
    ForEachMarkupToken(markup,
                       [&tokens](MarkupToken&& token) { tokens.push_back(std::move(token)); });
    return tokens;
}

// Text is gathered until a tag, a CDATA section or the end of the markup, not handed over piece by
// piece: "a<!-- x -->b" gives one token "ab".
void ForEachMarkupToken(std::u16string_view markup, const MarkupTaker& take) {
    std::u16string text;
    const auto flushText = [&] {
        if (text.empty()) return;
        MarkupToken token;
        token.text = DecodeCharacterReferences(text);
        take(std::move(token));
        text.clear();
    };
    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t lt = markup.find(u'<', i);
        if (lt == std::u16string_view::npos) {
            text.append(markup.substr(i));
            break;
        }
        text.append(markup.substr(i, lt - i));
        const std::u16string_view rest = markup.substr(lt);
        // Starts two past the "<", so the short comment "<!-->" ends at its own ">". Without an
        // end mark the rest of the markup is skipped.
        const auto skipTo = [&](std::u16string_view end) {
            const std::size_t at = markup.find(end, lt + 2);
            i = at == std::u16string_view::npos ? markup.size() : at + end.size();
        };
        // The order matters: "<!" would also match comments and CDATA, so those are tested first.
        if (rest.starts_with(u"<!--")) {
            skipTo(u"-->");
        } else if (rest.starts_with(u"<![CDATA[")) {
            // Nine is the length of "<![CDATA[". References are not decoded here: "&amp;" in a
            // section stays five characters.
            const std::size_t end = markup.find(u"]]>", lt + 9);
            const std::size_t stop = end == std::u16string_view::npos ? markup.size() : end;
            flushText();
            MarkupToken token;
            token.text = std::u16string(markup.substr(lt + 9, stop - lt - 9));
            take(std::move(token));
            i = end == std::u16string_view::npos ? markup.size() : end + 3;
        } else if (rest.starts_with(u"<!") || rest.starts_with(u"<?")) {
            skipTo(u">");
        } else {
            const bool closing = rest.starts_with(u"</");
            const std::size_t nameAt = lt + (closing ? 2 : 1);
            // Only an ASCII letter after "<" or "</" makes a tag. In "1 < 2" the "<" is kept as
            // text and reading goes on after it.
            const bool isTag =
                nameAt < markup.size() && ((markup[nameAt] >= u'a' && markup[nameAt] <= u'z') ||
                                           (markup[nameAt] >= u'A' && markup[nameAt] <= u'Z'));
            if (!isTag) {
                text.push_back(u'<');
                i = lt + 1;
                continue;
            }
            // The tag ends at the first ">" outside a quoted attribute value.
            std::size_t end = nameAt;
            // The quote mark now open, or 0. In <a title="x > y"> the first ">" falls inside the
            // quotes and is passed; a quote left open takes the rest of the markup into the tag.
            char16_t quote = 0;
            while (end < markup.size() && (quote != 0 || markup[end] != u'>')) {
                if (quote == 0 && (markup[end] == u'"' || markup[end] == u'\''))
                    quote = markup[end];
                else if (quote != 0 && markup[end] == quote)
                    quote = 0;
                ++end;
            }
            // The text before the tag goes first, or the tokens would change places.
            flushText();
            MarkupToken token;
            token.kind = closing ? MarkupToken::End : MarkupToken::Start;
            ReadTag(markup.substr(nameAt, std::min(end, markup.size()) - nameAt), token);
            take(std::move(token));
            i = end + 1;
        }
    }
    flushText();
}
