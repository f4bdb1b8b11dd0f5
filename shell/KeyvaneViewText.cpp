/*
 * Turns what the view shows in its current mode into plain text with a caret, and finds the cell
 * on screen of a character in the exercise line.
 */
#include "shell/KeyvaneViewText.h"

#include "engine/KeyvaneView.h"
#include "platform/Translation.h"

ShownText KeyvaneViewText::Shown() const {
    ShownText shown;
    shown.line = m_view.Practice().LinesTaken();
    const ViewState& view = m_view.State();
    switch (view.Mode()) {
        case ModeResult:
            shown.text = view.LineSpeedText() + u"\n" + view.AverageSpeedText() + u"\n" +
                         view.ErrorsText() + u"\n" +
                         Translated("View", OT_TR("View", "Press any key..."));
            if (!view.ResultNote().empty()) shown.text += u"\n" + view.ResultNote();
            break;
        case ModeIdle:
            shown.text = view.IdleMessage();
            break;
        default:
            shown.text = view.ExerciseLine();
            // The number of characters typed is the caret's offset: after three it is 3, just
            // before the fourth.
            shown.caret = int(view.TypedText().size());
            break;
    }
    return shown;
}

std::optional<Rect> KeyvaneViewText::CharacterArea(int offset) const {
    const ViewState& view = m_view.State();
    // Offsets count into the exercise line, so the two modes where Shown() gives other text have
    // no areas. The sign is tested before the cast, which would turn -1 into a huge index.
    if (view.Mode() == ModeIdle || view.Mode() == ModeResult || offset < 0 ||
        std::size_t(offset) >= view.ExerciseLine().size())
        return std::nullopt;
    const std::vector<CCharCell>& cells = m_view.Painter().TextLine().cells;
    // The cells are the painter's, so their number is checked apart from the line's length.
    if (std::size_t(offset) >= cells.size()) return std::nullopt;
    const CCharCell& cell = cells[std::size_t(offset)];
    return Rect{cell.x, cell.y, cell.width, cell.height};
}
