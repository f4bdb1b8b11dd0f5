#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Geometry.h"
#include "platform/Hive.h"

// The frame's outer rectangle is stored in "WindowRect": left, top, right, bottom.

// Where no rectangle is stored: on X11 the top-left default as wide as the screen and 30 pixels
// less high; on Wayland, whose compositor places the window itself and tells no panel's place,
// the primary screen's usable area, so that the frame with its title bar fits on the screen.
enum class DefaultFrame { ScreenLessThirty, UsableArea };

// The rectangle the frame opens with: the stored one when it is REG_BINARY of exactly 16 bytes
// and not empty, fitted to `screens` (see FitOnScreens), else the default.
LtrbRect ChooseWindowRect(const std::optional<Hive::Value>& stored, Size screen,
                          std::span<const LtrbRect> screens,
                          DefaultFrame defaultFrame = DefaultFrame::ScreenLessThirty);

// A stored rectangle mended only where it cannot be used: one too large for a window to be made
// (a side over kLargestFrameSide, or more than kMostFramePixels in all: its sizes overflow or
// its pictures cannot be allocated), or one with no visible part on any of `screens` (the usable
// area of each, the primary first). Such a rectangle is moved onto the screen it overlaps most,
// or the primary when it overlaps none, and shrunk to that screen's size where it is larger.
// Every other rectangle, partly off the screens or larger than one of them, is used unchanged.
// Empty screens are passed over; with none left the rectangle stays as it is.
LtrbRect FitOnScreens(const LtrbRect& rect, std::span<const LtrbRect> screens);
// The X protocol's coordinates are 16-bit; a frame's backing pictures take 4 bytes a pixel.
inline constexpr int kLargestFrameSide = 32767;
inline constexpr std::int64_t kMostFramePixels = std::int64_t(1) << 26;

// Where a window of its own opens over the frame, wholly on the screen's usable `area`: its
// inside, `wanted` large, shrunk to what the area leaves beside `decoration` (the window
// manager's frame round the inside: left, top, right and bottom widths), centred over `over` and
// then moved onto the area. Returns the inside's rectangle.
LtrbRect PlaceWindowOnArea(Size wanted, const LtrbRect& over, const LtrbRect& area,
                           const LtrbRect& decoration);

// The least room the view needs so that nothing is cut off: the box of the widest shipped line
// (a line of capitals) with its rounded ends, and the keyboard of every shipped layout, which,
// centred on its third row, reaches furthest right with its first. Where the screen leaves less
// room, the room it leaves.
inline constexpr Size kSmallestView{920, 440};
Size SmallestView(Size room);

// Width and height of a rectangle, each at most INT_MAX and 0 when the edges are the wrong way.
Size SizeOf(const LtrbRect& rect);

// The 16 bytes stored for a rectangle, little-endian signed 32-bit edges.
std::string WindowRectBytes(const LtrbRect& rect);
