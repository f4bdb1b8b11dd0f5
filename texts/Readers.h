#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "texts/OwnText.h"

// The readers of the kinds of text that are not archives, over decoded characters. Each gives
// paragraphs of running text: white space collapsed to single spaces, none at either end, no
// empty paragraph.

// Paragraphs end at blank lines; the lines of one paragraph are joined with spaces, since a
// plain text's lines are wrapped for its width, not for ours.
std::vector<std::u16string> PlainParagraphs(std::u16string_view text);

// The text of Markdown without its markup: headings, list items and quotes are paragraphs of
// their own; emphasis, code marks, link targets and reference definitions are left out; a
// fenced code block keeps its lines, each a paragraph.
std::vector<std::u16string> MarkdownParagraphs(std::u16string_view text);

// The text of an HTML or XHTML page: block elements and <br> end paragraphs; the head, scripts,
// styles and other content that is not read aloud are left out. The title is the <title>'s.
OwnText HtmlText(std::u16string_view markup);
