#include "stats/Statistics.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <map>

namespace {

constexpr std::int64_t kDayMs = 86400000;

bool Timed(const TypedKey& key, std::size_t position) {
    return key.correct && position > 0;
}

// Open addressing over packed combinations: three UTF-16 units in 48 bits, plus the number of
// units present, so "ab" and "\0ab" differ. A slot holds its key, so a probe is one load.
class ComboTable {
public:
    // Starts small and grows: a course has a few thousand combinations, and a table that stays
    // in the cache is what makes the scan fast.
    ComboTable() : m_slots(1024), m_shift(64 - 10) {}
    // The index of the combination, made on first sight.
    std::uint32_t IndexOf(std::uint64_t key) {
        std::size_t slot = Hash(key);
        while (true) {
            Slot& s = m_slots[slot];
            if (s.key == key && s.index != kEmpty) return s.index;
            if (s.index == kEmpty) break;
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        if ((m_keys.size() + 1) * 2 > m_slots.size()) {
            Grow();
            return IndexOf(key);
        }
        m_slots[slot] = {key, std::uint32_t(m_keys.size())};
        m_keys.push_back(key);
        return m_slots[slot].index;
    }
    const std::vector<std::uint64_t>& Keys() const { return m_keys; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t index = kEmpty;
    };
    std::size_t Hash(std::uint64_t k) const {
        return std::size_t((k * 0x9E3779B97F4A7C15ULL) >> m_shift);
    }
    void Grow() {
        m_slots.assign(m_slots.size() * 2, Slot{});
        --m_shift;
        for (std::uint32_t i = 0; i < m_keys.size(); ++i) {
            std::size_t slot = Hash(m_keys[i]);
            while (m_slots[slot].index != kEmpty) slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = {m_keys[i], i};
        }
    }
    std::vector<Slot> m_slots;
    int m_shift;
    std::vector<std::uint64_t> m_keys;
};

// Percentiles of many intervals: counted per millisecond up to four seconds, the rare longer
// ones kept aside; gives what Percentile gives, without sorting.
class IntervalRanks {
public:
    void Add(int ms) {
        if (ms >= 0 && ms < kCounted)
            ++m_counts[std::size_t(ms)];
        else
            m_longer.push_back(ms);
        ++m_total;
    }
    int Count() const { return int(m_total); }
    int Percentile(int percent) {
        if (m_total == 0) return 0;
        std::size_t rank = (std::size_t(percent) * m_total + 99) / 100;
        if (rank == 0) rank = 1;
        // Negative intervals (a clock set back) rank first, then the counted ones.
        std::sort(m_longer.begin(), m_longer.end());
        const auto negative =
            std::size_t(std::lower_bound(m_longer.begin(), m_longer.end(), 0) - m_longer.begin());
        if (rank <= negative) return m_longer[rank - 1];
        rank -= negative;
        for (std::size_t ms = 0; ms < m_counts.size(); ++ms) {
            if (rank <= m_counts[ms]) return int(ms);
            rank -= m_counts[ms];
        }
        return m_longer[negative + rank - 1];
    }

private:
    static constexpr int kCounted = 4096;
    std::vector<std::uint32_t> m_counts = std::vector<std::uint32_t>(kCounted, 0);
    std::vector<int> m_longer;
    std::size_t m_total = 0;
};

std::uint64_t PackCombo(int have, char16_t a, char16_t b, char16_t c) {
    return (std::uint64_t(have) << 48) | (std::uint64_t(a) << 32) | (std::uint64_t(b) << 16) | c;
}

std::u16string ComboText(std::uint64_t key) {
    const int have = int(key >> 48);
    std::u16string text;
    if (have >= 3) text.push_back(char16_t(key >> 32));
    if (have >= 2) text.push_back(char16_t(key >> 16));
    text.push_back(char16_t(key));
    return text;
}

}  // namespace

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

int Percentile(std::vector<int>& values, int percent) {
    if (values.empty()) return 0;
    const std::size_t n = values.size();
    std::size_t rank = (std::size_t(percent) * n + 99) / 100;
    if (rank == 0) rank = 1;
    const auto nth = values.begin() + std::ptrdiff_t(rank - 1);
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

std::vector<KeyFigures> KeyFiguresFor(const std::vector<RecordedLine>& lines,
                                      const std::vector<std::u16string>& groups) {
    std::vector<int> groupOf(0x10000, -1);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (char16_t c : groups[g])
            if (groupOf[c] < 0) groupOf[c] = int(g);
    std::vector<KeyFigures> figures(groups.size());
    std::vector<IntervalRanks> intervals(groups.size());
    std::vector<std::map<char16_t, int>> instead(groups.size());
    for (const RecordedLine& r : lines) {
        const std::vector<TypedKey>& keys = r.line.keys;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const TypedKey& key = keys[i];
            const int g = groupOf[key.expected];
            if (g < 0) continue;
            KeyFigures& f = figures[std::size_t(g)];
            ++f.typed;
            if (!key.correct) {
                ++f.errors;
                ++instead[std::size_t(g)][key.typed];
            } else if (Timed(key, i)) {
                intervals[std::size_t(g)].Add(key.intervalMs);
            }
        }
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        KeyFigures& f = figures[g];
        f.timed = intervals[g].Count();
        f.medianMs = intervals[g].Percentile(50);
        f.p90Ms = intervals[g].Percentile(90);
        std::vector<std::pair<char16_t, int>> typed(instead[g].begin(), instead[g].end());
        std::stable_sort(typed.begin(), typed.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (typed.size() > 3) typed.resize(3);
        f.typedInstead = std::move(typed);
    }
    return figures;
}

std::int64_t LocalDay(std::int64_t utcMs) {
    std::int64_t seconds = utcMs / 1000;
    if (utcMs % 1000 < 0) --seconds;
    const std::time_t t = std::time_t(seconds);
    std::tm local = {};
    localtime_r(&t, &local);
    // The local date as if it were UTC midnight, counted in days.
    std::tm date = {};
    date.tm_year = local.tm_year;
    date.tm_mon = local.tm_mon;
    date.tm_mday = local.tm_mday;
    return std::int64_t(timegm(&date)) / 86400;
}

std::vector<SpeedPoint> SpeedOverTime(const std::vector<RecordedLine>& lines, SpeedBucket bucket,
                                      int entry,
                                      const std::function<std::int64_t(std::int64_t)>& dayOf) {
    std::vector<SpeedPoint> points;
    std::vector<int> speeds;
    std::int64_t keys = 0, wrong = 0;
    const auto close = [&] {
        if (speeds.empty()) return;
        SpeedPoint& p = points.back();
        p.lines = int(speeds.size());
        p.medianSpeed = Percentile(speeds, 50);
        p.errorsPer100Keys = keys > 0 ? 100.0 * double(wrong) / double(keys) : 0;
        speeds.clear();
        keys = wrong = 0;
    };
    for (const RecordedLine& r : lines) {
        const FinishedLine& line = r.line;
        if (line.mode != LineMode::Measured || !line.result) continue;
        if (entry >= 0 && line.entry != entry) continue;
        const std::int64_t day = dayOf(line.endedUtcMs);
        if (points.empty() || bucket == SpeedBucket::Line || points.back().day != day) {
            close();
            SpeedPoint& p = points.emplace_back();
            p.day = day;
            if (bucket == SpeedBucket::Line) p.lineNumber = r.number;
        }
        speeds.push_back(line.result->lineSpeed);
        keys += std::int64_t(line.keys.size());
        for (const TypedKey& key : line.keys) wrong += key.correct ? 0 : 1;
    }
    close();
    return points;
}

DrillList DrillCombinations(const std::vector<RecordedLine>& lines, std::size_t count,
                            int minTimed) {
    std::size_t total = 0;
    for (const RecordedLine& r : lines) total += r.line.keys.size();
    ComboTable table;
    // Counts per combination in arrays of their own, so the scan touches little memory.
    std::vector<std::uint32_t> typed, errors, timedCount;
    // (combination, interval) of every timed key, ranked per combination afterwards.
    std::vector<std::pair<std::uint32_t, int>> timed;
    timed.reserve(total);

    char16_t before2 = 0, before1 = 0;
    int have = 0;  // how many of before2, before1 are there
    const RecordedLine* previous = nullptr;
    for (const RecordedLine& r : lines) {
        const bool runsOn =
            previous && previous->session == r.session && previous->number + 1 == r.number;
        if (!runsOn) have = 0;
        previous = &r;
        const std::vector<TypedKey>& keys = r.line.keys;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const TypedKey& key = keys[i];
            const std::uint64_t packed =
                PackCombo(have + 1, have >= 2 ? before2 : 0, have >= 1 ? before1 : 0, key.expected);
            const std::uint32_t index = table.IndexOf(packed);
            if (index == typed.size()) {
                typed.push_back(0);
                errors.push_back(0);
                timedCount.push_back(0);
            }
            ++typed[index];
            if (!key.correct) ++errors[index];
            if (Timed(key, i)) {
                ++timedCount[index];
                timed.emplace_back(index, key.intervalMs);
            }
            before2 = before1;
            before1 = key.expected;
            have = std::min(have + 1, 2);
        }
    }

    // Counting sort by combination, then each combination's intervals ranked in place: by
    // counts per millisecond where there are many, as that is one pass over them.
    const std::size_t n = typed.size();
    std::vector<std::uint32_t> start(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) start[i + 1] = start[i] + timedCount[i];
    std::vector<int> sorted(timed.size());
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (const auto& [index, interval] : timed) sorted[next[index]++] = interval;
    }
    std::vector<ComboFigures> combos(n);
    for (std::size_t i = 0; i < n; ++i) {
        ComboFigures& c = combos[i];
        c.keys = ComboText(table.Keys()[i]);
        c.typed = int(typed[i]);
        c.errors = int(errors[i]);
        c.timed = int(timedCount[i]);
        const auto first = sorted.begin() + std::ptrdiff_t(start[i]);
        if (c.timed > 4096) {
            IntervalRanks ranks;
            for (auto it = first; it != first + c.timed; ++it) ranks.Add(*it);
            c.medianMs = ranks.Percentile(50);
        } else if (c.timed > 0) {
            const std::size_t rank = (50 * std::size_t(c.timed) + 99) / 100;
            std::nth_element(first, first + std::ptrdiff_t(rank - 1), first + c.timed);
            c.medianMs = first[std::ptrdiff_t(rank - 1)];
        }
    }

