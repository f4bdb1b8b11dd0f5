#include "tools/orvanta-history/HistoryCsv.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Text.h"

namespace {

constexpr const char* kRowEnd = "\r\n";

void Row(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += ',';
        first = false;
        out += CsvField(field);
    }
    out += kRowEnd;
}

std::string Unit(char16_t c) {
    return ToUtf8(std::u16string_view(&c, 1));
}

// Code points: a pair of surrogates is one character.
std::size_t Characters(const std::u16string& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ++n;
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
    }
    return n;
}

}  // namespace

std::string CsvField(std::string_view utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string LinesCsv(const std::vector<RecordedLine>& lines) {
    std::string out;
    Row(out, {"ended_utc", "layout", "entry", "title", "mode", "text", "chars", "errors", "time_ms",
              "line_speed", "average_speed"});
    for (const RecordedLine& r : lines) {
        const FinishedLine& line = r.line;
        long long errors = 0, time = 0;
        for (std::size_t i = 0; i < line.keys.size(); ++i) {
            if (!line.keys[i].correct) ++errors;
            if (i > 0) time += line.keys[i].intervalMs;
        }
        const std::string speed = line.result ? std::to_string(line.result->lineSpeed) : "";
        const std::string average = line.result ? std::to_string(line.result->averageSpeed) : "";
        Row(out, {FormatUtc(line.endedUtcMs), ToUtf8(line.layout), std::to_string(line.entry),
                  ToUtf8(line.title), LineModeName(line.mode), ToUtf8(line.text),
                  std::to_string(Characters(line.text)), std::to_string(errors),
                  std::to_string(time), speed, average});
    }
    return out;
}

std::string KeysCsv(const std::vector<RecordedLine>& lines) {
    std::string out;
    Row(out, {"ended_utc", "layout", "entry", "line_no", "position", "expected", "typed",
              "interval_ms", "correct"});
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const FinishedLine& line = lines[n].line;
        const std::string ended = FormatUtc(line.endedUtcMs);
        const std::string layout = ToUtf8(line.layout);
        const std::string entry = std::to_string(line.entry);
        const std::string number = std::to_string(n + 1);
        std::size_t position = 1;
        for (const TypedKey& key : line.keys) {
            Row(out, {ended, layout, entry, number, std::to_string(position), Unit(key.expected),
                      Unit(key.typed), std::to_string(key.intervalMs), key.correct ? "1" : "0"});
            if (key.correct) ++position;
        }
    }
    return out;
}

bool WriteFileWhole(const std::string& file, const std::string& text) {
    const std::string temp = file + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code renamed, removed;
    std::filesystem::rename(temp, file, renamed);
    if (renamed) std::filesystem::remove(temp, removed);
    return !renamed;
}
