#pragma once

#include <optional>

#include "display/KeyCap.h"
#include "platform/Geometry.h"

// Moving between the heat map's keys with the arrow keys, in the order of HeatMapKeys: left
// and right along a row, up and down to the key of the next row nearest below or above the
// key's middle. The space bar is the row under the last.

enum class KeyStep { Left, Right, Up, Down };

// The key one step from `from` (an index of HeatMapKeys); `from` where there is no key that
// way; the first key when `from` is none (-1) or out of range.
int HeatMapKeyToward(const KeyRows& rows, Size client, int from, KeyStep step);

// The area of a key of HeatMapKeys as it is drawn; nothing for an index out of range.
std::optional<Rect> HeatMapKeyRect(const KeyRows& rows, Size client, int index);
