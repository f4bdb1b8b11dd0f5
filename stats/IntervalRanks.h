#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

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
