#pragma once

#include <optional>

#include "display/KeyCap.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

// The on-screen keyboard in its fixed geometry, centred on the third row's width in the client.
// Rows of any shape are drawn: without a third row (or with an empty one) the widest row centres
// the keyboard, without any key only the space bar is drawn, centred, and the frame needs a
// first row with keys.
void DrawKeyboardRows(Surface& surface, const KeyRows& rows, const Font& font, Size client);

// A black bar with half-elliptical ends and a thin rim; the default rim is 0, 130, 0.
void DrawRoundedBar(Surface& surface, RectF rect, std::optional<Color> rim = std::nullopt);
