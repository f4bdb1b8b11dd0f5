#pragma once

#include <optional>
#include <string>

#include "platform/Geometry.h"

// What the typing view shows, in words: the line to type, the result screen or the message
// painted while there is nothing to type. The window reads it for assistive technology, and
// only while some is listening.
struct ShownText {
    std::u16string text;
    // Where in `text` the next character to type is; -1 while nothing is typed (the result
    // screen, an idle view).
    int caret = -1;
    // Moves whenever a new line is put up, so that a line typed through and the same line shown
    // again are told apart from a key that left everything as it was.
    int line = 0;

    bool operator==(const ShownText&) const = default;
};

// The view as text; reading it changes nothing.
class ViewText {
public:
    virtual ShownText Shown() const = 0;
    // Where a character of the shown text is drawn in the window, for a magnifier following the
    // caret; nothing where the text is not laid out character by character.
    virtual std::optional<Rect> CharacterArea(int offset) const = 0;

protected:
    ~ViewText() = default;
};
