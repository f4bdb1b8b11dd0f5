// Painting the whole view: background, picture panel, then the exercise line with the keyboard,
// the result screen, or in idle mode the reason why nothing can be typed.
#include "diagnostics/CatchAll.h"
#include "display/Keyboard.h"
#include "display/Palette.h"
#include "engine/KeyvaneView.h"
#include "platform/Translation.h"

namespace {

// RepaintAfterNewLine marks the result area with its own 50 and 4.6 text heights; change them
// together with the figures here, or part of the bar is not repainted.
constexpr float kResultTop = 50;

}  // namespace

// The height follows from the width, so a picture that is not 4:3 stays at the top edge. In a 1000
// x 600 view the width is 800 and the left edge 100; a 1600 x 900 picture becomes 450 high, a
// square one 800, past the bottom. Both picture sizes must be above zero because of the divisions.
RectF CKeyvaneView::PictureRect(Size client, int pictureWidth, int pictureHeight) {
    // As high as the view for a 4:3 picture, in whole pixels; other shapes keep their own
    // proportions.
    const int wholeWidth = client.height * 4 / 3;
    const float width = float(wholeWidth);
    const float ratio = float(pictureWidth) / float(pictureHeight);
    return RectF{(float(client.width) - width) / 2, 0, width, width / ratio};
}

void CKeyvaneView::OnPaint(Surface& surface) {
    Guarded(kViewSource, 863, "CKeyvaneView::OnPaint", [&] {
        surface.SetSmoothing(true);
        const Size client = m_window.ClientSize();
        surface.FillRectangle(palette::kBlack, Rect{0, 0, client.width, client.height});

        if (m_showPicture && m_picture && m_picture->Width() > 0 && m_picture->Height() > 0) {
            surface.DrawPicture(*m_picture,
                                PictureRect(client, m_picture->Width(), m_picture->Height()));
        }

        switch (m_mode) {
            case ModeSequential:
            case ModeMeasured:
            case ModeCorrecting:
                m_textLine.Draw(client, surface, int(m_typedText.size()), m_exerciseLine,
                                m_wrongMarkShown ? palette::kWrongMark : palette::kOutline);
                if (m_showKeyboard) DrawKeyboard(surface);
                break;
            case ModeResult:
                if (m_showKeyboard) DrawKeyboard(surface);
                PaintResultScreen(surface);
                m_resultAreaPending = true;
                break;
            default:
                if (!m_idleMessage.empty()) {
                    const SizeF size = MeasureText(surface, m_idleMessage);
                    surface.DrawString(m_idleMessage, m_font, palette::kBright,
                                       (float(client.width) - size.width) / 2,
                                       (float(client.height) - size.height) / 2);
                }
                break;
        }
    });
}

void CKeyvaneView::PaintResultScreen(Surface& surface) {
    const float width = float(m_window.ClientSize().width);
    const SizeF average = MeasureText(surface, m_averageSpeedText);
    const float left = (width - average.width) / 2;
    ::DrawRoundedBar(surface, RectF{left, kResultTop, average.width, 4.6f * average.height});
    surface.DrawString(m_lineSpeedText, m_font, palette::kBright, left, kResultTop);
    surface.DrawString(m_averageSpeedText, m_font, palette::kBright, left,
                       kResultTop + average.height);
    surface.DrawString(m_errorsText, m_font, palette::kBright, left,
                       kResultTop + 2 * average.height);

    const std::u16string prompt = Translated("View", OT_TR("View", "Press any key..."));
    const SizeF size = MeasureText(surface, prompt);
    surface.DrawString(prompt, m_font, palette::kBright, (width - size.width) / 2,
                       kResultTop + 3.5f * size.height);
}

void CKeyvaneView::OnSize() {
    Guarded(kViewSource, 709, "CKeyvaneView::OnSize", [&] {
        // A finished measured line is still held while its result shows, so the result screen is
        // repainted on a resize too.
        if (m_exerciseLine.empty()) return;
        LayOutLine();
        m_window.InvalidateAll(true);
    });
}

// Guarded separately from OnPaint, so a failure among the keys still lets the result screen be
// painted after them.
void CKeyvaneView::DrawKeyboard(Surface& surface) {
    Guarded(kViewSource, 677, "CKeyvaneView::DrawKeyboard",
            [&] { DrawKeyboardRows(surface, m_keyRows, m_font, m_window.ClientSize()); });
}

// Measures with the font that the DrawString calls here use; centring and the result area depend
// on that match.
SizeF CKeyvaneView::MeasureText(Surface& surface, const std::u16string& text) {
    return surface.MeasureString(text, m_font);
}
