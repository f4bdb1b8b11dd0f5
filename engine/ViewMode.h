#pragma once

// What the view is doing. A lesson start sets the mode to its catalogue entry's kind, so the two
// kinds share their numbers with the modes of the same names.
enum ViewMode : int {
    ModeIdle = 0,
    ModeSequential = 1,
    ModeMeasured = 2,
    ModeResult = 3,
    ModeCorrecting = 4,
};
