#include "display/TextFile.h"

#include <algorithm>
#include <cstdint>

#include "platform/Bytes.h"
#include "platform/Text.h"

namespace {

constexpr std::size_t kMaxLineUnits = 55;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && bytes.substr(0, prefix.size()) == prefix;
}

bool HasControlBytes(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char b) {
        return static_cast<unsigned char>(b) < 0x20 && b != '\t' && b != '\r' && b != '\n';
    });
}

// Whether bytes without NUL (so without control units) read as clean UTF-16 LE: whole units,
// surrogates in pairs, and no tab, CR or LF byte as the high byte of a unit. Such a unit is a
// character of the Indic blocks U+09xx, U+0Axx or U+0Dxx, whose text has spaces and breaks, and
// so NUL bytes; but a UTF-8 file of several lines nearly always has a break at an odd offset
// (a CR LF always has one).
bool ReadsAsCleanUtf16(std::string_view bytes) {
    if (bytes.size() % 2 != 0) return false;
    bool highPending = false;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto high = std::uint8_t(bytes[i + 1]);
        if (high == '\t' || high == '\r' || high == '\n') return false;
        const char16_t c = char16_t(std::uint8_t(bytes[i]) | (high << 8));
        if (IsLowSurrogate(c) != highPending) return false;
        highPending = IsHighSurrogate(c);
    }
    return !highPending;
}

bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

std::u16string DecodeText(std::string_view bytes) {
    const std::string_view utf16Bom("\xFF\xFE", 2);
    const std::string_view utf8Bom("\xEF\xBB\xBF", 3);
    if (!StartsWith(bytes, utf16Bom)) {
        if (StartsWith(bytes, utf8Bom)) return FromUtf8(bytes.substr(utf8Bom.size()));
        // UTF-16 holds NUL bytes as soon as there is a Latin letter or a line break, and control
        // bytes for Cyrillic or Greek. Without either, well-formed UTF-8 is still UTF-16 when it
        // reads as clean UTF-16 too: U+4E2D U+4E2D is the bytes "-N-N".
        if (!HasControlBytes(bytes) && IsValidUtf8(bytes) && !ReadsAsCleanUtf16(bytes)) {
            return FromUtf8(bytes);
        }
    }
    return Utf16FromLe(bytes.substr(StartsWith(bytes, utf16Bom) ? 2 : 0));
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    // The reader's terminating zero: the text ends at the first NUL, wherever it is.
    while (p != end && *p != u'\0' && IsBreak(*p)) ++p;
    while (p != end && *p != u'\0') {
        const char16_t* lineEnd = p;
        while (lineEnd != end && *lineEnd != u'\0' && !IsBreak(*lineEnd)) ++lineEnd;
        lines.emplace_back(p, lineEnd);
        p = lineEnd;
        while (p != end && IsBreak(*p)) ++p;
    }
    return lines;
}

std::u16string CleanLine(std::u16string line) {
    if (line.size() > kMaxLineUnits) line.resize(kMaxLineUnits);
    std::replace(line.begin(), line.end(), u'\u2014', u'-');
    if (!line.empty() && line.back() == u' ') line.pop_back();
    return line;
}

std::vector<std::u16string> DecodeLines(std::string_view bytes) {
    std::vector<std::u16string> lines = SplitLines(DecodeText(bytes));
    for (auto& line : lines) line = CleanLine(std::move(line));
    return lines;
}

std::u16string ReadFailureMessage(FileReadError error) {
    switch (error) {
        case FileReadError::None:
            return {};
        case FileReadError::CannotOpen:
            return u"error reading file";
        case FileReadError::SizeTooLarge:
            return u"error get file size";
        case FileReadError::CannotAllocate:
            return u"error allocate";
        case FileReadError::ShortRead:
            return u"error reading";
    }
    return {};
}
