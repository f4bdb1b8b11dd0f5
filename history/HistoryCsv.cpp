/*
 * Turns recorded lines into CSV text, with one row for a typed line or one for a keystroke. Both
 * kinds walk the keys through ForEachKeystroke, which joins surrogate halves, so a keystroke means
 * the same in both. Free text passes through CsvField, and keys are named by KeyName first. The
 * row functions append to the caller's string, which can be written out and cleared between lines;
 * the rows of the two files match up only if both get the same line number.
 */
#include "history/HistoryCsv.h"

#include <cstdio>

#include "platform/Text.h"

namespace {

constexpr std::string_view kRowEnd = "\r\n";

bool IsHigh(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// Needs a high and a low surrogate, in that order. D83D and DE00 give 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600.
char32_t Pair(char16_t high, char16_t low) {
    return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

std::string Utf8(char32_t c) {
    std::u16string units;
    if (c >= 0x10000) {
        units += char16_t(0xD800 + ((c - 0x10000) >> 10));
        units += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        units += char16_t(c);
    }
    return ToUtf8(units);
}

// A keystroke as the files count it: one character typed, which is two of the line's keys for a
// character outside the Basic Multilingual Plane.
struct Keystroke {
    char32_t expected = 0;
    char32_t typed = 0;
    long long intervalMs = 0;
    bool correct = true;
    std::size_t position = 0;
};

// Calls `each` with the keystrokes of `line` in order. The expected character is read from the
// text where the keys point into it, so that both halves of a pair are one character.
template <typename Each>
void ForEachKeystroke(const FinishedLine& line, Each&& each) {
    const std::u16string& text = line.text;
    const std::vector<TypedKey>& keys = line.keys;
    std::size_t unit = 0;    // the unit of the text the next key is expected at
    std::size_t before = 0;  // characters that begin before `unit`
    const auto midPair = [&](std::size_t u) {
        return u > 0 && u < text.size() && IsLow(text[u]) && IsHigh(text[u - 1]);
    };
    for (std::size_t i = 0; i < keys.size();) {
        // Halves are joined by what was typed, whether right or wrong; a high half with no low one
        // after it stays a keystroke of its own.
        const std::size_t span =
            IsHigh(keys[i].typed) && i + 1 < keys.size() && IsLow(keys[i + 1].typed) ? 2 : 1;
        Keystroke k;
        k.typed = span == 2 ? Pair(keys[i].typed, keys[i + 1].typed) : char32_t(keys[i].typed);
        k.expected = keys[i].expected;
        // The high half is already typed and the low one still due, so the character is rebuilt
        // from the unit before. Where the text differs from the key's own expected unit, that unit
        // is kept.
        if (midPair(unit) && text[unit] == keys[i].expected) {
            k.expected = Pair(text[unit - 1], text[unit]);
        } else if (unit + 1 < text.size() && text[unit] == keys[i].expected && IsHigh(text[unit]) &&
                   IsLow(text[unit + 1])) {
            k.expected = Pair(text[unit], text[unit + 1]);
        }
        // Taken before the loop below moves on. In "a", U+1F600, "b" the middle character has
        // position 2: `before` is 1 at its high half and already 2 between the halves.
        k.position = midPair(unit) ? before : before + 1;
        for (std::size_t j = i; j < i + span; ++j) {
            k.intervalMs += keys[j].intervalMs;
            // A wrong key adds its time but moves neither counter, so the next try gets the same
            // position.
            if (!keys[j].correct) {
                k.correct = false;
                continue;
            }
            if (!midPair(unit)) ++before;
            ++unit;
        }
        each(k);
        i += span;
    }
}

void Append(std::string& out, std::string_view field) {
    out += CsvField(field);
}

}  // namespace

// The text =1,2 becomes "'=1,2" with the apostrophe inside the quotes, as part of the value. A
// quote in the text sets `quoted`, so quotes are doubled only within a quoted field.
std::string CsvField(std::string_view utf8) {
    const bool guarded =
        !utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos;
    const bool quoted = utf8.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!guarded && !quoted) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() + 4);
    if (quoted) out += '"';
    if (guarded) out += '\'';
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    if (quoted) out += '"';
    return out;
}

