#pragma once

// The byte forms the stored values and the text files use: little-endian 32-bit integers and
// UTF-16 LE text, and the surrogate rules of UTF-16.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

constexpr bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The index of the first unit that is half a surrogate pair without its other half, or npos.
constexpr std::size_t FindUnpairedSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsSurrogate(text[i])) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// The 16-bit value whose little-endian bytes start at bytes[at]; two bytes must be there.
inline std::uint16_t ReadLe16(std::string_view bytes, std::size_t at = 0) {
    return std::uint16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8));
}

// The 32-bit value whose little-endian bytes start at bytes[at]; four bytes must be there.
inline std::uint32_t ReadLe32(std::string_view bytes, std::size_t at = 0) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return v;
}

inline void AppendLe32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

inline std::string Le32Bytes(std::uint32_t value) {
    std::string bytes;
    AppendLe32(bytes, value);
    return bytes;
}

// UTF-16 LE bytes as units; an odd last byte is ignored.
inline std::u16string Utf16FromLe(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * 2);
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = char16_t(ReadLe16(bytes, 2 * i));
    }
    return text;
}

inline std::string Utf16ToLe(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(2 * text.size());
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}
