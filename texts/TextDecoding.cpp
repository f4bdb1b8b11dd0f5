#include "texts/TextDecoding.h"

#include <array>
#include <cstdint>

#include "platform/Bytes.h"
#include "platform/Text.h"

namespace {

bool IsTextControl(char32_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f') || c == 0x7F;
}

// UTF-16 units from bytes in either order; nothing when a unit is a control or half a pair.
std::optional<std::u16string> Utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = std::uint8_t(bytes[i]);
        const auto b = std::uint8_t(bytes[i + 1]);
        const char16_t unit = bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
        if (IsTextControl(unit) || unit == 0xFFFE || unit == 0xFFFF) return std::nullopt;
        text.push_back(unit);
    }
    if (FindUnpairedSurrogate(text) != std::u16string::npos) return std::nullopt;
    return text;
}

std::size_t LowUnits(std::u16string_view text) {
    std::size_t n = 0;
    for (char16_t c : text) n += c < 0x100 ? 1 : 0;
    return n;
}

// Text called Latin-1 is nearly always Windows-1252, whose 0x80 to 0x9F are the typographic
// quotes and dashes a learner's text is full of; the five it leaves undefined stay unknown.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

std::optional<DecodedText> DecodeOwnTextBytes(std::string_view bytes) {
    const auto starts = [&](std::string_view prefix) { return bytes.starts_with(prefix); };
    if (starts("\xEF\xBB\xBF")) {
        const std::string_view rest = bytes.substr(3);
        for (char c : rest)
            if (IsTextControl(char32_t(std::uint8_t(c)))) return std::nullopt;
        return DecodedText{FromUtf8(rest), TextEncoding::Utf8};
    }
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        const bool big = starts("\xFE\xFF");
        auto units = Utf16Units(bytes.substr(2), big);
        if (!units) return std::nullopt;
        return DecodedText{std::move(*units), big ? TextEncoding::Utf16Be : TextEncoding::Utf16Le};
    }
    if (bytes.find('\0') != std::string_view::npos) {
        if (bytes.size() % 2 != 0) return std::nullopt;
        auto le = Utf16Units(bytes, false);
        auto be = Utf16Units(bytes, true);
        // Both orders can read as text; spaces, digits and line breaks are in the first 256
        // characters in every script, so the true order has more units there.
        if (le && (!be || LowUnits(*le) >= LowUnits(*be)))
            return DecodedText{std::move(*le), TextEncoding::Utf16Le};
        if (be) return DecodedText{std::move(*be), TextEncoding::Utf16Be};
        return std::nullopt;
    }
    for (char c : bytes)
        if (IsTextControl(char32_t(std::uint8_t(c)))) return std::nullopt;
    if (IsValidUtf8(bytes)) return DecodedText{FromUtf8(bytes), TextEncoding::Utf8};
    std::u16string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = std::uint8_t(c);
        text.push_back(b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : char16_t(b));
    }
    return DecodedText{std::move(text), TextEncoding::Latin1};
}