std::string KeyName(char32_t c) {
    switch (c) {
        case U'\b':
            return "Backspace";
        case U'\t':
            return "Tab";
        case U'\r':
        case U'\n':
            return "Enter";
        case 0x1B:
            return "Esc";
        default:
            break;
    }
    // Half a pair has no valid UTF-8 form, so it is spelled out, as U+D83D. The buffer has room
    // for "U+", eight hex digits and the closing zero.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || IsHigh(c) || IsLow(c)) {
        char name[12];
        std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
        return name;
    }
    return Utf8(c);
}

std::string KeyCell(char32_t c) {
    return CsvField(KeyName(c));
}

std::string LinesCsvHeader() {
    return "line_no,session,ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,"
           "line_speed,average_speed" +
           std::string(kRowEnd);
}

void AppendLineRow(std::string& out, const RecordedLine& r, std::int64_t lineNo) {
    const FinishedLine& line = r.line;
    long long errors = 0, time = 0;
    bool first = true;
    ForEachKeystroke(line, [&](const Keystroke& k) {
        if (!k.correct) ++errors;
        // Intervals of 900, 200 and 150 give 350. A first character that came as two keys is left
        // out with both its intervals.
        if (!first) time += k.intervalMs;
        first = false;
    });
    std::size_t chars = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i)
        if (!(i > 0 && IsLow(line.text[i]) && IsHigh(line.text[i - 1]))) ++chars;
    out += std::to_string(lineNo);
    out += ',';
    out += FormatUtc(r.session);
    out += ',';
    out += FormatUtc(line.endedUtcMs);
    out += ',';
    Append(out, ToUtf8(line.layout));
    out += ',';
    out += std::to_string(line.entry);
    out += ',';
    Append(out, ToUtf8(line.title));
    out += ',';
    out += LineModeName(line.mode);
    out += ',';
    Append(out, ToUtf8(line.text));
    out += ',' + std::to_string(chars) + ',' + std::to_string(errors) + ',' + std::to_string(time) +
           ',';
    // The comma before `line_speed` is already written; the one added without a result parts two
    // empty fields, so the row keeps its 13 columns.
    if (line.result)
        out += std::to_string(line.result->lineSpeed) + ',' +
               std::to_string(line.result->averageSpeed);
    else
        out += ',';
    out += kRowEnd;
}

std::string KeysCsvHeader() {
    return "ended_utc,layout,entry,line_no,position,expected,typed,interval_ms,correct" +
           std::string(kRowEnd);
}

void AppendKeyRows(std::string& out, const RecordedLine& r, std::int64_t lineNo) {
    const FinishedLine& line = r.line;
    std::string front = FormatUtc(line.endedUtcMs) + ',';
    front += CsvField(ToUtf8(line.layout));
    front += ',' + std::to_string(line.entry) + ',' + std::to_string(lineNo) + ',';
    ForEachKeystroke(line, [&](const Keystroke& k) {
        out += front;
        out += std::to_string(k.position);
        out += ',';
        out += KeyCell(k.expected);
        out += ',';
        out += KeyCell(k.typed);
        out += ',';
        out += std::to_string(k.intervalMs);
        out += k.correct ? ",1" : ",0";
        out += kRowEnd;
    });
}

std::string LinesCsv(const std::vector<RecordedLine>& lines) {
    std::string out = LinesCsvHeader();
    for (std::size_t n = 0; n < lines.size(); ++n)
        AppendLineRow(out, lines[n], std::int64_t(n + 1));
    return out;
}

std::string KeysCsv(const std::vector<RecordedLine>& lines) {
    std::string out = KeysCsvHeader();
    // Numbers from 1 exactly as LinesCsv does, so `line_no` joins the two files when both get the
    // same vector.
    for (std::size_t n = 0; n < lines.size(); ++n)
        AppendKeyRows(out, lines[n], std::int64_t(n + 1));
    return out;
}
