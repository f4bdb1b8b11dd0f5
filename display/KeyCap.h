#pragma once

#include <string>
#include <vector>

// One key of the on-screen keyboard: what it types without and with Shift, and with AltGr.
// Any may be empty when its line in Keys.txt was short. The keyboard shows the first two only.
struct CKeyCap {
    std::u16string unshifted;
    std::u16string shifted;
    std::u16string altGr = {};
    friend bool operator==(const CKeyCap&, const CKeyCap&) = default;
};

using KeyRows = std::vector<std::vector<CKeyCap>>;

// Builds the rows from the cleaned lines of Keys.txt: "=" closes a row; any other line is a key
// of characters 1, 3 and 5 (a missing one is empty); keys after the last "=" are dropped.
KeyRows BuildKeyRows(const std::vector<std::u16string>& lines);
