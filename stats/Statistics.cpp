/*
 * Reduces typed lines to figures per key, points of speed over time and totals. A caller can take
 * a time bound from PeriodStartUtcMs, let ChooseLines filter a log down to indices, and hand these
 * to the figure functions. Each figure is computed by one template over a line source, wrapped by
 * two public overloads. Nothing is kept between calls, but SpeedOf compares a line only with the
 * latest point and so depends on the order of the lines.
 */
#include "stats/Statistics.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "stats/IntervalRanks.h"
#include "stats/LineSource.h"

namespace {

constexpr std::int64_t kDayMs = 86400000;

// Tells which intervals are ranked: wrong keystrokes are counted as errors instead, and position 0
// is the line's first key.
template <typename Key>
bool Timed(const Key& key, std::size_t position) {
    return Correct(key) && position > 0;
}

// Keeps a character repeated within one group from being listed, and later counted, twice for it.
bool InFurther(const std::multimap<char16_t, std::size_t>& further, char16_t c, std::size_t g) {
    const auto [from, to] = further.equal_range(c);
    return std::any_of(from, to, [g](const auto& entry) { return entry.second == g; });
}

template <typename Source>
std::vector<KeyFigures> KeyFiguresOf(const Source& lines,
                                     const std::vector<std::u16string>& groups) {
    // The groups of each character: a first, and the further ones, rarer, in a list.
    std::vector<int> groupOf(0x10000, -1);
    // With groups "aA" and "a", groupOf['a'] is 0 and this holds ('a', 1). A character is listed
    // here only once it has a first group, so a negative groupOf means no group at all.
    std::multimap<char16_t, std::size_t> further;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (char16_t c : groups[g]) {
            if (groupOf[c] < 0)
                groupOf[c] = int(g);
            else if (std::size_t(groupOf[c]) != g && !InFurther(further, c, g))
                further.emplace(c, g);
        }
    }
    std::vector<KeyFigures> figures(groups.size());
    std::vector<IntervalRanks> intervals(groups.size());
    std::vector<std::map<char16_t, int>> instead(groups.size());
    for (std::size_t l = 0; l < lines.Size(); ++l) {
        const auto keys = lines.Keys(l);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto& key = keys[i];
            const int first = groupOf[key.expected];
            if (first < 0) continue;
            // Counts the keystroke for one group; it runs once for the first group and once for
            // each further one.
            const auto count = [&](std::size_t g) {
                KeyFigures& f = figures[g];
                ++f.typed;
                if (!Correct(key)) {
                    ++f.errors;
                    ++instead[g][key.typed];
                } else if (Timed(key, i)) {
                    intervals[g].Add(IntervalMs(key));
                }
            };
            count(std::size_t(first));
            // Spares a map lookup per keystroke when no character is shared between groups.
            if (further.empty()) continue;
            const auto [from, to] = further.equal_range(key.expected);
            for (auto it = from; it != to; ++it) count(it->second);
        }
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        KeyFigures& f = figures[g];
        f.timed = intervals[g].Count();
        f.medianMs = intervals[g].Percentile(50);
        f.p90Ms = intervals[g].Percentile(90);
        std::vector<std::pair<char16_t, int>> typed(instead[g].begin(), instead[g].end());
        // The map gave the characters in ascending order, and a stable sort keeps that among equal
        // counts: a:2, b:5, c:2, d:2 becomes b, a, c after the cut to three.
        std::stable_sort(typed.begin(), typed.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (typed.size() > 3) typed.resize(3);
        f.typedInstead = std::move(typed);
    }
    return figures;
}

