#include <algorithm>
#include <memory>
#include <thread>

#include "stats/IntervalRanks.h"
#include "stats/LineSource.h"
#include "stats/Statistics.h"

namespace {

// Open addressing over packed combinations: three UTF-16 units in 48 bits, plus the number of
// units present in the bits above, so "ab" and "\0ab" differ and no combination packs to 0,
// which marks a free slot. A slot holds its key, so a probe is one load.
class ComboTable {
public:
    // Starts small and grows: a course has a few thousand combinations, and a table that stays
    // in the cache is what makes the scan fast.
    ComboTable() : m_slots(1024), m_shift(64 - 10) {}
    // The index of the combination, made on first sight.
    std::uint32_t IndexOf(std::uint64_t key) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = Hash(key);; slot = (slot + 1) & mask) {
            const Slot& s = m_slots[slot];
            if (s.key == key) return s.index;
            if (s.key == 0) return Insert(key, slot);
        }
    }
    const std::vector<std::uint64_t>& Keys() const { return m_keys; }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t index = 0;
    };
    std::size_t Hash(std::uint64_t k) const {
        return std::size_t((k * 0x9E3779B97F4A7C15ULL) >> m_shift);
    }
    std::uint32_t Insert(std::uint64_t key, std::size_t slot) {
        const auto index = std::uint32_t(m_keys.size());
        m_keys.push_back(key);
        if (m_keys.size() * 2 > m_slots.size()) {
            Grow();
        } else {
            m_slots[slot] = {key, index};
        }
        return index;
    }
    void Grow() {
        m_slots.assign(m_slots.size() * 2, Slot{});
        --m_shift;
        const std::size_t mask = m_slots.size() - 1;
        for (std::uint32_t i = 0; i < m_keys.size(); ++i) {
            std::size_t slot = Hash(m_keys[i]);
            while (m_slots[slot].key != 0) slot = (slot + 1) & mask;
            m_slots[slot] = {m_keys[i], i};
        }
    }
    std::vector<Slot> m_slots;
    int m_shift;
    std::vector<std::uint64_t> m_keys;
};

struct ComboCounts {
    std::uint32_t typed = 0;
    std::uint32_t errors = 0;
    std::uint32_t timed = 0;
};

std::u16string ComboText(std::uint64_t key) {
    const int have = int(key >> 48);
    std::u16string text;
    if (have >= 3) text.push_back(char16_t(key >> 32));
    if (have >= 2) text.push_back(char16_t(key >> 16));
    text.push_back(char16_t(key));
    return text;
}

// Whether line i was typed just after line i - 1, in the same session.
template <typename Source>
bool RunsOn(const Source& lines, std::size_t i) {
    return lines.Session(i - 1) == lines.Session(i) && lines.Number(i - 1) + 1 == lines.Number(i);
}

// The combinations of a run of the lines that starts afresh: its own table and counts, and
// every timed key as (combination << 32 | interval).
struct Part {
    std::size_t begin = 0, end = 0;  // line positions
    ComboTable table;
    std::vector<ComboCounts> counts;
    std::vector<std::uint64_t> timed;
    std::vector<std::uint32_t> global;  // the combined index of each of its combinations
    std::vector<std::uint32_t> next;    // where its next interval of each goes in the ranking
};

template <typename Source>
void Scan(const Source& lines, Part& part) {
    std::size_t total = 0;
    for (std::size_t c = part.begin; c < part.end; ++c) total += lines.KeyCount(c);
    part.timed.resize(total);
    std::size_t timed = 0;
    // The expected units of the last three keystrokes, and how many of them there are.
    std::uint64_t window = 0;
    std::uint64_t have = 0;
    for (std::size_t c = part.begin; c < part.end; ++c) {
        if (c == part.begin || !RunsOn(lines, c)) window = have = 0;
        const auto keys = lines.Keys(c);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto& key = keys[i];
            window = ((window << 16) | key.expected) & 0xFFFFFFFFFFFFULL;
            have += have < 3 ? 1 : 0;
            const std::uint32_t combo = part.table.IndexOf((have << 48) | window);
            if (combo == part.counts.size()) part.counts.emplace_back();
            ComboCounts& counts = part.counts[combo];
            ++counts.typed;
            if (!Correct(key)) {
                ++counts.errors;
            } else if (i > 0) {
                ++counts.timed;
                part.timed[timed++] = (std::uint64_t(combo) << 32) | std::uint32_t(IntervalMs(key));
            }
        }
    }
    part.timed.resize(timed);
}

// Splits the lines into about `wanted` runs of equal keys, each starting where the lines do not
// run on, so that each run's combinations are its own.
template <typename Source>
std::vector<Part> Split(const Source& lines, std::size_t total, std::size_t wanted) {
    std::vector<Part> parts(1);
    std::size_t keys = 0;
    for (std::size_t c = 0; c < lines.Size(); ++c) {
        const bool fresh = c > 0 && !RunsOn(lines, c);
        if (fresh && keys * wanted >= total * parts.size()) {
            parts.back().end = c;
            parts.emplace_back().begin = c;
        }
        keys += lines.KeyCount(c);
    }
    parts.back().end = lines.Size();
    return parts;
}

