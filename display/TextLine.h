#pragma once

#include <string>
#include <vector>

#include "display/Palette.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

// One character of the exercise line on screen, in view pixels.
struct CCharCell {
    std::u16string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The exercise line cut into character cells, placed for the window's client size, with the box
// drawn around it. It knows nothing of typing beyond how many characters are typed.
class CTextLine {
public:
    std::vector<CCharCell> cells;
    Font font;
    bool laidOut = false;
    Rect boxRect;
    Rect frameRect;
    LtrbRect textArea;

    // No line: no cells and empty rectangles, laid out.
    void Clear();
    // Places the line for a client area of the given size, measuring on `measuring`, and sets
    // laidOut. An empty line gives no cells and empty rectangles and measures nothing.
    void Layout(Size client, Surface& measuring, const std::u16string& line);
    // Lays the line out first on the paint's own surface if it never was. Draws nothing for an
    // empty line, and no mark when typedCount is not below the number of cells; the mark under
    // the next character takes `nextMark`, and the heavy shape with `heavyMark`.
    void Draw(Size client, Surface& surface, int typedCount, const std::u16string& line,
              Color nextMark = palette::kOutline, bool heavyMark = false);
};

// The mark under a character: 13 pixels, whatever the character's width. The heavy one, for a
// wrong key, is three pixels high, so that it differs by its shape and not only by its colour;
// its two lower rows lie in the box's margin below the characters' cells, where no ink is.
void DrawMark(Surface& surface, Color color, const CCharCell& cell, bool heavy = false);

Font LineFont();  // "Times New Roman", 24 pixels, regular
Font ViewFont();  // "Times New Roman", 22 pixels, regular
