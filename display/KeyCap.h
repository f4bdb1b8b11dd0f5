#pragma once

#include <string>
#include <vector>

// One key of the on-screen keyboard: what it types without and with Shift.
// Either may be empty when its line in Keys.txt was short.
struct CKeyCap {
    std::u16string unshifted;
    std::u16string shifted;
    friend bool operator==(const CKeyCap&, const CKeyCap&) = default;
};

using KeyRows = std::vector<std::vector<CKeyCap>>;

// Builds the rows from the cleaned lines of Keys.txt: "=" closes a row; any other line is a key
// of characters 1 and 3 (a missing one is empty); keys after the last "=" are dropped.
KeyRows BuildKeyRows(const std::vector<std::u16string>& lines);
