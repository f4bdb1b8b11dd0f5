#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "history/HistoryLog.h"
#include "history/LineHistory.h"
#include "stats/Statistics.h"

// The weak spots of a period of the history and the drill that practises them: which three-key
// combinations and which keys cost the learner most time, lines of words that hold them, and how
// each drilled one fared week by week. Like the other figures, it takes the lines already chosen
// (one layout, one period) and knows no window, store or clock.

// A combination or key as the drill ranks it.
struct WeakSpot {
    std::u16string keys;  // three keys, or one
    int typed = 0;
    int errors = 0;
    int timed = 0;
    int medianMs = 0;
    // The time the spot cost over the period, in milliseconds: each timed keystroke's median
    // beyond the period's median of every key, and each error at kWeakSpotErrorMs. A spot slow by
    // little but typed often outranks one slow by much but rarely met.
    std::int64_t score = 0;
    friend bool operator==(const WeakSpot&, const WeakSpot&) = default;
};
// What a wrong key costs: the beep, the look at what went wrong and the right key again.
inline constexpr int kWeakSpotErrorMs = 1000;
// How often a spot must have been typed in the period before it ranks: fewer keystrokes say
// more about the moment than about the learner.
inline constexpr int kWeakSpotSamples = 10;

struct WeakSpots {
    int medianMs = 0;  // of every timed keystroke of the period
    // Most costly first, only those that cost time; combinations of three keys within a word
    // (none is a space), keys other than a space.
    std::vector<WeakSpot> combinations;
    std::vector<WeakSpot> keys;
    bool Empty() const { return combinations.empty() && keys.empty(); }
};
WeakSpots RankWeakSpots(const HistoryLog& log, const ChosenLines& chosen,
                        std::size_t combinations = 6, std::size_t keys = 4,
                        int minTyped = kWeakSpotSamples);
WeakSpots RankWeakSpots(const std::vector<RecordedLine>& lines, std::size_t combinations = 6,
                        std::size_t keys = 4, int minTyped = kWeakSpotSamples);
// The same, with the combinations AllCombinations gave for these lines.
WeakSpots RankWeakSpots(const HistoryLog& log, const ChosenLines& chosen,
                        const std::vector<ComboFigures>& all, std::size_t combinations = 6,
                        std::size_t keys = 4, int minTyped = kWeakSpotSamples);

// The distinct words of some lines (split at spaces), in the order they first appear.
std::vector<std::u16string> WordsOf(const std::vector<std::u16string>& lines);

// One line of the drill: the spot, then words that hold it, each after the spot again
// ("ing thing ing string ing"), at most `maxLength` units. The spot is always the line's first
// word, which is how the history tells which spot a weak-spot line drilled.
struct DrillLine {
    std::u16string spot;
    std::u16string text;
    friend bool operator==(const DrillLine&, const DrillLine&) = default;
};
// A line per spot, combinations first, each in rank order. Of the words that hold a spot the line
// takes some spread over the list, so that the lines of a long word list are not all its first
// words; a spot no word holds is repeated on its own.
std::vector<DrillLine> WeakSpotLines(const WeakSpots& spots,
                                     const std::vector<std::u16string>& words,
                                     std::size_t maxLength);

// A spot's figures in one line's keystrokes, as the result of a drill line shows them.
struct SpotFigures {
    int typed = 0;
    int errors = 0;
    int timed = 0;
    int medianMs = 0;
};
SpotFigures SpotIn(std::span<const TypedKey> keys, const std::u16string& spot);

// The spots the weak-spot lines of the lines drilled (each line's first word), in the order
// first drilled.
std::vector<std::u16string> DrilledSpots(const HistoryLog& log, const ChosenLines& chosen);
std::vector<std::u16string> DrilledSpots(const std::vector<RecordedLine>& lines);

// A spot's figures in one week of every line typed (drilled or not).
struct SpotWeek {
    std::int64_t week = 0;  // local weeks from Monday, counted from the week of 1970-01-01
    SpotFigures figures;
    double ErrorRate() const {
        return figures.typed > 0 ? double(figures.errors) / figures.typed : 0;
    }
};
struct SpotHistory {
    std::u16string spot;
    std::vector<SpotWeek> weeks;  // weeks it was typed in, oldest first
};
// The week of a local day (days since 1970-01-01, which was a Thursday).
std::int64_t WeekOfDay(std::int64_t day);
std::vector<SpotHistory> SpotWeeks(const HistoryLog& log, const ChosenLines& chosen,
                                   const std::vector<std::u16string>& spots,
                                   const std::function<std::int64_t(std::int64_t)>& dayOf);
std::vector<SpotHistory> SpotWeeks(const std::vector<RecordedLine>& lines,
                                   const std::vector<std::u16string>& spots,
                                   const std::function<std::int64_t(std::int64_t)>& dayOf);
