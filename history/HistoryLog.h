#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "history/LineHistory.h"

// A keystroke in 8 bytes, as the history file packs it: the interval in the low 31 bits of
// `word`, whose top bit marks a wrong key. Trivial, so that arrays of it copy as bytes.
struct LoggedKey {
    static constexpr std::uint32_t kWrongBit = 0x80000000u;
    char16_t expected;
    char16_t typed;
    std::uint32_t word;

    int IntervalMs() const { return int(word & ~kWrongBit); }
    bool Correct() const { return (word & kWrongBit) == 0; }
    // A negative interval (a clock set back) is kept as 0, one past 31 bits at the most.
    static LoggedKey Of(const TypedKey& key);
    TypedKey Typed() const { return {expected, typed, IntervalMs(), Correct()}; }
};
static_assert(sizeof(LoggedKey) == 8 && std::is_trivial_v<LoggedKey>);

// A line of the log without its text: what the statistics read of it.
struct LoggedLine {
    std::int64_t number = 0;
    std::int64_t session = 0;
    std::int64_t endedUtcMs = 0;
    std::uint32_t firstKey = 0;  // into the log's keys
    std::uint32_t keyCount = 0;
    int entry = 0;
    std::uint16_t layout = 0;  // into the log's names
    std::uint16_t title = 0;
    LineMode mode = LineMode::Sequential;
    std::optional<LineResultFigures> result;
};

// The history held for the statistics: the lines in time order with every keystroke in one array
// beside them, the layouts and titles each kept once, and no line texts (bench-history's log_MiB
// gives what a year of daily practice takes). New lines are only ever added at the end,
// so a reader can bring it up to date with the lines numbered after LastNumber().
class HistoryLog {
public:
    const std::vector<LoggedLine>& Lines() const { return m_lines; }
    std::span<const LoggedKey> KeysOf(const LoggedLine& line) const {
        return {m_keys.data() + line.firstKey, line.keyCount};
    }
    std::size_t KeyCount() const { return m_keys.size(); }
    // A layout's or title's text by its index in a line.
    const std::u16string& Name(std::uint16_t index) const { return m_names[index]; }
    // The index of a name already in the log, or none.
    std::optional<std::uint16_t> FindName(const std::u16string& name) const;
    std::int64_t LastNumber() const { return m_lines.empty() ? 0 : m_lines.back().number; }

    // Adds a line after the others; its keys follow the keys already there. The log holds
    // 65,536 distinct layouts and titles; a line past that is not added (false).
    bool Add(const RecordedLine& r);
    // The index of a layout or title for a line's fields, added when new; none when full.
    std::optional<std::uint16_t> NameIndex(const std::u16string& name);
    // Adds a line whose `layout` and `title` are name indices; its key fields are set here.
    bool Add(LoggedLine line, std::span<const LoggedKey> keys);
    void Reserve(std::size_t lines, std::size_t keys);
    // Adds the lines of `later` after these, whose numbers must follow on; false when the names
    // would not fit (no line is added then).
    bool Append(const HistoryLog& later);
    // The line as the store gives it, without its text.
    RecordedLine Expand(const LoggedLine& line) const;
    void Clear();
    // The memory this log takes, in bytes.
    std::size_t MemoryBytes() const;

    static HistoryLog Of(const std::vector<RecordedLine>& lines);

private:
    std::vector<LoggedLine> m_lines;
    std::vector<LoggedKey> m_keys;
    std::vector<std::u16string> m_names;
    std::map<std::u16string, std::uint16_t> m_nameIndex;
};
