#pragma once

#include <string>

// One keystroke record: its interval and up to three consecutive characters.
struct CCombination {
    int interval = 0;
    std::u16string secondPrevious;
    std::u16string previous;
    std::u16string symbol;
    int state = 0;
};

// States of a record in the keystroke log and in the ring of measured keys.
enum CombinationState : int {
    StateCorrect = 0,
    StateError = 1,
    StateLineStart = 2,
    StateUsed = 3,
    StateNewError = 4,
    StateNewCorrect = 5,
    StateCountedCorrect = 6,
};
