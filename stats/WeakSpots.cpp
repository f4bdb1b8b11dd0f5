/*
 * Finds the keys and three-character combinations that cost the most time, builds practice lines
 * from them and follows a spot's figures by week. Rank scores candidates against the median
 * interval of all the lines given to it, and WeakSpotLines turns its lists into texts that begin
 * with the spot. DrilledOf relies on that beginning to read the spots back from lines typed in the
 * WeakSpots mode. WeeksOf and SpotIn match spots with the same sliding window and count them in a
 * Tally.
 */
#include "stats/WeakSpots.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "stats/IntervalRanks.h"
#include "stats/LineSource.h"

namespace {

// The expected units of the last three keystrokes, as the combinations are counted: across
// errors, and across the end of the line before when this one runs on from it.
struct Window {
    std::u16string keys;
    void Push(char16_t c) {
        if (keys.size() == 3) keys.erase(keys.begin());
        keys.push_back(c);
    }
    // Compares from the back, so a window of "the" ends both "he" and "e". The size test keeps the
    // comparison inside the window. An empty spot would match everything, so callers rule it out
    // first.
    bool Ends(const std::u16string& spot) const {
        return keys.size() >= spot.size() && std::equal(spot.rbegin(), spot.rend(), keys.rbegin());
    }
};

// The previous position must hold the directly preceding line of the same session. A line left out
// by the choice makes a gap in the numbers, so the window is not carried across it.
template <typename Source>
bool RunsOn(const Source& lines, std::size_t i) {
    return i > 0 && lines.Session(i - 1) == lines.Session(i) &&
           lines.Number(i - 1) + 1 == lines.Number(i);
}

struct Tally {
    int typed = 0;
    int errors = 0;
    std::vector<int> intervals;
    // Not const, because Percentile reorders the intervals; the figures come out the same if asked
    // for again.
    SpotFigures Figures() {
        SpotFigures f;
        f.typed = typed;
        f.errors = errors;
        f.timed = int(intervals.size());
        f.medianMs = Percentile(intervals, 50);
        return f;
    }
};

// A line's first key counts as typed and possibly as an error, but its interval is left out.
template <typename Key>
void Count(Tally& tally, const Key& key, std::size_t position) {
    ++tally.typed;
    if (!Correct(key))
        ++tally.errors;
    else if (position > 0)
        tally.intervals.push_back(IntervalMs(key));
}

// An estimate of the milliseconds lost. Ten timings with a median of 250 against 200 overall give
// 500, and each error adds kWeakSpotErrorMs. Below kRankedTimings timings only errors count, and a
// spot faster than the median gives 0 instead of offsetting its errors.
std::int64_t Cost(const WeakSpot& s, int medianMs) {
    const std::int64_t slower =
        s.timed >= kRankedTimings ? std::max(0, s.medianMs - medianMs) * std::int64_t(s.timed) : 0;
    return slower + std::int64_t(s.errors) * kWeakSpotErrorMs;
}

void Cut(std::vector<WeakSpot>& list, std::size_t count) {
    const std::size_t n = std::min(count, list.size());
    // Only the first n places are put in order, as the rest is dropped. Equal scores are ordered
    // by the characters, so the outcome does not depend on the order of input.
    std::partial_sort(list.begin(), list.begin() + std::ptrdiff_t(n), list.end(),
                      [](const WeakSpot& a, const WeakSpot& b) {
                          if (a.score != b.score) return a.score > b.score;
                          return a.keys < b.keys;
                      });
    list.resize(n);
}

template <typename Source>
WeakSpots Rank(const Source& lines, const std::vector<ComboFigures>& combos,
               std::size_t combinations, std::size_t keys, int minTyped) {
    // The keys in one pass: the period's median of every key, and each key's own figures.
    IntervalRanks all;
    // Maps a character to its place in `tallies`, -1 until it is first met. `chars` grows together
    // with `tallies`, so the same index gives the character back.
    std::vector<int> slot(0x10000, -1);
    std::vector<char16_t> chars;
    std::vector<Tally> tallies;
    for (std::size_t l = 0; l < lines.Size(); ++l) {
        const auto line = lines.Keys(l);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto& key = line[i];
            // Stands before the space test, so spaces take part in the overall median though they
            // are never a spot.
            if (Correct(key) && i > 0) all.Add(IntervalMs(key));
            if (key.expected == u' ') continue;
            // The reference stays valid while `tallies` grows, as it points into `slot`, whose
            // size is fixed.
            int& s = slot[key.expected];
            if (s < 0) {
                s = int(tallies.size());
                tallies.emplace_back();
                chars.push_back(key.expected);
            }
            Count(tallies[std::size_t(s)], key, i);
        }
    }
    WeakSpots spots;
    spots.medianMs = all.Percentile(50);
    // Needs spots.medianMs to be set already. A spot with a score of 0, neither slower than the
    // median nor mistyped, is not listed however often it was typed.
    const auto keep = [&](std::vector<WeakSpot>& list, WeakSpot s) {
        if (s.typed < minTyped) return;
        s.score = Cost(s, spots.medianMs);
        if (s.score > 0) list.push_back(std::move(s));
    };
    for (const ComboFigures& c : combos) {
        // Shorter combinations come from keystrokes with fewer than two before them; those and the
        // ones across a space are passed over.
        if (c.keys.size() != 3 || c.keys.find(u' ') != std::u16string::npos) continue;
        keep(spots.combinations, {c.keys, c.typed, c.errors, c.timed, c.medianMs, 0});
    }
    for (std::size_t k = 0; k < tallies.size(); ++k) {
        const SpotFigures f = tallies[k].Figures();
        // The final 0 is the score, which `keep` fills in.
        keep(spots.keys, {std::u16string(1, chars[k]), f.typed, f.errors, f.timed, f.medianMs, 0});
    }
    Cut(spots.combinations, combinations);
    Cut(spots.keys, keys);
    return spots;
}

