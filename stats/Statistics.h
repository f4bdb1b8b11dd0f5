#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "history/HistoryLog.h"
#include "history/LineHistory.h"

// What the statistics window shows, computed from the lines of the history. Every function takes
// the lines already chosen (one layout, one period), oldest first, and knows no window, store or
// clock. Each comes twice: over a HistoryLog and the indices of the lines chosen from it (the
// fast form, for a window that keeps the log and reads only new lines into it), and over
// RecordedLines as the store reads them, which gives the same figures. Intervals are summed and
// ranked as measured; the first key of a line is left out of every time, as its interval is the
// time spent reading the line (or the result screen).

// The periods to choose from. A session is one run of the trainer.
enum class Period { Session, SevenDays, ThirtyDays, All };
// The earliest end time of a line in the period; the session period has no bound of time.
std::int64_t PeriodStartUtcMs(Period period, std::int64_t nowUtcMs);

// Which lines of a log the figures take; the empty layout and a zero session mean any.
struct LineChoice {
    std::u16string layout;
    std::int64_t sinceUtcMs = INT64_MIN;  // lines that ended at or after this time
    std::int64_t session = 0;
};
// Indices into log.Lines(), oldest first.
using ChosenLines = std::vector<std::uint32_t>;
ChosenLines ChooseLines(const HistoryLog& log, const LineChoice& choice);

// Percentiles by nearest rank: of n sorted values, the one at rank ceil(p * n / 100), so the
// median of 4 values is the second.
int Percentile(std::vector<int>& values, int percent);

// The figures of one key of the keyboard (all the characters it types).
struct KeyFigures {
    int typed = 0;   // keystrokes where one of its characters was expected
    int errors = 0;  // of them wrong
    int timed = 0;   // right keystrokes other than a line's first, whose intervals are ranked
    int medianMs = 0;
    int p90Ms = 0;
    // The characters typed in its place, most often first (of equal counts the lower first),
    // at most three.
    std::vector<std::pair<char16_t, int>> typedInstead;
    double ErrorRate() const { return typed > 0 ? double(errors) / typed : 0; }
};
// One entry per group: a group is the characters of one key ("aA", "1!", " "). A character in
// several groups counts for each (a composed one for its dead key and its letter's key).
std::vector<KeyFigures> KeyFiguresFor(const HistoryLog& log, const ChosenLines& chosen,
                                      const std::vector<std::u16string>& groups);
std::vector<KeyFigures> KeyFiguresFor(const std::vector<RecordedLine>& lines,
                                      const std::vector<std::u16string>& groups);

// One point of the speed chart: the measured lines of one day, or one measured line.
struct SpeedPoint {
    std::int64_t day = 0;         // the local day, days since 1970-01-01 (or the line's day)
    std::int64_t lineNumber = 0;  // per-line points only
    int medianSpeed = 0;          // median line speed of the lines, symbols per minute
    int lines = 0;
    double errorsPer100Keys = 0;  // wrong keystrokes in 100 keystrokes of those lines
};
enum class SpeedBucket { Day, Line };
// The days since 1970-01-01 of the local date at a UTC time, from the C library's time zone.
std::int64_t LocalDay(std::int64_t utcMs);
// Points for the measured lines that have result figures, of catalogue entry `entry` or of
// every entry when it is negative, in time order.
std::vector<SpeedPoint> SpeedOverTime(const HistoryLog& log, const ChosenLines& chosen,
                                      SpeedBucket bucket, int entry,
                                      const std::function<std::int64_t(std::int64_t)>& dayOf);
std::vector<SpeedPoint> SpeedOverTime(const std::vector<RecordedLine>& lines, SpeedBucket bucket,
                                      int entry,
                                      const std::function<std::int64_t(std::int64_t)>& dayOf);

// A key with the two keys typed before it, as the correcting lines take it: the characters
// expected at the two keystrokes before it, across errors and across the end of the line before
// (when it was typed just before, in the same session).
struct ComboFigures {
    std::u16string keys;  // up to three characters, the key itself last
    int typed = 0;        // keystrokes of the key with these two before it
    int errors = 0;
    int timed = 0;
    int medianMs = 0;  // of its right keystrokes other than a line's first
    friend bool operator==(const ComboFigures&, const ComboFigures&) = default;
};
// How many timings a combination needs before its median ranks it among the slowest: with three,
// two pauses (a look at the keyboard, a sneeze) put a rare combination at the top; with five the
// median needs three of them.
inline constexpr int kRankedTimings = 5;

struct DrillList {
    // By median interval, slowest first; only combinations timed at least `minTimed` times and
    // whose key is not a space, as the correcting lines pass over spaces.
    std::vector<ComboFigures> slowest;
    // By errors, then by error rate, most first; only combinations with an error.
    std::vector<ComboFigures> mistyped;
};
// `threads`: how many may share the work; 0 lets it choose (one for a small period).
DrillList DrillCombinations(const HistoryLog& log, const ChosenLines& chosen,
                            std::size_t count = 10, int minTimed = kRankedTimings,
                            std::size_t threads = 0);
DrillList DrillCombinations(const std::vector<RecordedLine>& lines, std::size_t count = 10,
                            int minTimed = kRankedTimings);

// Every combination of the lines, in the order they were first met, with the same figures.
std::vector<ComboFigures> AllCombinations(const HistoryLog& log, const ChosenLines& chosen,
                                          std::size_t threads = 0);
std::vector<ComboFigures> AllCombinations(const std::vector<RecordedLine>& lines);
// The drill lists of combinations AllCombinations gave, for a caller that needs both.
DrillList DrillCombinations(const std::vector<ComboFigures>& all, std::size_t count = 10,
                            int minTimed = kRankedTimings);

// What the catalogue says of an entry, for the totals.
struct EntryRule {
    bool test = false;
    int requiredSpeed = 0;
};
struct EntryBest {
    int entry = 0;
    std::u16string title;
    int bestLineSpeed = 0;
    friend bool operator==(const EntryBest&, const EntryBest&) = default;
};
struct Totals {
    std::int64_t typingMs = 0;  // the intervals of every key but a line's first
    std::int64_t keys = 0;
    std::int64_t rightKeys = 0;
    int lines = 0;
    // Test entries with a measured line whose average speed passed the entry, in catalogue
    // order, each with the best line speed of its measured lines.
    std::vector<EntryBest> passedTests;
    double Accuracy() const { return keys > 0 ? double(rightKeys) / double(keys) : 0; }
};
// `rules` by catalogue index; entries outside it are no tests.
Totals TotalsOf(const HistoryLog& log, const ChosenLines& chosen,
                const std::vector<EntryRule>& rules);
Totals TotalsOf(const std::vector<RecordedLine>& lines, const std::vector<EntryRule>& rules);
