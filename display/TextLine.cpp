/*
 * Cuts a line into one cell per character, centres the cells in the client area and paints them in
 * a rounded box, with a mark under the next character. Layout fills the cells and rectangles, and
 * Draw only reads them, so a new line or client size needs a new Layout before the next Draw.
 * DrawMark works on a single cell, so a mark can also be drawn or erased without painting the
 * whole line.
 */
#include "display/TextLine.h"

#include <algorithm>

#include "display/Palette.h"

namespace {

constexpr int kSpaceAdvance = 12;
constexpr int kBoxMargin = 15;

// A rectangle with circles as high as it is, centred on its left and right edges.
void FillCapsule(Surface& surface, Color color, Rect r) {
    // The circles reach half the height beyond each side of `r`, which textArea in Layout allows
    // for.
    surface.FillRectangle(color, r);
    surface.FillEllipse(color, Rect{r.x - r.height / 2, r.y, r.height, r.height});
    surface.FillEllipse(color, Rect{r.x + r.width - r.height / 2, r.y, r.height, r.height});
}

}  // namespace

Font LineFont() {
    return Font{u"Times New Roman", 24, 0};
}

Font ViewFont() {
    return Font{u"Times New Roman", 22, 0};
}

// Erasing a mark takes the same `heavy` value it was drawn with, or its two lower rows stay
// behind.
void DrawMark(Surface& surface, Color color, const CCharCell& cell, bool heavy) {
    const int y = cell.y + cell.height - 2;
    surface.DrawLine(color, cell.x + 3, y, cell.x + 16, y);
    if (!heavy) return;
    surface.DrawLine(color, cell.x + 3, y + 1, cell.x + 16, y + 1);
    surface.DrawLine(color, cell.x + 3, y + 2, cell.x + 16, y + 2);
}

void CTextLine::Clear() {
    cells.clear();
    boxRect = {};
    frameRect = {};
    textArea = {};
    font = LineFont();
    // Nothing is left to lay out, so Draw does not measure again at each paint of an empty line.
    laidOut = true;
}

void CTextLine::Layout(Size client, Surface& measuring, const std::u16string& line) {
    Clear();
    if (line.empty()) return;

    int runningX = 0;
    int previousAdvance = 0;
    int maxHeight = 0;
    for (char16_t c : line) {
        CCharCell cell;
        cell.text = std::u16string(1, c);
        cell.x = runningX + previousAdvance;
        cell.y = client.height / 4;
        const Rect bounds = measuring.MeasureCharacter(c, font);
        maxHeight = std::max(maxHeight, bounds.height);
        cell.width = bounds.width + 2;
        cell.height = maxHeight;
        cells.push_back(cell);
        runningX = cell.x;
        // The font's own space is too narrow to see where a space was typed.
        previousAdvance = c == u' ' ? kSpaceAdvance : cell.width;
    }

    // The sum is the line's whole width: two cells of 12 and 13 give 25, and in a client 800 wide
    // the first moves to 400 - 12 = 388.
    const int shift = client.width / 2 - (runningX + previousAdvance) / 2;
    for (auto& cell : cells) cell.x += shift;

    const CCharCell& first = cells.front();
    // Uses the advance and not the cell's width, since a space at the end takes 12 pixels.
    const int right = cells.back().x + previousAdvance;
    boxRect = {first.x - kBoxMargin, first.y, right - first.x + 2 * kBoxMargin,
               first.height + first.height / 5};
    frameRect = {boxRect.x - 1, boxRect.y - 2, boxRect.width + 2, boxRect.height + 4};
    textArea = {frameRect.x - frameRect.height / 2, frameRect.y,
                frameRect.x + frameRect.width + frameRect.height / 2,
                frameRect.y + frameRect.height};
}

void CTextLine::Draw(Size client, Surface& surface, int typedCount, const std::u16string& line,
                     Color nextMark, bool heavyMark) {
    if (!laidOut) Layout(client, surface, line);
    if (cells.empty()) return;

    // The rim is a filled shape; the smaller black one on top leaves 1 pixel of it at the sides
    // and 2 above and below.
    FillCapsule(surface, palette::kRim, frameRect);
    FillCapsule(surface, palette::kBlack, boxRect);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CCharCell& cell = cells[i];
        // The sign is tested before the cast, because a negative count would become a huge one and
        // show the whole line as typed.
        const bool typed = typedCount > 0 && i < std::size_t(typedCount);
        surface.DrawString(cell.text, font, typed ? palette::kTyped : palette::kBright,
                           float(cell.x), float(cell.y));
    }
    // A finished line has no next character, so it gets no mark.
    if (typedCount >= 0 && std::size_t(typedCount) < cells.size()) {
        DrawMark(surface, nextMark, cells[std::size_t(typedCount)], heavyMark);
    }
}