template <typename Source>
std::vector<SpeedPoint> SpeedOf(const Source& lines, SpeedBucket bucket, int entry,
                                const std::function<std::int64_t(std::int64_t)>& dayOf) {
    std::vector<SpeedPoint> points;
    std::vector<int> speeds;
    std::int64_t keys = 0, wrong = 0;
    // Writes the gathered lines into the latest point and resets the gathering. It has to run
    // before a new point is added, since it fills points.back(); with nothing gathered it does
    // nothing.
    const auto close = [&] {
        if (speeds.empty()) return;
        SpeedPoint& p = points.back();
        p.lines = int(speeds.size());
        // Percentile reorders `speeds`, which does no harm as the list is cleared right after.
        p.medianSpeed = Percentile(speeds, 50);
        p.errorsPer100Keys = keys > 0 ? 100.0 * double(wrong) / double(keys) : 0;
        speeds.clear();
        keys = wrong = 0;
    };
    for (std::size_t l = 0; l < lines.Size(); ++l) {
        const std::optional<LineResultFigures>& result = lines.Result(l);
        if (lines.Mode(l) != LineMode::Measured || !result) continue;
        if (entry >= 0 && lines.Entry(l) != entry) continue;
        const std::int64_t day = dayOf(lines.EndedUtcMs(l));
        // Only the latest point is compared, so the lines of a day must stand together to share
        // one point.
        if (points.empty() || bucket == SpeedBucket::Line || points.back().day != day) {
            close();
            SpeedPoint& p = points.emplace_back();
            p.day = day;
            if (bucket == SpeedBucket::Line) p.lineNumber = lines.Number(l);
        }
        speeds.push_back(result->lineSpeed);
        keys += std::int64_t(lines.KeyCount(l));
        for (const auto& key : lines.Keys(l)) wrong += Correct(key) ? 0 : 1;
    }
    // The last point is still open here, as the loop closes a point only when the next begins.
    close();
    return points;
}

template <typename Source>
Totals TotalsOfLines(const Source& lines, const std::vector<EntryRule>& rules) {
    Totals totals;
    std::map<int, EntryBest> best;  // by entry
    std::map<int, bool> passed;
    for (std::size_t l = 0; l < lines.Size(); ++l) {
        // Lines, keys and time are counted for every line, before the tests below narrow it down
        // to measured lines of test entries.
        ++totals.lines;
        const auto keys = lines.Keys(l);
        totals.keys += std::int64_t(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (Correct(keys[i])) ++totals.rightKeys;
            // Intervals are summed as they are, with no limit for pauses, so this can exceed the
            // typing time counted per day.
            if (i > 0) totals.typingMs += IntervalMs(keys[i]);
        }
        const std::optional<LineResultFigures>& result = lines.Result(l);
        const int entry = lines.Entry(l);
        if (lines.Mode(l) != LineMode::Measured || !result) continue;
        // The negative check comes first, as the cast would turn -1 into a huge index.
        if (entry < 0 || std::size_t(entry) >= rules.size()) continue;
        const EntryRule& rule = rules[std::size_t(entry)];
        if (!rule.test) continue;
        // The first line of an entry creates its record and gives the title; later ones can only
        // raise the speed.
        const auto [it, first] =
            best.try_emplace(entry, EntryBest{entry, lines.Title(l), result->lineSpeed});
        if (!first && result->lineSpeed > it->second.bestLineSpeed)
            it->second.bestLineSpeed = result->lineSpeed;
        // Passing needs an average speed strictly above the required one, while the best is taken
        // from the line speed. The two are kept apart because the line that passes need not be the
        // fastest.
        if (result->averageSpeed > rule.requiredSpeed) passed[entry] = true;
    }
    // The map runs by ascending entry, which gives the catalogue order.
    for (const auto& [entry, b] : best)
        if (passed.count(entry)) totals.passedTests.push_back(b);
    return totals;
}

}  // namespace

// The bounds are whole multiples of 24 hours before now, not calendar days. INT64_MIN lets every
// line through the time test in ChooseLines, so the session has to be chosen by
// LineChoice::session.
std::int64_t PeriodStartUtcMs(Period period, std::int64_t nowUtcMs) {
    switch (period) {
        case Period::SevenDays:
            return nowUtcMs - 7 * kDayMs;
        case Period::ThirtyDays:
            return nowUtcMs - 30 * kDayMs;
        case Period::Session:
        case Period::All:
            break;
    }
    return INT64_MIN;
}

