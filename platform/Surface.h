#pragma once

#include <string>

#include "platform/Geometry.h"

class Picture;

// A font by description; implementations make and cache the real font object.
struct Font {
    std::u16string family;
    int pixelSize = 0;
    int style = 0;  // 0 regular
    friend bool operator==(const Font&, const Font&) = default;
};

// The few 2-D drawing operations the view uses, in device pixels with the origin top left.
// Text is placed by the top-left corner of its layout box and never wraps.
// Results of the operations are not reported: a failed call simply draws nothing.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void SetSmoothing(bool on) = 0;
    virtual void FillRectangle(Color color, Rect r) = 0;
    virtual void FillRectangle(Color color, RectF r) = 0;
    virtual void FillEllipse(Color color, Rect bounds) = 0;
    virtual void FillEllipse(Color color, RectF bounds) = 0;
    // Outline with a pen 1 pixel wide.
    virtual void DrawEllipse(Color pen, Rect bounds) = 0;
    // Line with a pen 1 pixel wide.
    virtual void DrawLine(Color pen, int x1, int y1, int x2, int y2) = 0;
    virtual void DrawString(const std::u16string& text, const Font& font, Color color, float x,
                            float y) = 0;
    // Bounding box of the text laid out in a 2000 x 100 area at (0, 0), default format.
    virtual SizeF MeasureString(const std::u16string& text, const Font& font) = 0;
    // Integer bounds of one character measured as a character range (0, 1) in a 1300 x 1300 area.
    virtual Rect MeasureCharacter(char16_t ch, const Font& font) = 0;
    virtual void DrawPicture(const Picture& picture, RectF destination) = 0;
};
