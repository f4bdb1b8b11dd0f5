/*
 * Records drawing calls as text instead of painting, so a test can compare what was drawn and in
 * which order. Each drawing method and SetSmoothing appends one entry to `calls`, built by the
 * small formatters below, and Joined puts the entries together. The measuring methods log nothing
 * and answer from the fixed widths and the font size.
 */
#include "tests/support/RecordingSurface.h"

#include <cstdio>

#include "platform/Text.h"

namespace {
// %g drops trailing zeros and keeps six significant digits: 2.0f becomes "2" and 1.5f "1.5".
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
std::string Box(int x, int y, int w, int h) {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
           std::to_string(h);
}
std::string BoxF(RectF r) {
    return Num(r.x) + "," + Num(r.y) + " " + Num(r.width) + "x" + Num(r.height);
}
}  // namespace

std::string ColorText(Color c) {
    // Eight bytes hold exactly "#", six hex digits and the closing null.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.Red(), c.Green(), c.Blue());
    return buf;
}

std::string RecordingSurface::Joined(const char* separator) const {
    std::string out;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The separator goes between entries only, so no calls give an empty string and the last
        // entry has nothing after it.
        if (i) out += separator;
        out += calls[i];
    }
    return out;
}

void RecordingSurface::SetSmoothing(bool on) {
    calls.push_back(on ? "smoothing on" : "smoothing off");
}

void RecordingSurface::FillRectangle(Color color, Rect r) {
    calls.push_back("fillrect " + Box(r.x, r.y, r.width, r.height) + " " + ColorText(color));
}

// The "f" in the entry's name shows which overload was called, even when the coordinates are whole
// numbers.
void RecordingSurface::FillRectangle(Color color, RectF r) {
    calls.push_back("fillrectf " + BoxF(r) + " " + ColorText(color));
}

void RecordingSurface::FillEllipse(Color color, Rect b) {
    calls.push_back("fillellipse " + Box(b.x, b.y, b.width, b.height) + " " + ColorText(color));
}

void RecordingSurface::FillEllipse(Color color, RectF b) {
    calls.push_back("fillellipsef " + BoxF(b) + " " + ColorText(color));
}

void RecordingSurface::DrawEllipse(Color pen, Rect b) {
    calls.push_back("ellipse " + Box(b.x, b.y, b.width, b.height) + " " + ColorText(pen));
}

void RecordingSurface::DrawLine(Color pen, int x1, int y1, int x2, int y2) {
    calls.push_back("line " + std::to_string(x1) + "," + std::to_string(y1) + "-" +
                    std::to_string(x2) + "," + std::to_string(y2) + " " + ColorText(pen));
}

void RecordingSurface::DrawString(const std::u16string& text, const Font& font, Color color,
                                  float x, float y) {
    calls.push_back("text \"" + ToUtf8(text) + "\" " + Num(x) + "," + Num(y) + " " +
                    std::to_string(font.pixelSize) + "px " + ColorText(color));
}

// With the default widths "a b" at pixel size 24 measures 10 + 5 + 10 = 25 wide and 28 high. An
// empty string has no width but keeps the height.
SizeF RecordingSurface::MeasureString(const std::u16string& text, const Font& font) {
    float width = 0;
    for (char16_t c : text) width += float(MeasureCharacter(c, font).width);
    return {width, float(font.pixelSize + 4)};
}

// Only U+0020 gets spaceWidth; other blanks, such as a no-break space, count as charWidth.
Rect RecordingSurface::MeasureCharacter(char16_t ch, const Font& font) {
    return {0, 0, ch == u' ' ? spaceWidth : charWidth, font.pixelSize + 4};
}

// The entry holds the destination alone, so two different pictures drawn to the same place read
// the same.
void RecordingSurface::DrawPicture(const Picture&, RectF destination) {
    calls.push_back("picture " + BoxF(destination));
}
