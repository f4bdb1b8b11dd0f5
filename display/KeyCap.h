#pragma once

#include <string>
#include <vector>

// One key of the on-screen keyboard: what it types without and with Shift, with AltGr, and with
// Shift and AltGr. Any may be empty when its line in Keys.txt was short. The shipped keyboards
// show the first two only.
struct CKeyCap {
    std::u16string unshifted;
    std::u16string shifted;
    std::u16string altGr = {};
    std::u16string altGrShifted = {};
    friend bool operator==(const CKeyCap&, const CKeyCap&) = default;
};

using KeyRows = std::vector<std::vector<CKeyCap>>;

// Builds the rows from the cleaned lines of Keys.txt: "=" closes a row; any other line is a key
// of characters 1, 3, 5, and 7 on a line of seven (a missing one is empty; the shipped files have
// three); keys after the last "=" are dropped.
KeyRows BuildKeyRows(const std::vector<std::u16string>& lines);
