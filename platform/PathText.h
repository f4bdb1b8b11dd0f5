#pragma once

#include <string>
#include <string_view>

// A file system path is the bytes the system gave; the hive keeps text. To store a path and get
// the same bytes back, bytes that form UTF-8 are stored as the characters they spell, and every
// other byte b as the lone code unit 0xDC00 + b (0xDC80 to 0xDCFF), which no UTF-8 text gives.
// So a path that is UTF-8, nearly every path, is stored as plain text.
std::u16string PathToStoredText(std::string_view path);
// The bytes again. A lone surrogate of any other value, which only a hand-edited value holds,
// becomes the bytes of U+FFFD.
std::string PathFromStoredText(std::u16string_view text);
