#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Geometry.h"
#include "platform/Hive.h"

// The frame's outer rectangle is stored in "WindowRect": left, top, right, bottom.

// The rectangle the frame opens with: the stored one when it is REG_BINARY of exactly 16 bytes
// and not empty, fitted to `screens` (see FitOnScreens), else the top-left default as wide as
// the screen and 30 pixels less high.
LtrbRect ChooseWindowRect(const std::optional<Hive::Value>& stored, Size screen,
                          std::span<const LtrbRect> screens);

// A rectangle kept from another monitor, another scale factor or a damaged store brought onto a
// screen: unchanged when it lies wholly within one of `screens` (the usable area of each, the
// primary first); else moved onto the screen it overlaps most, or the primary when it overlaps
// none, and shrunk to that screen's size where it is larger. Empty screens are passed over;
// with none left the rectangle stays as it is.
LtrbRect FitOnScreens(const LtrbRect& rect, std::span<const LtrbRect> screens);

// Width and height of a rectangle, each at most INT_MAX and 0 when the edges are the wrong way.
Size SizeOf(const LtrbRect& rect);

// The 16 bytes stored for a rectangle, little-endian signed 32-bit edges.
std::string WindowRectBytes(const LtrbRect& rect);
