#pragma once

#include <string>
#include <string_view>

// Conversions between the program's UTF-16 text and the UTF-8 of file names and the terminal.
// Invalid sequences become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
