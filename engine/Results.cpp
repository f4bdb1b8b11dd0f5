// The figures of the result screen and the key that leaves it.
#include <string>

#include "diagnostics/CatchAll.h"
#include "engine/Exercise.h"
#include "engine/ResultFigures.h"

void Exercise::CalculateResult() {
    Guarded(kViewSource, 1115, "CKeyvaneView::CalculateResult", [&] {
        const ResultFigures figures = FiguresOf(m_recent);
        m_recent.MarkCounted();
        m_lineSpeed = figures.lineSpeed;
        m_lineSpeedText = ::LineSpeedText(m_lineSpeed);
        m_averageSpeed = figures.averageSpeed;
        m_averageSpeedText = ::AverageSpeedText(m_averageSpeed);
        m_resultErrors = figures.errors;
        m_errorsText = ::ErrorsText(figures.errors);
    });
}

void Exercise::NextMeasuredLine() {
    if (m_mode != ModeResult) return;
    // The end of a correcting pass: the log reset and the next measured line taken.
    SetMode(ModeCorrecting);
    m_correctingIndex = kCorrectingLineCount;
    GenerateNewLine();
}

void Exercise::LeaveResult() {
    if (m_averageSpeed > m_host.RequiredSpeed()) {
        m_host.StartNextEntry();
        return;
    }
    SetMode(ModeCorrecting);
    // A line that gave nothing to drill leaves the correcting lines of an earlier result, which
    // are typed again; only when there never were any does it go on to the next measured line.
    if (m_drillTargets.empty() && m_correctingLines.empty())
        m_correctingIndex = kCorrectingLineCount;
    GenerateNewLine();
}
