// Painting the whole view: background, picture panel, then the exercise line with the keyboard,
// the result screen, or in idle mode the reason why nothing can be typed; and the small drawings
// and repaints of the line between paints.
#include "display/ViewPainter.h"

#include "diagnostics/CatchAll.h"
#include "display/Keyboard.h"
#include "platform/Translation.h"

namespace {

// RepaintAfterNewLine writes this 50 out again as a number, so the two must change together.
constexpr float kResultTop = 50;
// Between a result note and its bar's edge, in heights of the result screen's text.
constexpr float kNoteMargin = 0.1f;

}  // namespace

ViewPainter::ViewPainter(ViewWindow& window) : m_window(window) {
    Guarded(kViewSource, 165, "CKeyvaneView::QQQ", [&] { m_font = ViewFont(); });
}

// In a client of 1000 x 600 the picture is 800 wide and starts at x 100. One of 1600 x 800 then
// becomes 400 high, from the top edge. The picture's height divides, so it must not be 0; OnPaint
// checks that first.
RectF ViewPainter::PictureRect(Size client, int pictureWidth, int pictureHeight) {
    // As high as the view for a 4:3 picture, in whole pixels; other shapes keep their own
    // proportions.
    const int wholeWidth = client.height * 4 / 3;
    const float width = float(wholeWidth);
    const float ratio = float(pictureWidth) / float(pictureHeight);
    return RectF{(float(client.width) - width) / 2, 0, width, width / ratio};
}

void ViewPainter::OnPaint(Surface& surface, const ViewScene& scene) {
    Guarded(kViewSource, 863, "CKeyvaneView::OnPaint", [&] {
        surface.SetSmoothing(true);
        const Size client = m_window.ClientSize();
        surface.FillRectangle(palette::kBlack, Rect{0, 0, client.width, client.height});

        if (m_showPicture && m_picture && m_picture->Width() > 0 && m_picture->Height() > 0) {
            surface.DrawPicture(*m_picture,
                                PictureRect(client, m_picture->Width(), m_picture->Height()));
        }

        switch (scene.screen) {
            case ViewScene::Screen::Line:
                m_textLine.Draw(client, surface, int(scene.typed), scene.line,
                                scene.wrongMark ? palette::kWrongMark : palette::kOutline,
                                scene.wrongMark);
                // Remembers which cell has the three-row mark, so that DrawTypedChange can erase
                // it in the same shape; -1 stands for none.
                m_heavyMarkAt = scene.wrongMark ? int(scene.typed) : -1;
                if (m_showKeyboard) DrawKeyboard(surface);
                break;
            case ViewScene::Screen::Result:
                if (m_showKeyboard) DrawKeyboard(surface);
                PaintResultScreen(surface, scene);
                // The result box covers more than the line's area, so the next RepaintAfterNewLine
                // has to invalidate it too.
                m_resultAreaPending = true;
                break;
            case ViewScene::Screen::Idle:
                if (!scene.idleMessage.empty()) {
                    const SizeF size = MeasureText(surface, scene.idleMessage);
                    surface.DrawString(scene.idleMessage, m_font, palette::kBright,
                                       (float(client.width) - size.width) / 2,
                                       (float(client.height) - size.height) / 2);
                }
                break;
        }
    });
}

void ViewPainter::PaintResultScreen(Surface& surface, const ViewScene& scene) {
    const float width = float(m_window.ClientSize().width);
    const SizeF average = MeasureText(surface, scene.averageSpeedText);
    const float left = (width - average.width) / 2;
    // The average speed's text sets the box's width and the left edge of all three texts. With a
    // text height of 25 the box runs from 50 to 165, the texts start at 50, 75 and 100, and the
    // prompt at 137.5.
    DrawRoundedBar(surface, RectF{left, kResultTop, average.width, 4.6f * average.height});
    surface.DrawString(scene.lineSpeedText, m_font, palette::kBright, left, kResultTop);
    surface.DrawString(scene.averageSpeedText, m_font, palette::kBright, left,
                       kResultTop + average.height);
    surface.DrawString(scene.errorsText, m_font, palette::kBright, left,
                       kResultTop + 2 * average.height);

    const std::u16string prompt = Translated("View", OT_TR("View", "Press any key..."));
    const SizeF size = MeasureText(surface, prompt);
    surface.DrawString(prompt, m_font, palette::kBright, (width - size.width) / 2,
                       kResultTop + 3.5f * size.height);

    if (scene.resultNote.empty()) return;
    const std::u16string note(scene.resultNote);
    const RectF bar = ResultNoteBar(average, MeasureText(surface, note));
    DrawRoundedBar(surface, bar);
    surface.DrawString(note, m_font, palette::kBright, bar.x, bar.y + kNoteMargin * average.height);
}

// Painting and ResultNoteArea both take the bar from here, so what is invalidated follows what is
// drawn. With both texts 25 high the bar starts at 177.5, which is 12.5 below the box, and is 30
// high.
RectF ViewPainter::ResultNoteBar(SizeF average, SizeF note) const {
    // Half a line below the box, centred on its own width as the prompt is.
    const float width = float(m_window.ClientSize().width);
    return RectF{(width - note.width) / 2, kResultTop + 5.1f * average.height, note.width,
                 note.height + 2 * kNoteMargin * average.height};
}

