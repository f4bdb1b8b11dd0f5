#include "shell/KeyvaneViewText.h"

#include "engine/KeyvaneView.h"
#include "platform/Translation.h"

ShownText KeyvaneViewText::Shown() const {
    ShownText shown;
    shown.line = m_view.ProgressMoves();
    switch (m_view.Mode()) {
        case ModeResult:
            shown.text = m_view.LineSpeedText() + u"\n" + m_view.AverageSpeedText() + u"\n" +
                         m_view.ErrorsText() + u"\n" +
                         Translated("View", OT_TR("View", "Press any key..."));
            break;
        case ModeIdle:
            shown.text = m_view.IdleMessage();
            break;
        default:
            shown.text = m_view.ExerciseLine();
            shown.caret = int(m_view.TypedText().size());
            break;
    }
    return shown;
}