// Reorders `values`. `percent` must lie in 0 to 100, since a larger one could give a rank past the
// end. Adding 99 rounds up: for 5 values at 90 percent, (450 + 99) / 100 is 5, the largest value.
int Percentile(std::vector<int>& values, int percent) {
    if (values.empty()) return 0;
    const std::size_t n = values.size();
    std::size_t rank = (std::size_t(percent) * n + 99) / 100;
    if (rank == 0) rank = 1;
    const auto nth = values.begin() + std::ptrdiff_t(rank - 1);
    // Only the value at the rank has to be in its place, which costs less than a full sort.
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

ChosenLines ChooseLines(const HistoryLog& log, const LineChoice& choice) {
    ChosenLines chosen;
    std::uint32_t layout = 0;
    if (!choice.layout.empty()) {
        // The name is looked up once, so the loop compares numbers. A layout the log does not know
        // matches no line, which differs from the empty layout that matches any.
        const std::optional<std::uint16_t> found = log.FindName(choice.layout);
        if (!found) return chosen;
        layout = *found;
    }
    const std::vector<LoggedLine>& lines = log.Lines();
    // Lines are in time order but for a clock set back: no binary search on the time.
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        const LoggedLine& line = lines[i];
        if (line.endedUtcMs < choice.sinceUtcMs) continue;
        if (!choice.layout.empty() && line.layout != layout) continue;
        if (choice.session != 0 && line.session != choice.session) continue;
        chosen.push_back(i);
    }
    return chosen;
}

std::int64_t LocalDay(std::int64_t utcMs) {
    std::int64_t seconds = utcMs / 1000;
    // Division rounds toward zero, so times before 1970 need a step down: -1 ms gives 0 and then
    // second -1, while -1000 ms is already exact.
    if (utcMs % 1000 < 0) --seconds;
    const std::time_t t = std::time_t(seconds);
    std::tm local = {};
    // Fills the caller's own buffer, where localtime would share a static one.
    localtime_r(&t, &local);
    // The local date as if it were UTC midnight, counted in days.
    std::tm date = {};
    date.tm_year = local.tm_year;
    date.tm_mon = local.tm_mon;
    date.tm_mday = local.tm_mday;
    // The time fields are zero, so timegm gives a multiple of 86400 and the division is exact for
    // dates before 1970 too.
    return std::int64_t(timegm(&date)) / 86400;
}

std::vector<KeyFigures> KeyFiguresFor(const HistoryLog& log, const ChosenLines& chosen,
                                      const std::vector<std::u16string>& groups) {
    return KeyFiguresOf(LogSource(log, chosen), groups);
}

std::vector<KeyFigures> KeyFiguresFor(const std::vector<RecordedLine>& lines,
                                      const std::vector<std::u16string>& groups) {
    return KeyFiguresOf(RecordedSource(lines), groups);
}

std::vector<SpeedPoint> SpeedOverTime(const HistoryLog& log, const ChosenLines& chosen,
                                      SpeedBucket bucket, int entry,
                                      const std::function<std::int64_t(std::int64_t)>& dayOf) {
    return SpeedOf(LogSource(log, chosen), bucket, entry, dayOf);
}

std::vector<SpeedPoint> SpeedOverTime(const std::vector<RecordedLine>& lines, SpeedBucket bucket,
                                      int entry,
                                      const std::function<std::int64_t(std::int64_t)>& dayOf) {
    return SpeedOf(RecordedSource(lines), bucket, entry, dayOf);
}

Totals TotalsOf(const HistoryLog& log, const ChosenLines& chosen,
                const std::vector<EntryRule>& rules) {
    return TotalsOfLines(LogSource(log, chosen), rules);
}

Totals TotalsOf(const std::vector<RecordedLine>& lines, const std::vector<EntryRule>& rules) {
    return TotalsOfLines(RecordedSource(lines), rules);
}
