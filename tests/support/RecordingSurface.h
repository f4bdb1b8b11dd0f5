#pragma once

#include <string>
#include <vector>

#include "platform/Surface.h"

// A surface that logs every call as one line of text and measures with fixed metrics, so that
// geometry can be asserted exactly:
//   smoothing on | fillrect 10,20 30x40 #00ff00 | fillrectf 1.5,2 3x4 #000000
//   fillellipse ... | fillellipsef ... | ellipse ... | line 103,180-116,180 #000000
//   text "ab" 12,34 24px #00ff00 | picture 100,0 800x600
// Metrics: every character is `charWidth` wide and the font's size + 4 high (measured as one
// character with the bounds (0, 0, width, height)); a string measures the sum of its characters.
class RecordingSurface : public Surface {
public:
    int charWidth = 10;
    int spaceWidth = 5;
    std::vector<std::string> calls;

    std::string Joined(const char* separator = "\n") const;
    void Clear() { calls.clear(); }

    void SetSmoothing(bool on) override;
    void FillRectangle(Color color, Rect r) override;
    void FillRectangle(Color color, RectF r) override;
    void FillEllipse(Color color, Rect bounds) override;
    void FillEllipse(Color color, RectF bounds) override;
    void DrawEllipse(Color pen, Rect bounds) override;
    void DrawLine(Color pen, int x1, int y1, int x2, int y2) override;
    void DrawString(const std::u16string& text, const Font& font, Color color, float x,
                    float y) override;
    SizeF MeasureString(const std::u16string& text, const Font& font) override;
    Rect MeasureCharacter(char16_t ch, const Font& font) override;
    void DrawPicture(const Picture& picture, RectF destination) override;
};

std::string ColorText(Color c);  // "#rrggbb"
