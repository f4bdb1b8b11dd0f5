// The view's life and the events of its window, handed to its parts. The lesson starts live
// beside this file; the log names every part's operations after the view.
#include "engine/KeyvaneView.h"

#include "diagnostics/CatchAll.h"

// The exercise's constructor only stores the host reference, so the view can pass itself before
// its own construction has ended.
CKeyvaneView::CKeyvaneView(ViewWindow& window, Clock& clock, std::filesystem::path programFolder)
    : m_window(window),
      m_clock(clock),
      m_programFolder(std::move(programFolder)),
      m_painter(window),
      m_exercise(*this, clock) {}

CKeyvaneView::~CKeyvaneView() {
    Guarded(kViewSource, 1297, "CKeyvaneView::QQQ",
            [&] { m_progress.SaveAtExit(CourseRunning(), CourseLineIndex()); });
}

void CKeyvaneView::SaveProgress() {
    Guarded(kViewSource, 1297, "CKeyvaneView::QQQ",
            [&] { m_progress.Save(CourseRunning(), CourseLineIndex()); });
}

std::optional<CAccountList> CKeyvaneView::ProgressToSave() const {
    return Guarded(kViewSource, 1297, "CKeyvaneView::QQQ", std::optional<CAccountList>(),
                   [&] { return m_progress.ToSave(CourseRunning(), CourseLineIndex()); });
}

void CKeyvaneView::OnChar(char16_t ch) {
    // The exercise takes intervals as differences between successive clock values, so keys given
    // straight to OnCharAt must be timed on this same clock.
    OnCharAt(ch, m_clock.NowMs());
}

void CKeyvaneView::OnCharAt(char16_t ch, int nowMs) {
    m_exercise.OnCharAt(ch, nowMs);
}

void CKeyvaneView::OnPaint(Surface& surface) {
    const int mode = m_exercise.Mode();
    // The scene refers to the exercise's strings and the note instead of owning them, so it is
    // built anew for each paint and must not be kept beyond it. The typed count is also the index
    // of the next cell: with 3 characters typed, cells 0 to 2 are done and cell 3 comes next.
    const ViewScene scene{
        mode == ModeSequential || mode == ModeMeasured || mode == ModeCorrecting
            ? ViewScene::Screen::Line
        : mode == ModeResult ? ViewScene::Screen::Result
                             : ViewScene::Screen::Idle,
        m_exercise.ExerciseLine(),
        m_exercise.TypedText().size(),
        m_exercise.WrongMarkShown(),
        m_exercise.LineSpeedText(),
        m_exercise.AverageSpeedText(),
        m_exercise.ErrorsText(),
        m_exercise.IdleMessage(),
        m_resultNote,
    };
    m_painter.OnPaint(surface, scene);
}

void CKeyvaneView::OnSize() {
    m_painter.OnSize(m_exercise.ExerciseLine());
}

void CKeyvaneView::ReplaceLine(const std::u16string& line) {
    m_exercise.ReplaceLine(line);
}

void CKeyvaneView::RepaintAfterNewLine(LtrbRect oldTextArea) {
    // A note belongs to one result: the next line, or the next result, takes it away.
    m_painter.RepaintAfterNewLine(oldTextArea, m_exercise.AverageSpeedText(), m_resultNote);
    // Cleared only after the painter has been given the note, because the area to repaint is
    // worked out from its text.
    m_resultNote.clear();
}

void CKeyvaneView::SetResultNote(std::u16string note) {
    if (m_exercise.Mode() != ModeResult || note == m_resultNote) return;
    // The old note's area is repainted before the move replaces its text, then the new one's. With
    // the second call alone, a long note followed by a short one could leave the ends of its bar
    // on screen.
    m_painter.RepaintResultNote(m_exercise.AverageSpeedText(), m_resultNote);
    m_resultNote = std::move(note);
    m_painter.RepaintResultNote(m_exercise.AverageSpeedText(), m_resultNote);
}

void CKeyvaneView::DrawTypedChange(int typed, bool wrongMark) {
    m_painter.DrawTypedChange(typed, wrongMark);
}

void CKeyvaneView::StartNextEntry() {
    if (m_text)
        m_exercise.NextMeasuredLine();
    else
        SetLesson(m_progress.LessonIndex() + 1);
}

int CKeyvaneView::RequiredSpeed() const {
    // A text asks for no speed: every result goes on to its next line.
    return m_text ? -1 : m_progress.RequiredSpeed();
}

void CKeyvaneView::DescribeLine(FinishedLine& line) const {
    // The course's description comes first so that a text's own entry and title replace it. The
    // exercise has already set the mode and adds the line's text and keys after this call.
    m_progress.DescribeLine(line);
    if (!m_text) return;
    line.entry = -1;
    line.title = m_text->title;
    // Only a measured line takes the text's mode; a correcting line typed within a text is still
    // recorded as correcting.
    if (line.mode == LineMode::Measured) line.mode = m_text->mode;
}
