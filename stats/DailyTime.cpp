/*
 * Turns keystroke intervals into typing milliseconds per day, and reads that list for streaks and
 * calendars. Lines of either storage form go through DailyOf, which collects spans of typing,
 * sorts and merges them, and splits each merged span where the day changes. The resulting list is
 * sorted by day with one entry per day. TypingMsOn searches it by halving, and Streak and
 * CalendarDays ask it day by day, so a list handed to them must keep that order.
 */
#include "stats/DailyTime.h"

#include <algorithm>

#include "stats/LineSource.h"
#include "stats/WeakSpots.h"

namespace {

// Half-open: `from` counts and `to` does not, so to - from is the length and touching spans share
// no millisecond.
struct Span {
    std::int64_t from = 0, to = 0;  // UTC milliseconds
};

// The stretches of typing of the lines: each line's keys walked back from its end, a pause
// breaking the stretch.
template <typename Source>
std::vector<Span> SpansOf(const Source& lines) {
    std::vector<Span> spans;
    for (std::size_t l = 0; l < lines.Size(); ++l) {
        const auto keys = lines.Keys(l);
        std::int64_t at = lines.EndedUtcMs(l);
        std::int64_t to = at;
        // Runs from the last key down to index 1, so the first key's interval is left out, and a
        // line of no keys or one key gives no span.
        for (std::size_t i = keys.size(); i-- > 1;) {
            // A negative interval counts as 0, so `at` never moves forward while walking back.
            const std::int64_t interval = std::max(0, IntervalMs(keys[i]));
            if (interval > kTypingGapMs) {
                // With intervals 200, 12000, 300 after the first key and an end at 100000, this
                // gives {99700, 100000}, skips the pause, and the push after the loop gives
                // {87500, 87700}.
                if (to > at) spans.push_back({at, to});
                at -= interval;
                to = at;
            } else {
                at -= interval;
            }
        }
        if (to > at) spans.push_back({at, to});
    }
    return spans;
}

// Adds [from, to) to the days, split where `dayOf` changes.
void AddSpan(std::vector<DayTime>& days, std::int64_t from, std::int64_t to,
             const std::function<std::int64_t(std::int64_t)>& dayOf) {
    while (from < to) {
        const std::int64_t day = dayOf(from);
        std::int64_t end = to;
        // `to` is exclusive, so the last millisecond that counts is to - 1.
        if (dayOf(to - 1) != day) {
            // The first millisecond of another day, by halving: a span is seconds long.
            std::int64_t low = from, high = to - 1;
            // `low` stays in the starting day and `high` outside it, so the loop ends with them
            // adjacent and `high` as the split. It lies after `from`, so the outer loop moves on
            // each round.
            while (high - low > 1) {
                const std::int64_t mid = low + (high - low) / 2;
                (dayOf(mid) == day ? low : high) = mid;
            }
            end = high;
        }
        if (days.empty() || days.back().day != day) {
            // Reached when the day is not the last one; inserting at its sorted place keeps the
            // list searchable even if `dayOf` returns to an earlier day.
            const auto it = std::lower_bound(
                days.begin(), days.end(), day,
                [](const DayTime& d, std::int64_t value) { return d.day < value; });
            if (it == days.end() || it->day != day)
                days.insert(it, {day, end - from});
            else
                it->typingMs += end - from;
        } else {
            days.back().typingMs += end - from;
        }
        from = end;
    }
}

template <typename Source>
std::vector<DayTime> DailyOf(const Source& lines,
                             const std::function<std::int64_t(std::int64_t)>& dayOf) {
    std::vector<Span> spans = SpansOf(lines);
    // Merging compares a span only with the one before it, so they must be in order of start;
    // SpansOf gives each line's spans latest first.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<DayTime> days;
    std::int64_t from = 0, to = 0;
    bool open = false;
    for (const Span& s : spans) {
        // Spans {0, 500} and {300, 900} become {0, 900}, which counts 900 ms and not 1100.
        if (open && s.from <= to) {
            to = std::max(to, s.to);
            continue;
        }
        if (open) AddSpan(days, from, to, dayOf);
        from = s.from;
        to = s.to;
        open = true;
    }
    // The last merged span has no successor to close it.
    if (open) AddSpan(days, from, to, dayOf);
    return days;
}

}  // namespace

std::vector<DayTime> DailyTypingTime(const HistoryLog& log, const ChosenLines& chosen,
                                     const std::function<std::int64_t(std::int64_t)>& dayOf) {
    return DailyOf(LogSource(log, chosen), dayOf);
}

std::vector<DayTime> DailyTypingTime(const std::vector<RecordedLine>& lines,
                                     const std::function<std::int64_t(std::int64_t)>& dayOf) {
    return DailyOf(RecordedSource(lines), dayOf);
}

std::int64_t TypingMsOn(const std::vector<DayTime>& days, std::int64_t day) {
    const auto it =
        std::lower_bound(days.begin(), days.end(), day,
                         [](const DayTime& d, std::int64_t value) { return d.day < value; });
    return it != days.end() && it->day == day ? it->typingMs : 0;
}

int Streak(const std::vector<DayTime>& days, std::int64_t today, int goalMinutes) {
    // Without this a goal of 0 would be met by days that have no entry, and the loop below would
    // not end.
    if (goalMinutes <= 0) return 0;
    const std::int64_t goalMs = std::int64_t(goalMinutes) * 60000;
    const auto met = [&](std::int64_t day) { return TypingMsOn(days, day) >= goalMs; };
    std::int64_t day = met(today) ? today : today - 1;
    int streak = 0;
    while (met(day)) {
        ++streak;
        --day;
    }
    return streak;
}

std::vector<DayTime> CalendarDays(const std::vector<DayTime>& days, std::int64_t today, int weeks) {
    std::vector<DayTime> calendar;
    if (weeks <= 0) return calendar;
    // The Monday of the first week: WeekOfDay counts weeks from the Monday before day 0.
    const std::int64_t first = (WeekOfDay(today) - (weeks - 1)) * 7 - 3;
    // For today = 5 and two weeks, `first` is -3 and the days run to 10, with -1 from day 6 on.
    for (std::int64_t day = first; day < first + 7 * std::int64_t(weeks); ++day)
        calendar.push_back({day, day > today ? -1 : TypingMsOn(days, day)});
    return calendar;
}
