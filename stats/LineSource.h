/*
 * Lets a statistic's template read lines and keys by position whatever stores them. RecordedSource
 * indexes a vector directly, while LogSource first maps the position through a list of chosen
 * indices. The Correct and IntervalMs overloads do the same for the two key types, so a template
 * calls one name for both. Both sources only refer to their containers, which must outlive them,
 * and positions are not checked against Size.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/HistoryLog.h"
#include "history/LineHistory.h"

// The lines a figure is taken from, by position: RecordedLines as the store reads them, or the
// lines chosen from a HistoryLog. Each statistic is written once over either, so that neither
// form is converted into the other.
class RecordedSource {
public:
    explicit RecordedSource(const std::vector<RecordedLine>& lines) : m_lines(lines) {}
    std::size_t Size() const { return m_lines.size(); }
    std::int64_t Number(std::size_t i) const { return m_lines[i].number; }
    std::int64_t Session(std::size_t i) const { return m_lines[i].session; }
    std::int64_t EndedUtcMs(std::size_t i) const { return m_lines[i].line.endedUtcMs; }
    int Entry(std::size_t i) const { return m_lines[i].line.entry; }
    LineMode Mode(std::size_t i) const { return m_lines[i].line.mode; }
    const std::optional<LineResultFigures>& Result(std::size_t i) const {
        return m_lines[i].line.result;
    }
    const std::u16string& Title(std::size_t i) const { return m_lines[i].line.title; }
    std::size_t KeyCount(std::size_t i) const { return m_lines[i].line.keys.size(); }
    // A view into the line's own vector, valid only as long as that vector is neither changed nor
    // destroyed.
    std::span<const TypedKey> Keys(std::size_t i) const { return m_lines[i].line.keys; }

private:
    const std::vector<RecordedLine>& m_lines;
};

class LogSource {
public:
    LogSource(const HistoryLog& log, const std::vector<std::uint32_t>& chosen)
        : m_log(log), m_chosen(chosen) {}
    std::size_t Size() const { return m_chosen.size(); }
    std::int64_t Number(std::size_t i) const { return Line(i).number; }
    std::int64_t Session(std::size_t i) const { return Line(i).session; }
    std::int64_t EndedUtcMs(std::size_t i) const { return Line(i).endedUtcMs; }
    int Entry(std::size_t i) const { return Line(i).entry; }
    LineMode Mode(std::size_t i) const { return Line(i).mode; }
    const std::optional<LineResultFigures>& Result(std::size_t i) const { return Line(i).result; }
    // The logged line holds a handle for its title, which the log turns into the text.
    const std::u16string& Title(std::size_t i) const { return m_log.Name(Line(i).title); }
    // Read from the line itself, without fetching its keys.
    std::size_t KeyCount(std::size_t i) const { return Line(i).keyCount; }
    std::span<const LoggedKey> Keys(std::size_t i) const { return m_log.KeysOf(Line(i)); }

private:
    const LoggedLine& Line(std::size_t i) const { return m_log.Lines()[m_chosen[i]]; }
    const HistoryLog& m_log;
    const std::vector<std::uint32_t>& m_chosen;
};

// The same questions of either kind of key.
inline bool Correct(const TypedKey& key) {
    return key.correct;
}
inline bool Correct(const LoggedKey& key) {
    return key.Correct();
}
// The interval comes back as stored, negative values included; a caller that cannot use those has
// to clamp them.
inline int IntervalMs(const TypedKey& key) {
    return key.intervalMs;
}
inline int IntervalMs(const LoggedKey& key) {
    return key.IntervalMs();
}
