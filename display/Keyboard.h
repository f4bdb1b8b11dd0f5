#pragma once

#include <optional>

#include "display/KeyCap.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

// The on-screen keyboard in its fixed geometry, centred on the third row's width in the client.
void DrawKeyboardRows(Surface& surface, const KeyRows& rows, const Font& font, Size client);

// A black bar with half-elliptical ends and a thin rim; the default rim is 0, 130, 0.
void DrawRoundedBar(Surface& surface, RectF rect, std::optional<Color> rim = std::nullopt);
