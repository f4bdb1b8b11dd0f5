#include "display/TextFile.h"

#include <algorithm>
#include <cstdint>

#include "platform/Bytes.h"
#include "platform/Text.h"
#include "platform/Translation.h"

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
// so NUL bytes; but a UTF-8 file that ends in a line break has one at an odd offset or an odd
// length, so it is never taken for UTF-16 (and a CR LF anywhere puts one at an odd offset).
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

// How the bytes are read: as UTF-8 or as UTF-16 LE, and the bytes after the byte order mark.
struct Reading {
    bool utf8 = false;
    std::string_view body;
};

Reading ChooseReading(std::string_view bytes) {
    const std::string_view utf16Bom("\xFF\xFE", 2);
    const std::string_view utf8Bom("\xEF\xBB\xBF", 3);
    if (StartsWith(bytes, utf16Bom)) return {false, bytes.substr(utf16Bom.size())};
    if (StartsWith(bytes, utf8Bom)) return {true, bytes.substr(utf8Bom.size())};
    // UTF-16 holds NUL bytes as soon as there is a Latin letter or a line break, and control
    // bytes for Cyrillic or Greek. Without either, well-formed UTF-8 is still UTF-16 when it
    // reads as clean UTF-16 too: U+4E2D U+4E2D is the bytes "-N-N".
    return {!HasControlBytes(bytes) && IsValidUtf8(bytes) && !ReadsAsCleanUtf16(bytes), bytes};
}

// The splitting of SplitLines over `size` elements: at(i) is element i, which is a NUL, CR or LF
// exactly when the text's character there is one; take(begin, end) makes the line of the
// elements [begin, end).
template <typename At, typename Take>
std::vector<std::u16string> SplitBy(std::size_t size, At at, Take take) {
    std::vector<std::u16string> lines;
    std::size_t i = 0;
    // The reader's terminating zero: the text ends at the first NUL, wherever it is.
    while (i < size && at(i) != u'\0' && IsBreak(at(i))) ++i;
    while (i < size && at(i) != u'\0') {
        std::size_t end = i;
        while (end < size && at(end) != u'\0' && !IsBreak(at(end))) ++end;
        lines.push_back(take(i, end));
        i = end;
        while (i < size && IsBreak(at(i))) ++i;
    }
    return lines;
}

}  // namespace

std::u16string DecodeText(std::string_view bytes) {
    const Reading reading = ChooseReading(bytes);
    return reading.utf8 ? FromUtf8(reading.body) : Utf16FromLe(reading.body);
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    return SplitBy(
        text.size(), [&](std::size_t i) { return text[i]; },
        [&](std::size_t begin, std::size_t end) {
            return std::u16string(text.substr(begin, end - begin));
        });
}

std::vector<std::u16string> SplitFileLines(std::string_view bytes) {
    const Reading reading = ChooseReading(bytes);
    const std::string_view body = reading.body;
    if (!reading.utf8) {
        return SplitBy(
            body.size() / 2, [&](std::size_t i) { return char16_t(ReadLe16(body, 2 * i)); },
            [&](std::size_t begin, std::size_t end) {
                return Utf16FromLe(
                    body.substr(2 * begin, 2 * std::min(end - begin, kMaxLineUnits)));
            });
    }
    // NUL, CR and LF are single bytes in UTF-8 and never part of a longer sequence. The first 55
    // units come from at most 55 sequences, none longer than four bytes.
    return SplitBy(
        body.size(), [&](std::size_t i) { return char16_t(std::uint8_t(body[i])); },
        [&](std::size_t begin, std::size_t end) {
            std::u16string line =
                FromUtf8(body.substr(begin, std::min(end - begin, 4 * kMaxLineUnits)));
            if (line.size() > kMaxLineUnits) line.resize(kMaxLineUnits);
            return line;
        });
}

std::u16string CleanLine(std::u16string line) {
    if (line.size() > kMaxLineUnits) line.resize(kMaxLineUnits);
    std::replace(line.begin(), line.end(), u'\u2014', u'-');
    if (!line.empty() && line.back() == u' ') line.pop_back();
    return line;
}

std::vector<std::u16string> DecodeLines(std::string_view bytes) {
    std::vector<std::u16string> lines = SplitFileLines(bytes);
    for (auto& line : lines) line = CleanLine(std::move(line));
    return lines;
}

std::u16string ReadFailureMessage(FileReadError error) {
    switch (error) {
        case FileReadError::None:
            return {};
        case FileReadError::CannotOpen:
            return OT_TR("Message", "error reading file");
        case FileReadError::SizeTooLarge:
            return OT_TR("Message", "error get file size");
        case FileReadError::CannotAllocate:
            return OT_TR("Message", "error allocate");
        case FileReadError::ShortRead:
            return OT_TR("Message", "error reading");
    }
    return {};
}
