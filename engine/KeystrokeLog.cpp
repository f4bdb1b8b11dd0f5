/*
 * Keeps a record for each key and picks the slowest and the wrong ones from them. For each key the
 * caller takes Next, sets the symbol, then calls Combine and Advance; until Advance has run,
 * m_count stays on the same record. m_held is the number of records the log presents, while
 * m_records may hold fewer.
 */
#include "engine/KeystrokeLog.h"

#include <algorithm>
#include <stdexcept>

void KeystrokeLog::Reset() {
    m_count = 0;
    // A fresh block, so that the pages the last log wrote go back to the system.
    std::vector<CCombination> fresh;
    fresh.reserve(kPresetSize);
    m_records.swap(fresh);
    m_held = kPresetSize;
}

std::span<const CCombination> KeystrokeLog::Records() const {
    // Makes the empty records that were only reserved: three keys after a Reset, the span still
    // has 10000.
    if (m_records.size() < m_held) m_records.resize(m_held);
    return m_records;
}

CCombination& KeystrokeLog::Next(int interval) {
    // Beyond the reserved room this can move the records, which ends references handed out
    // earlier.
    if (m_count >= int(m_records.size())) m_records.emplace_back();
    m_held = std::max(m_held, m_records.size());
    CCombination& rec = m_records.at(std::size_t(m_count));
    rec.interval = interval;
    return rec;
}

void KeystrokeLog::Combine() {
    CCombination& rec = m_records.at(std::size_t(m_count));
    if (m_count > 0) rec.previous = m_records.at(std::size_t(m_count - 1)).symbol;
    if (m_count > 1) rec.secondPrevious = m_records.at(std::size_t(m_count - 2)).symbol;
}

void KeystrokeLog::Advance() {
    if (std::size_t(m_count) >= m_held) throw std::logic_error("no record handed out");
    // A preset record can be counted without Next, and it must exist before m_count passes it.
    if (m_count >= int(m_records.size())) m_records.emplace_back();
    ++m_count;
}

void KeystrokeLog::MarkSlowest(std::size_t count, std::vector<CCombination>& slowest) {
    // What `count` scans for the greatest interval would pick, in one scan and a partial sort:
    // the log is large and the picks are few.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const CCombination& rec = m_records[i];
        if (rec.state == StateCorrect && rec.interval > 0 && rec.symbol != u" ")
            candidates.push_back(i);
    }
    const auto slower = [&](std::size_t a, std::size_t b) {
        const int ia = m_records[a].interval, ib = m_records[b].interval;
        // The index settles ties because partial_sort is not stable: of 300, 500, 500, two picks
        // give the second, then the third.
        return ia != ib ? ia > ib : a < b;
    };
    const std::size_t picked = std::min(candidates.size(), count);
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(picked),
                      candidates.end(), slower);
    for (std::size_t k = 0; k < picked; ++k) {
        // Copied before the marking, so the copy keeps StateCorrect.
        slowest.push_back(m_records[candidates[k]]);
        m_records[candidates[k]].state = StateUsed;
    }
}

void KeystrokeLog::CollectErrors(std::vector<CCombination>& errors) const {
    for (const CCombination& rec : m_records)
        if (rec.state == StateError) errors.push_back(rec);
}
