#pragma once

#include <optional>
#include <string_view>

#include "platform/Keymap.h"

// Which keyboard the desktop uses now, from what the desktop stores about it. Each reader takes
// the bytes or texts as the desktop keeps them and gives the layout and variant only (the rest
// of the name comes from the list of keyboards); nothing for a setting that names none.

// The X server's `_XKB_RULES_NAMES` root property: rules, model, layouts, variants and options,
// each ended by a NUL. `group` is the active group, the index into the comma-separated layouts.
std::optional<KeyboardName> KeyboardFromRulesNames(std::string_view property, int group);

// The system's keyboard setting in the form of /etc/default/keyboard: shell assignments of
// XKBLAYOUT and XKBVARIANT, the first layout being the one a session starts with.
std::optional<KeyboardName> KeyboardFromDefaultFile(std::string_view file);

// Comma-separated layouts and variants, as locale1 gives them (X11Layout, X11Variant), the
// `group`th taken; the first where there is no such group.
std::optional<KeyboardName> KeyboardFromLists(std::string_view layouts, std::string_view variants,
                                              int group);
