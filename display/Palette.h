#pragma once

#include "platform/Geometry.h"

// The view's colours, green on black, each shade declared once. The direct drawing after a key,
// the full paint of the line, the keyboard and the result screen all take them from here.
namespace palette {

// The background, the inside of the line's box, of the keys and of the bars; it also erases the
// mark under a typed character.
inline constexpr Color kBlack = Color::Rgb(0, 0, 0);
// Characters still to type, key labels, the result texts, the mark drawn right after a key.
inline constexpr Color kBright = Color::Rgb(0, 255, 0);
// Characters already typed.
inline constexpr Color kTyped = Color::Rgb(0, 125, 0);
// The rim of the line's box, of the keyboard's frame and of the result box.
inline constexpr Color kRim = Color::Rgb(0, 130, 0);
// Key outlines, and the mark under the next character as a full paint draws it.
inline constexpr Color kOutline = Color::Rgb(0, 200, 0);
// The mark under the expected character after a wrong key, when wrong keys are marked.
inline constexpr Color kWrongMark = Color::Rgb(255, 0, 0);
// The space bar's rim.
inline constexpr Color kSpaceRim = Color::Rgb(0, 150, 0);

}  // namespace palette
