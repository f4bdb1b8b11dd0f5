#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters of a text file whose encoding nobody declared: a byte order mark of UTF-8 or
// UTF-16 (either order) says it; without one, UTF-16 is recognised by its zero bytes, valid UTF-8
// is UTF-8, and anything else is Latin-1. Line breaks come out as they were; CR LF stays two.

enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Latin1 };

struct DecodedText {
    std::u16string text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Nothing for bytes that are not text at all: NUL or other control bytes in what would be 8-bit
// text, or units of UTF-16 that are controls or unpaired surrogates.
std::optional<DecodedText> DecodeOwnTextBytes(std::string_view bytes);
