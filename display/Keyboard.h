#pragma once

#include <optional>
#include <vector>

#include "display/KeyCap.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

// Where the keyboard's parts lie in a client area.
struct KeyboardLayout {
    std::vector<std::vector<Rect>> keys;  // each key's 49 x 49 square, by row and key
    std::optional<RectF> frame;           // the frame's bar; none without a first row of keys
    RectF spaceBar;                       // the space bar's bar
};
KeyboardLayout LayOutKeyboard(const KeyRows& rows, Size client);

// A key's labels in its square: the shifted character upper left, the unshifted one lower right
// unless it is the shifted letter's small form; with `altGr`, the AltGr character small in the
// lower left corner.
void DrawKeyLabels(Surface& surface, const CKeyCap& key, const Font& font, Rect square, Color color,
                   bool altGr = false);

// The on-screen keyboard in its fixed geometry, centred on the third row's width in the client.
// Rows of any shape are drawn: without a third row (or with an empty one) the widest row centres
// the keyboard, without any key only the space bar is drawn, centred, and the frame needs a
// first row with keys.
// `altGr` adds each key's AltGr character, small (the keyboards the desktop describes; the
// shipped folders' keyboards are drawn without).
void DrawKeyboardRows(Surface& surface, const KeyRows& rows, const Font& font, Size client,
                      bool altGr = false);

// A black bar with half-elliptical ends and a thin rim; the default rim is 0, 130, 0.
void DrawRoundedBar(Surface& surface, RectF rect, std::optional<Color> rim = std::nullopt);
