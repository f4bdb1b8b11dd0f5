#pragma once

#include <array>
#include <functional>

#include "course/Combination.h"

// The last 300 measured keys, the material of the speeds. The oldest slot is overwritten by the
// 301st key; only a lesson start empties the ring.
class KeystrokeRing {
public:
    static constexpr int kSize = 300;

    // Every slot empty, the next key at slot 0.
    void Reset();
    // Fills the next slot with a new correct key and moves on, to slot 0 after the last.
    void Push(char16_t symbol, int interval);
    // The key pushed last becomes a new error.
    void MarkLastError();
    // The result has counted every new key: new correct keys become counted ones, new errors
    // used ones.
    void MarkCounted();

    // A key was pushed since the ring was last counted or emptied.
    bool HasNewKeys() const;

    // The slot the next key fills, 0 to 299.
    int Position() const { return m_position; }
    const CCombination& Slot(int index) const { return m_slots.at(std::size_t(index)); }
    // Every slot, oldest first (empty slots included).
    void ForEachOldestFirst(const std::function<void(const CCombination&)>& visit) const;

private:
    std::array<CCombination, kSize> m_slots{};
    int m_position = 0;  // always below kSize
};