// The text a line asked for: the expected unit of each right keystroke, as every wrong one is
// followed by the right one before the line goes on.
template <typename Keys>
std::u16string TextOf(const Keys& keys) {
    // If "ab" was asked for and a, x, b were typed, the x is skipped and the text is "ab".
    std::u16string text;
    for (const auto& key : keys)
        if (Correct(key)) text.push_back(key.expected);
    return text;
}

template <typename Source>
std::vector<std::u16string> DrilledOf(const Source& lines) {
    std::vector<std::u16string> spots;
    for (std::size_t l = 0; l < lines.Size(); ++l) {
        if (lines.Mode(l) != LineMode::WeakSpots) continue;
        const std::u16string text = TextOf(lines.Keys(l));
        // For "the then the" this is "the". Without a space, find gives npos and substr takes the
        // whole text.
        const std::u16string spot = text.substr(0, text.find(u' '));
        if (!spot.empty() && std::find(spots.begin(), spots.end(), spot) == spots.end())
            spots.push_back(spot);
    }
    return spots;
}

template <typename Source>
std::vector<SpotHistory> WeeksOf(const Source& lines, const std::vector<std::u16string>& spots,
                                 const std::function<std::int64_t(std::int64_t)>& dayOf) {
    // Only a keystroke whose unit ends a spot is looked at further.
    std::vector<bool> ending(0x10000, false);
    for (const std::u16string& s : spots)
        if (!s.empty()) ending[s.back()] = true;
    // Ordered by spot and then by week, so the loop at the end appends each spot's weeks in
    // ascending order. Weeks without a matching keystroke have no entry.
    std::map<std::pair<std::size_t, std::int64_t>, Tally> tallies;
    Window window;
    for (std::size_t l = 0; l < lines.Size(); ++l) {
        // Has to come before the line's first push, or a spot could match across two unrelated
        // lines.
        if (!RunsOn(lines, l)) window.keys.clear();
        // The whole line belongs to the week in which it ended.
        const std::int64_t week = WeekOfDay(dayOf(lines.EndedUtcMs(l)));
        const auto keys = lines.Keys(l);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto& key = keys[i];
            // Every unit is pushed before the filter below, since the window also needs the
            // characters that end no spot.
            window.Push(key.expected);
            if (!ending[key.expected]) continue;
            // One keystroke can count for several spots, as the e of "the" does for "the" and
            // "he".
            for (std::size_t s = 0; s < spots.size(); ++s)
                if (!spots[s].empty() && window.Ends(spots[s])) Count(tallies[{s, week}], key, i);
        }
    }
    std::vector<SpotHistory> histories(spots.size());
    // Each spot gets its history at its own index, even one that was never typed.
    for (std::size_t s = 0; s < spots.size(); ++s) histories[s].spot = spots[s];
    for (auto& [at, tally] : tallies)
        histories[at.first].weeks.push_back({at.second, tally.Figures()});
    return histories;
}

}  // namespace

WeakSpots RankWeakSpots(const HistoryLog& log, const ChosenLines& chosen, std::size_t combinations,
                        std::size_t keys, int minTyped) {
    return Rank(LogSource(log, chosen), AllCombinations(log, chosen), combinations, keys, minTyped);
}

// Takes combinations already computed, which saves counting them again. They must come from the
// same chosen lines, as they are scored against the median of those.
WeakSpots RankWeakSpots(const HistoryLog& log, const ChosenLines& chosen,
                        const std::vector<ComboFigures>& all, std::size_t combinations,
                        std::size_t keys, int minTyped) {
    return Rank(LogSource(log, chosen), all, combinations, keys, minTyped);
}

