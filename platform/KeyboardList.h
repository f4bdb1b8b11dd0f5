#pragma once

#include <optional>
#include <vector>

#include "platform/Keymap.h"

// The list of keyboards as the learner chooses from it.

// Why a keyboard cannot be taught yet, judged from its languages, so that the whole list is
// judged without compiling a keymap.
enum class NotTaught {
    no,           // Latin, Cyrillic, Greek and the like: rows of characters
    rightToLeft,  // Hebrew, Arabic, Persian...: a line would need drawing right to left
    inputMethod,  // Japanese, Korean, Chinese: typed through an input method
};
NotTaught NotTaughtReason(const KeyboardName& keyboard);

// The keyboards with the desktop's own one moved first; the rest keep the desktop's order.
// Returns whether the desktop's keyboard is among them.
bool PutDesktopFirst(std::vector<KeyboardName>& keyboards,
                     const std::optional<KeyboardName>& desktop);
