#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Surface.h"

class ViewWindow;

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

    // Measures through the window's measuring surface and sets laidOut. An empty line gives no
    // cells and empty rectangles.
    void Layout(ViewWindow& window, const std::u16string& line);
    // Lays the line out first if it never was. Draws nothing for an empty line, and no mark
    // when typedCount is not below the number of cells.
    void Draw(ViewWindow& window, Surface& surface, int typedCount, const std::u16string& line);
};

Font LineFont();  // "Times New Roman", 24 pixels, regular
Font ViewFont();  // "Times New Roman", 22 pixels, regular