WeakSpots RankWeakSpots(const std::vector<RecordedLine>& lines, std::size_t combinations,
                        std::size_t keys, int minTyped) {
    return Rank(RecordedSource(lines), AllCombinations(lines), combinations, keys, minTyped);
}

std::vector<std::u16string> WordsOf(const std::vector<std::u16string>& lines) {
    std::vector<std::u16string> words;
    std::unordered_map<std::u16string, bool> seen;
    for (const std::u16string& line : lines) {
        std::size_t at = 0;
        while (at < line.size()) {
            // At the last word find gives npos, which min turns into the line's end. Repeated
            // spaces make `end` equal to `at` and add no word.
            const std::size_t end = std::min(line.find(u' ', at), line.size());
            if (end > at) {
                std::u16string word = line.substr(at, end - at);
                // The map keeps its own copy, so the word can be moved afterwards. Words stay in
                // the order they were first met, across all lines.
                if (seen.emplace(word, true).second) words.push_back(std::move(word));
            }
            at = end + 1;
        }
    }
    return words;
}

std::vector<DrillLine> WeakSpotLines(const WeakSpots& spots,
                                     const std::vector<std::u16string>& words,
                                     std::size_t maxLength) {
    std::vector<DrillLine> lines;
    const auto add = [&](const std::u16string& spot) {
        if (spot.empty() || spot.size() > maxLength) return;
        // Points into `words`, which is not changed here, so no word is copied.
        std::vector<const std::u16string*> holding;
        for (const std::u16string& w : words)
            if (w != spot && w.find(spot) != std::u16string::npos) holding.push_back(&w);
        DrillLine line{spot, spot};
        // Candidates spread over the list: its first, and then at equal steps through it.
        constexpr std::size_t kTried = 12;
        const std::size_t tried = std::min(kTried, holding.size());
        for (std::size_t t = 0; t < tried; ++t) {
            // With 30 words and 12 tries the places are 0, 2, 5, 7, 10 and so on. With no words
            // the loop does not run, so there is no division by zero.
            const std::u16string& w = *holding[t * holding.size() / tried];
            // The 2 stands for the two spaces added below. A word that is too long is passed over,
            // as a later, shorter one may still fit.
            if (line.text.size() + w.size() + spot.size() + 2 > maxLength) continue;
            line.text += u' ' + w + u' ' + spot;
        }
        // No word was added, so the spot itself is repeated: "th" with a limit of 8 becomes "th th
        // th".
        if (line.text == spot)
            while (line.text.size() + spot.size() + 1 <= maxLength) line.text += u' ' + spot;
        lines.push_back(std::move(line));
    };
    for (const WeakSpot& s : spots.combinations) add(s.keys);
    for (const WeakSpot& s : spots.keys) add(s.keys);
    return lines;
}

SpotFigures SpotIn(std::span<const TypedKey> keys, const std::u16string& spot) {
    Tally tally;
    // Starts empty, so a spot of n characters can match from the nth keystroke on, and nothing is
    // carried over from an earlier line.
    Window window;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        window.Push(keys[i].expected);
        if (!spot.empty() && window.Ends(spot)) Count(tally, keys[i], i);
    }
    return tally.Figures();
}

std::vector<std::u16string> DrilledSpots(const HistoryLog& log, const ChosenLines& chosen) {
    return DrilledOf(LogSource(log, chosen));
}

std::vector<std::u16string> DrilledSpots(const std::vector<RecordedLine>& lines) {
    return DrilledOf(RecordedSource(lines));
}

std::int64_t WeekOfDay(std::int64_t day) {
    // Day 0 was a Thursday: its week began on the Monday three days before.
    const std::int64_t shifted = day + 3;
    // Rounds down where plain division would round toward zero: day -3 gives week 0, day -4 gives
    // -((1 + 6) / 7) = -1, and day 4 gives 1.
    return shifted >= 0 ? shifted / 7 : -((-shifted + 6) / 7);
}

std::vector<SpotHistory> SpotWeeks(const HistoryLog& log, const ChosenLines& chosen,
                                   const std::vector<std::u16string>& spots,
                                   const std::function<std::int64_t(std::int64_t)>& dayOf) {
    return WeeksOf(LogSource(log, chosen), spots, dayOf);
}

std::vector<SpotHistory> SpotWeeks(const std::vector<RecordedLine>& lines,
                                   const std::vector<std::u16string>& spots,
                                   const std::function<std::int64_t(std::int64_t)>& dayOf) {
    return WeeksOf(RecordedSource(lines), spots, dayOf);
}
