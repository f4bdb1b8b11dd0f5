#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "course/Combination.h"

// The records of every key typed since the log was last reset: the material of the correcting
// lines. Reset presets it with empty records; beyond them it grows by one record per key. The
// record the next key fills is handed out first and counted only when the key is done, so that
// a key that failed half-way fills the same record again.
class KeystrokeLog {
public:
    static constexpr int kPresetSize = 10000;

    // kPresetSize empty records, none filled.
    void Reset();
    // The record the next key fills, appended when every record is filled. Its interval is set;
    // its combination (the symbols of the two records before it) is filled in by Combine.
    CCombination& Next(int interval);
    // Sets the two preceding symbols of the record Next handed out.
    void Combine();
    // Counts the record Next handed out as filled.
    void Advance();
    // Appends copies of the `count` slowest correct keys other than a space with an interval
    // above 0 to `slowest`, slowest first and of equal intervals the earliest first, and marks
    // each as used so that a second pick passes it over.
    void MarkSlowest(std::size_t count, std::vector<CCombination>& slowest);
    // Appends copies of the wrong keys to `errors`, in typing order.
    void CollectErrors(std::vector<CCombination>& errors) const;

    int Count() const { return m_count; }
    // Every record held, filled or not, in typing order.
    std::span<const CCombination> Records() const;

private:
    // Only the records handed out are made: an empty preset record is never picked, and the
    // room reserved for the rest stays untouched memory the system need not back.
    mutable std::vector<CCombination> m_records;
    std::size_t m_held = 0;  // records held, made or not
    int m_count = 0;         // records filled; never more than the records held
};