    DrillList drill;
    for (ComboFigures& c : combos) {
        if (c.timed >= minTimed && c.keys.back() != u' ') drill.slowest.push_back(c);
        if (c.errors > 0) drill.mistyped.push_back(c);
    }
    const auto cut = [count](std::vector<ComboFigures>& list, auto before) {
        const std::size_t n = std::min(count, list.size());
        std::partial_sort(list.begin(), list.begin() + std::ptrdiff_t(n), list.end(), before);
        list.resize(n);
    };
    cut(drill.slowest, [](const ComboFigures& a, const ComboFigures& b) {
        if (a.medianMs != b.medianMs) return a.medianMs > b.medianMs;
        return a.keys < b.keys;
    });
    cut(drill.mistyped, [](const ComboFigures& a, const ComboFigures& b) {
        if (a.errors != b.errors) return a.errors > b.errors;
        // a.errors / a.typed > b.errors / b.typed, without division
        const std::int64_t left = std::int64_t(a.errors) * b.typed;
        const std::int64_t right = std::int64_t(b.errors) * a.typed;
        if (left != right) return left > right;
        return a.keys < b.keys;
    });
    return drill;
}

Totals TotalsOf(const std::vector<RecordedLine>& lines, const std::vector<EntryRule>& rules) {
    Totals totals;
    std::map<int, EntryBest> best;  // by entry
    std::map<int, bool> passed;
    for (const RecordedLine& r : lines) {
        const FinishedLine& line = r.line;
        ++totals.lines;
        for (std::size_t i = 0; i < line.keys.size(); ++i) {
            const TypedKey& key = line.keys[i];
            ++totals.keys;
            if (key.correct) ++totals.rightKeys;
            if (i > 0) totals.typingMs += key.intervalMs;
        }
        if (line.mode != LineMode::Measured || !line.result) continue;
        if (line.entry < 0 || std::size_t(line.entry) >= rules.size()) continue;
        const EntryRule& rule = rules[std::size_t(line.entry)];
        if (!rule.test) continue;
        const auto [it, first] =
            best.try_emplace(line.entry, EntryBest{line.entry, line.title, line.result->lineSpeed});
        if (!first && line.result->lineSpeed > it->second.bestLineSpeed)
            it->second.bestLineSpeed = line.result->lineSpeed;
        if (line.result->averageSpeed > rule.requiredSpeed) passed[line.entry] = true;
    }
    for (const auto& [entry, b] : best)
        if (passed.count(entry)) totals.passedTests.push_back(b);
    return totals;
}