// Runs job(i) for every i below bounds.back(), those from bounds[t] to bounds[t + 1] on a
// thread of their own, the first run on the caller's.
template <typename Job>
void RunAll(const std::vector<std::size_t>& bounds, const Job& job) {
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t + 1 < bounds.size(); ++t)
        helpers.emplace_back([&job, from = bounds[t], to = bounds[t + 1]] {
            for (std::size_t i = from; i < to; ++i) job(i);
        });
    for (std::size_t i = 0; i < bounds[1]; ++i) job(i);
    for (std::thread& t : helpers) t.join();
}

// Bounds for RunAll: `threads` runs of about equal weight, where weight(i) is the sum of the
// weights of the items before i.
template <typename Weight>
std::vector<std::size_t> Balanced(std::size_t n, std::size_t threads, const Weight& weight) {
    std::vector<std::size_t> bounds = {0};
    const std::size_t total = weight(n);
    for (std::size_t i = 0, t = 1; i < n && t < threads; ++i) {
        if (weight(i) * threads >= total * t) {
            if (i > bounds.back()) bounds.push_back(i);
            ++t;
        }
    }
    bounds.push_back(n);
    return bounds;
}

template <typename Source>
std::vector<ComboFigures> CombosOf(const Source& lines, std::size_t threads) {
    std::size_t total = 0;
    for (std::size_t c = 0; c < lines.Size(); ++c) total += lines.KeyCount(c);
    // Below a few hundred thousand keys a thread costs more than it saves.
    if (threads == 0)
        threads =
            total < 400000 ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<Part> parts = Split(lines, total, threads);
    std::vector<std::size_t> eachPart(parts.size() + 1);
    for (std::size_t p = 0; p < eachPart.size(); ++p) eachPart[p] = p;
    RunAll(eachPart, [&](std::size_t p) { Scan(lines, parts[p]); });

    // The parts' combinations in one table, in the order the parts met them.
    ComboTable table;
    std::vector<ComboCounts> counts;
    for (Part& part : parts) {
        part.global.resize(part.counts.size());
        for (std::size_t i = 0; i < part.counts.size(); ++i) {
            const std::uint32_t g = table.IndexOf(part.table.Keys()[i]);
            if (g == counts.size()) counts.emplace_back();
            counts[g].typed += part.counts[i].typed;
            counts[g].errors += part.counts[i].errors;
            counts[g].timed += part.counts[i].timed;
            part.global[i] = g;
        }
    }

    // Counting sort by combination, each part into places of its own, then each combination's
    // intervals ranked in place: by counts per millisecond where there are many, as that is one
    // pass over them.
    const std::size_t n = counts.size();
    std::vector<std::uint32_t> start(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) start[i + 1] = start[i] + counts[i].timed;
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (Part& part : parts) {
        part.next.resize(part.counts.size());
        for (std::size_t i = 0; i < part.counts.size(); ++i) {
            part.next[i] = next[part.global[i]];
            next[part.global[i]] += part.counts[i].timed;
        }
    }
    const std::unique_ptr<int[]> sorted(new int[start[n]]);
    RunAll(eachPart, [&](std::size_t p) {
        Part& part = parts[p];
        for (const std::uint64_t t : part.timed)
            sorted[part.next[t >> 32]++] = std::int32_t(std::uint32_t(t));
    });
    std::vector<ComboFigures> combos(n);
    RunAll(Balanced(n, threads, [&](std::size_t i) { return start[i]; }), [&](std::size_t i) {
        ComboFigures& c = combos[i];
        c.keys = ComboText(table.Keys()[i]);
        c.typed = int(counts[i].typed);
        c.errors = int(counts[i].errors);
        c.timed = int(counts[i].timed);
        int* const first = sorted.get() + start[i];
        if (c.timed > 4096) {
            IntervalRanks ranks;
            for (int* it = first; it != first + c.timed; ++it) ranks.Add(*it);
            c.medianMs = ranks.Percentile(50);
        } else if (c.timed > 0) {
            const std::size_t rank = (50 * std::size_t(c.timed) + 99) / 100;
            std::nth_element(first, first + rank - 1, first + c.timed);
            c.medianMs = first[rank - 1];
        }
    });
    return combos;
}

DrillList DrillOf(const std::vector<ComboFigures>& combos, std::size_t count, int minTimed) {
    DrillList drill;
    for (const ComboFigures& c : combos) {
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

}  // namespace

DrillList DrillCombinations(const HistoryLog& log, const ChosenLines& chosen, std::size_t count,
                            int minTimed, std::size_t threads) {
    return DrillOf(CombosOf(LogSource(log, chosen), threads), count, minTimed);
}

DrillList DrillCombinations(const std::vector<RecordedLine>& lines, std::size_t count,
                            int minTimed) {
    return DrillOf(CombosOf(RecordedSource(lines), 0), count, minTimed);
}

std::vector<ComboFigures> AllCombinations(const HistoryLog& log, const ChosenLines& chosen,
                                          std::size_t threads) {
    return CombosOf(LogSource(log, chosen), threads);
}

std::vector<ComboFigures> AllCombinations(const std::vector<RecordedLine>& lines) {
    return CombosOf(RecordedSource(lines), 0);
}

DrillList DrillCombinations(const std::vector<ComboFigures>& all, std::size_t count, int minTimed) {
    return DrillOf(all, count, minTimed);
}
