#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Hive.h"

// The frame's outer rectangle is stored in "WindowRect": left, top, right, bottom.

// The rectangle the frame opens with: the stored one when it is REG_BINARY of exactly 16 bytes
// and not empty, else the top-left default as wide as the screen and 30 pixels less high. A
// stored rectangle is used as it is, even when it lies off the screen.
LtrbRect ChooseWindowRect(const std::optional<Hive::Value>& stored, Size screen);

// The 16 bytes stored for a rectangle, little-endian signed 32-bit edges.
std::string WindowRectBytes(const LtrbRect& rect);
