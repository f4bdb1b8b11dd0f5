#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The pieces of HTML, XHTML and the XML of a book's package, read leniently: a tag with its
// attributes, or the text between tags with its character references resolved. It builds no
// tree and checks no nesting, so a damaged page still gives its text; comments, declarations
// and processing instructions are passed over.

struct MarkupToken {
    enum Kind { Text, Start, End } kind = Text;
    std::u16string name;  // of a tag: in lower case, without a namespace prefix
    std::vector<std::pair<std::u16string, std::u16string>> attributes;  // names as `name`
    bool selfClosing = false;
    std::u16string text;  // of a Text token
    std::u16string Attribute(std::u16string_view attributeName) const;
};

std::vector<MarkupToken> TokenizeMarkup(std::u16string_view markup);

// The same, each token handed over as it is read and gone after the call: a page holds many
// times more tokens than text.
using MarkupTaker = std::function<void(MarkupToken&& token)>;
void ForEachMarkupToken(std::u16string_view markup, const MarkupTaker& take);

// "&amp;", "&#8220;", "&#x201C;" and the named references of HTML's Latin-1 and typographic
// sets; an unknown reference stays as it is written.
std::u16string DecodeCharacterReferences(std::u16string_view text);
