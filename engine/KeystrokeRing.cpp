/*
 * Keeps the latest measured keys in a fixed array that m_position walks round; a key enters as new
 * and correct, may be turned into an error, and stays new until it is counted.
 */
#include "engine/KeystrokeRing.h"

#include <algorithm>

void KeystrokeRing::Reset() {
    m_slots.fill(CCombination());
    m_position = 0;
}

void KeystrokeRing::Push(char16_t symbol, int interval) {
    CCombination& slot = m_slots[std::size_t(m_position)];
    slot.symbol = std::u16string(1, symbol);
    slot.interval = interval;
    slot.state = StateNewCorrect;
    m_position = m_position + 1 == kSize ? 0 : m_position + 1;
}

void KeystrokeRing::MarkLastError() {
    // Steps back from the slot to be filled next; at position 0 the last key is in slot 299.
    const int written = m_position == 0 ? kSize - 1 : m_position - 1;
    m_slots[std::size_t(written)].state = StateNewError;
}

void KeystrokeRing::MarkCounted() {
    for (CCombination& slot : m_slots) {
        if (slot.state == StateNewCorrect)
            slot.state = StateCountedCorrect;
        else if (slot.state == StateNewError)
            slot.state = StateUsed;
    }
}

void KeystrokeRing::ForEachOldestFirst(
    const std::function<void(const CCombination&)>& visit) const {
    // The slot to be overwritten next is the oldest: position 5 visits 5 to 299, then 0 to 4.
    for (int i = 0; i < kSize; ++i) visit(m_slots[std::size_t((m_position + i) % kSize)]);
}

bool KeystrokeRing::HasNewKeys() const {
    return std::any_of(m_slots.begin(), m_slots.end(), [](const CCombination& slot) {
        return slot.state == StateNewCorrect || slot.state == StateNewError;
    });
}
