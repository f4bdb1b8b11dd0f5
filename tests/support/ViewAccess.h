#pragma once

#include <string>
#include <vector>

#include "engine/KeyvaneView.h"

// The view's state as tests read it, and the few set-ups that only a store or a lesson file could
// otherwise give: an account list without a hive, a layout folder named before any lesson
// starts, a line that no lesson file could hold.
class ViewAccess {
public:
    explicit ViewAccess(CKeyvaneView& view) : m_view(view) {}

    CAccountList& Accounts() { return m_view.m_accounts; }
    // Names the layout folder as a stored account would, without starting a lesson.
    void UseLayout(const std::u16string& path) { m_view.m_layoutPath = path; }
    // Shows `line` as the next line of the running lesson.
    void ShowLine(const std::u16string& line) { m_view.ShowLine(line); }

    int LineIndex() const { return m_view.m_lineIndex; }
    int FileLineCount() const { return m_view.m_fileLineCount; }
    int LastClock() const { return m_view.m_lastClock; }
    const std::vector<std::u16string>& CorrectingLines() const { return m_view.m_correctingLines; }
    const std::vector<CCombination>& Slowest() const { return m_view.m_slowest; }
    const std::vector<CCombination>& DrillTargets() const { return m_view.m_drillTargets; }
    int LineSpeed() const { return m_view.m_lineSpeed; }
    int AverageSpeed() const { return m_view.m_averageSpeed; }
    const std::u16string& LineSpeedText() const { return m_view.m_lineSpeedText; }
    const std::u16string& AverageSpeedText() const { return m_view.m_averageSpeedText; }
    const std::u16string& ErrorsText() const { return m_view.m_errorsText; }
    int ResultAreaPending() const { return m_view.m_resultAreaPending; }
    const std::u16string& IdleMessage() const { return m_view.m_idleMessage; }
    const KeyRows& Keys() const { return m_view.m_keyRows; }
    const CTextLine& TextLine() const { return m_view.m_textLine; }

private:
    CKeyvaneView& m_view;
};
