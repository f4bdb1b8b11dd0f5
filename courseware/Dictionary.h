#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "courseware/Chars.h"

// The words of a dictionary the desktop has installed, over its bytes: a hunspell dictionary
// (a .dic with the encoding its .aff names) or a word list of /usr/share/dict. Only words a
// course can use are kept: letters, with an apostrophe or hyphen inside. Shorter words come
// first, as the generator prefers the front of its list and short words are the common ones.
namespace courseware {

// The encoding a hunspell .aff names on its "SET" line; "ISO8859-1" when it names none.
std::string HunspellEncoding(std::string_view aff);

// The words of a .dic: its first line is a count, then one word a line with "/FLAGS" and
// morphological fields after it. Legacy encodings (ISO8859-*, KOI8-R, microsoft-cp1251, ...)
// are decoded through iconv; one iconv does not know gives no words, and a word whose bytes
// are not text in the encoding is left out.
std::vector<Text> ReadHunspellWords(std::string_view dic, const std::string& encoding);

// One word a line, UTF-8.
std::vector<Text> ReadWordListFile(std::string_view bytes);

}  // namespace courseware
