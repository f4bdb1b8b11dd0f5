#pragma once

#include <optional>
#include <string>

#include "platform/Keymap.h"

// The keyboard an X server uses now: the layouts and variants of its `_XKB_RULES_NAMES` root
// property and the active group's place among them. `display` as for any X client (empty:
// $DISPLAY). Nothing, with `error` set, when there is no X server or it names no keyboard.
std::optional<KeyboardName> X11Keyboard(const std::string& display, std::string& error);

// What changes when the installed keyboard descriptions change (a newer xkb-data): the time
// and size of their rules' list. Empty when they cannot be found.
std::string XkbDataStamp();