LtrbRect ViewPainter::ResultNoteArea(const std::u16string& averageSpeedText,
                                     std::u16string_view note) {
    const std::unique_ptr<Surface> measuring = m_window.MeasuringSurface();
    const RectF bar = ResultNoteBar(MeasureText(*measuring, averageSpeedText),
                                    MeasureText(*measuring, std::u16string(note)));
    // The rim's round ends reach a quarter of its height beyond the bar, and 2 px above and
    // below it.
    const float reach = (bar.height + 4) / 4 + 1;
    // The casts cut fractions off, so right and bottom get 1 more to cover a pixel that is only
    // partly painted. For a bar 30 high, `reach` is 9.5.
    return InflateRect(
        LtrbRect{int(bar.x - reach), int(bar.y - 2), int(bar.x + bar.width + reach) + 1,
                 int(bar.y + bar.height + 2) + 1},
        4, 4);
}

void ViewPainter::RepaintResultNote(const std::u16string& averageSpeedText,
                                    std::u16string_view note) {
    if (!note.empty()) m_window.InvalidateRect(ResultNoteArea(averageSpeedText, note), true);
}

void ViewPainter::OnSize(const std::u16string& line) {
    Guarded(kViewSource, 709, "CKeyvaneView::OnSize", [&] {
        // The line is centred for the client's size, so a new size needs a new layout before the
        // repaint; without a line there is nothing to place.
        if (line.empty()) return;
        LayOutLine(line);
        m_window.InvalidateAll(true);
    });
}

void ViewPainter::LayOutLine(const std::u16string& line) {
    // The index belongs to the cells that are about to be replaced.
    m_heavyMarkAt = -1;
    const Size client = m_window.ClientSize();
    if (line.empty()) {
        m_textLine.Clear();  // nothing to measure, so no measuring surface
        return;
    }
    const std::unique_ptr<Surface> measuring = m_window.MeasuringSurface();
    m_textLine.Layout(client, *measuring, line);
}

// Draws straight to the window, without a paint. `typed` is the index of the last character typed,
// and the mark goes under the one after it; below 0 nothing is typed yet and the first cell gets
// the wrong mark. With 4, a wrong key puts the heavy mark under cell 5; the right key then comes
// with 5, which erases that mark and moves on to 6.
void ViewPainter::DrawTypedChange(int typed, bool wrongMark) {
    if (typed < 0) {
        DrawMark(*m_window.DirectSurface(), palette::kWrongMark, m_textLine.cells.at(0), true);
        m_heavyMarkAt = 0;
        return;
    }
    const CCharCell& cell = m_textLine.cells.at(std::size_t(typed));
    // at() throws when there is no such cell, so the line's last character cannot be handled here.
    const CCharCell& next = m_textLine.cells.at(std::size_t(typed) + 1);
    const std::unique_ptr<Surface> surface = m_window.DirectSurface();
    // The erase covers what the mark covered: the heavy shape where a wrong key left one.
    DrawMark(*surface, m_typedMarkColor, cell, m_heavyMarkAt == typed);
    // Drawn after the erase, whose upper row lies within the cell and could otherwise cut into the
    // character.
    surface->DrawString(cell.text, m_textLine.font, palette::kTyped, float(cell.x), float(cell.y));
    DrawMark(*surface, wrongMark ? palette::kWrongMark : m_nextMarkColor, next, wrongMark);
    m_heavyMarkAt = wrongMark ? typed + 1 : -1;
}

// The new line must be laid out before this call: `oldTextArea` is where the previous one stood,
// and the union with the present area clears both.
void ViewPainter::RepaintAfterNewLine(LtrbRect oldTextArea, const std::u16string& averageSpeedText,
                                      std::u16string_view resultNote) {
    RepaintResultNote(averageSpeedText, resultNote);
    if (!m_resultAreaPending) {
        m_window.InvalidateRect(InflateRect(UnionRect(GetTextArea(), oldTextArea), 1, 1), true);
        return;
    }
    // Cleared here, so the following lines invalidate only the line's own areas until a result is
    // painted again.
    m_resultAreaPending = false;
    const std::unique_ptr<Surface> measuring = m_window.MeasuringSurface();
    const SizeF text = MeasureText(*measuring, averageSpeedText);
    const float width = float(m_window.ClientSize().width);
    const float left = (width - text.width) / 2;
    LtrbRect area{int(left), 50, int(left + text.width), int(double(text.height) * 4.6 + 50)};
    // The second `d` is taken after the left edge has moved. A text 200 wide in a client of 800
    // spans 300 to 500; the left edge goes to 200, the width is then 300, and the right edge goes
    // to 650.
    int d = area.right - area.left;
    area.left -= d / 2;
    d = area.right - area.left;
    area.right += d / 2;
    m_resultArea = InflateRect(UnionRect(area, oldTextArea), 4, 4);
    m_window.InvalidateRect(m_resultArea, true);
}

void ViewPainter::DrawKeyboard(Surface& surface) {
    Guarded(kViewSource, 677, "CKeyvaneView::DrawKeyboard", [&] {
        DrawKeyboardRows(surface, m_keyRows, m_font, m_window.ClientSize(), m_altGrLabels);
    });
}

SizeF ViewPainter::MeasureText(Surface& surface, const std::u16string& text) {
    // Measures in the view's font, the one these texts are drawn in; the exercise line has its own
    // font and is measured in CTextLine::Layout.
    return surface.MeasureString(text, m_font);
}
