/*
 * Converts paths between raw bytes and UTF-16 text so that bytes which are not UTF-8 survive the
 * round trip. Going in, a strict decoder takes one sequence at a time and a byte it rejects
 * becomes a lone low surrogate. Coming back, such units turn into single bytes again and the rest
 * is encoded as UTF-8.
 */
#include "platform/PathText.h"

#include <cstdint>

namespace {

// The code point of the well-formed UTF-8 sequence at `at` and its length; length 0 when the
// bytes there are not one (stray continuation, truncated, overlong, surrogate, beyond U+10FFFF).
std::pair<char32_t, std::size_t> DecodeOne(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(bytes[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    // `least` is the smallest code point that needs this length. It exposes overlong forms: C0 AF
    // decodes to 0x2F, below 0x80, and is rejected.
    char32_t point = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (at + length > bytes.size()) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
    return {point, length};
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::u16string PathToStoredText(std::string_view path) {
    std::u16string text;
    for (std::size_t at = 0; at < path.size();) {
        const auto [point, length] = DecodeOne(path, at);
        if (length == 0) {
            // Only this one byte is escaped and decoding resumes at the next. The byte is at least
            // 0x80, since ASCII always decodes, so FF becomes 0xDCFF.
            text += char16_t(0xDC00 + std::uint8_t(path[at]));
            ++at;
            continue;
        }
        if (point < 0x10000) {
            text += char16_t(point);
        } else {
            // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
            text += char16_t(0xD800 + ((point - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
        at += length;
    }
    return text;
}

std::string PathFromStoredText(std::u16string_view text) {
    std::string path;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        // Pairs must be tested before escapes, because a pair's second unit can also lie in 0xDC80
        // to 0xDCFF: D83D DC80 is U+1F480, not an escaped byte 80.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            AppendUtf8(path, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            path += char(unit - 0xDC00);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(path, 0xFFFD);
        } else {
            AppendUtf8(path, unit);
        }
    }
    return path;
}
