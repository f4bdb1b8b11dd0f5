// The exercise's life and keystroke judging. Its line supply and results live beside this file;
// the log names them all after the view, whose operations they were.
#include "engine/Exercise.h"

#include <algorithm>

#include "diagnostics/CatchAll.h"
#include "platform/Text.h"
#include "platform/Translation.h"

namespace {

bool HasLineToType(const std::vector<std::u16string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const auto& line) { return !line.empty(); });
}

}  // namespace

Exercise::Exercise(ExerciseHost& host, Clock& clock) : m_host(host), m_clock(clock) {}

void Exercise::SetMode(int mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    m_host.ModeChanged();
}

void Exercise::OnCharAt(char16_t ch, int nowMs) {
    Guarded(kViewSource, 517, "CKeyvaneView::OnChar", [&] {
        // Modulo 2^32, so that a clock that wrapped after 24 days still gives the true interval.
        const int interval = int(unsigned(nowMs) - unsigned(m_lastClock));
        m_lastClock = nowMs;

        if (m_mode == ModeResult) {
            LeaveResult();
            return;
        }
        if (m_mode == ModeIdle) {
            m_host.RepaintAll();
            return;
        }

        CCombination& rec = m_keystrokes.Next(interval);

        const bool wasLineStart = m_lineStart;
        if (m_lineStart) {
            rec.state = StateLineStart;
            m_lineStart = false;
        } else if (m_mode == ModeMeasured) {
            m_recent.Push(ch, interval);
        }

        m_typedText.push_back(ch);
        rec.symbol = std::u16string(1, ch);
        m_keystrokes.Combine();

        const std::size_t typed = m_typedText.size();
        const bool right =
            typed <= m_exerciseLine.size() && m_exerciseLine.compare(0, typed, m_typedText) == 0;
        if (m_history) m_lineKeys.push_back({m_exerciseLine.at(typed - 1), ch, interval, right});
        if (!right) {
            rec.state = StateError;
            m_typedText.pop_back();
            rec.symbol = std::u16string(1, m_exerciseLine.at(m_typedText.size()));
            if (m_sound) m_host.ErrorBeep();
            if (!wasLineStart && m_mode == ModeMeasured) m_recent.MarkLastError();
            m_wrongMarkShown = m_markWrongKeys;
        } else if (m_typedText == m_exerciseLine) {
            if (m_history) {
                // Taken first: the next line may belong to another entry.
                FinishedLine finished = TakeFinishedLine();
                GenerateNewLine();
                // Only a measured line ends on the result screen, whatever mode it is recorded as.
                if (m_mode == ModeResult)
                    finished.result =
                        LineResultFigures{m_lineSpeed, m_averageSpeed, m_resultErrors};
                // Only queued: the history is written away from the keystroke.
                m_history->LineFinished(std::move(finished));
            } else {
                // Replaces the line (and may reset the log); `rec` is not used after this.
                GenerateNewLine();
            }
        }

        if (right) m_wrongMarkShown = false;
        if (!m_typedText.empty()) {
            m_host.DrawTypedChange(int(m_typedText.size()) - 1, m_wrongMarkShown);
        } else if (m_wrongMarkShown) {
            // A wrong first key: no typed cell to redraw, only the mark of the expected one.
            m_host.DrawTypedChange(-1, true);
        }
        m_keystrokes.Advance();
    });
}

bool Exercise::StartLesson(int kind, int lineIndex, std::filesystem::path lessonFile,
                           std::vector<std::u16string> lines) {
    m_lineIndex = std::max(0, lineIndex);
    SetMode(kind);
    m_lessonFile = std::move(lessonFile);
    m_lessonLines = std::move(lines);

    m_correctingIndex = 0;
    m_fileLineCount = 0;
    m_keystrokes.Reset();
    m_lineStart = true;
    m_recent.Reset();

    if (!HasLineToType(m_lessonLines)) {
        GoIdle(NoLinesMessage());
        return false;
    }
    m_idleMessage.clear();
    GenerateNewLine();
    return true;
}

FinishedLine Exercise::TakeFinishedLine() {
    FinishedLine line;
    line.endedUtcMs = m_clock.UtcMs();
    line.mode = m_mode == ModeMeasured     ? LineMode::Measured
                : m_mode == ModeCorrecting ? LineMode::Correcting
                                           : LineMode::Sequential;
    m_host.DescribeLine(line);
    line.text = m_exerciseLine;
    line.keys = std::move(m_lineKeys);
    m_lineKeys.clear();
    return line;
}

void Exercise::GoIdle(const std::u16string& message) {
    SetMode(ModeIdle);
    m_idleMessage = message;
    m_exerciseLine.clear();
    m_lineKeys.clear();
    m_typedText.clear();
    m_host.LayOutLine(m_exerciseLine);
    m_host.RepaintAll();
}

std::u16string Exercise::NoLinesMessage() const {
    return FillIn(Translated("View", OT_TR("View", "no lines to type in %1")),
                  {FromUtf8(m_lessonFile.native())});
}
