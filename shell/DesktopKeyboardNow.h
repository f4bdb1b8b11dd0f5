#pragma once

#include <optional>

#include "platform/Keymap.h"

// The keyboard the learner's desktop uses now: on X11 the server's own names and active group;
// on Wayland, or where the server names none, the system's setting from locale1 over D-Bus, then
// /etc/default/keyboard. Nothing when none of them names one.
std::optional<KeyboardName> DesktopKeyboardNow();
