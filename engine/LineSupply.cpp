// Where every exercise line comes from: the lesson file, or the correcting lines built from the
// slowest and the mistyped keys of the last measured line.
#include <algorithm>
#include <bitset>
#include <unordered_set>

#include "diagnostics/CatchAll.h"
#include "engine/CorrectingLines.h"
#include "engine/Exercise.h"

namespace {

constexpr int kSlowestCount = 30;
constexpr int kDrillTargetCount = 5;
// Symbols already taken as drill targets; nearly all are one unit long.
class SeenSymbols {
public:
    // True when `symbol` was not seen before.
    bool Insert(const std::u16string& symbol) {
        if (symbol.size() != 1) return m_others.insert(symbol).second;
        const bool fresh = !m_units[symbol[0]];
        m_units[symbol[0]] = true;
        return fresh;
    }

private:
    std::bitset<0x10000> m_units;
    std::unordered_set<std::u16string> m_others;
};

}  // namespace

void Exercise::GenerateNewLine() {
    ++m_linesTaken;
    Guarded(kViewSource, 1020, "CKeyvaneView::GenerateNewLine", [&] {
        const LtrbRect oldTextArea = m_host.TextArea();
        switch (m_mode) {
            case ModeSequential: {
                // Lines that cleaning emptied are passed over; running out of them ends the file.
                std::u16string line;
                while (line.empty() && m_lineIndex < int(m_lessonLines.size()))
                    line = GetNextLineFromFile();
                if (line.empty()) {
                    m_lineIndex = 0;
                    m_host.StartNextEntry();
                } else {
                    ShowLine(line);
                }
                break;
            }
            case ModeMeasured:
                if (m_fileLineCount == 1 && !m_recent.HasNewKeys()) {
                    // Only the line's first key was typed, and it is never timed: there is no
                    // speed to show and nothing to drill, so the next line is measured instead.
                    m_fileLineCount = 0;
                    ShowFileLine();
                } else if (m_fileLineCount == 1) {
                    SetMode(ModeResult);
                    m_fileLineCount = 0;
                    CalculateResult();
                    BuildCorrectingLines();
                    m_host.ResultShown();
                } else {
                    ShowFileLine();
                }
                break;
            case ModeCorrecting: {
                std::u16string line;
                while (line.empty() && m_correctingIndex < kCorrectingLineCount)
                    line = GetNextCorrectingLine();
                if (!line.empty()) {
                    ShowLine(line);
                    break;
                }
                // The pass is over (or had nothing left to type): the next measured line.
                SetMode(ModeMeasured);
                m_correctingIndex = 0;
                m_keystrokes.Reset();
                ShowFileLine();
                break;
            }
            default:
                break;
        }
        m_typedText.clear();
        m_lineStart = true;
        m_host.RepaintAfterNewLine(oldTextArea);
    });
}

void Exercise::ShowLine(const std::u16string& line) {
    m_exerciseLine = line;
    m_lineKeys.clear();  // a line left before its end is not kept
    m_wrongMarkShown = false;
    m_host.LayOutLine(m_exerciseLine);
}

void Exercise::ReplaceLine(const std::u16string& line) {
    // Logged as the line supply's own failures are.
    Guarded(kViewSource, 1020, "CKeyvaneView::GenerateNewLine", [&] {
        if (line.empty() || m_mode == ModeIdle || m_mode == ModeResult) return;
        const LtrbRect oldTextArea = m_host.TextArea();
        ShowLine(line);
        m_typedText.clear();
        m_lineStart = true;
        m_host.RepaintAfterNewLine(oldTextArea);
    });
}

void Exercise::ShowFileLine() {
    // One taken line whatever number of emptied lines was passed over on the way, so that the
    // next call still finds the measured line finished.
    const int taken = m_fileLineCount;
    std::u16string line;
    for (std::size_t tries = 0; line.empty() && tries < m_lessonLines.size(); ++tries)
        line = GetNextLineFromFile();
    m_fileLineCount = taken + 1;
    if (line.empty()) {
        GoIdle(NoLinesMessage());
        return;
    }
    ShowLine(line);
}

std::u16string Exercise::GetNextLineFromFile() {
    return Guarded(kViewSource, 910, "CKeyvaneView::GetNextLineFromFile", std::u16string(), [&] {
        ++m_fileLineCount;
        if (m_lineIndex >= int(m_lessonLines.size())) m_lineIndex = 0;
        const int index = m_lineIndex++;
        return m_lessonLines.at(std::size_t(index));
    });
}

std::u16string Exercise::GetNextCorrectingLine() {
    return Guarded(kViewSource, 1124, "CKeyvaneView::GetNextCorrectingLine", std::u16string(), [&] {
        const int index = m_correctingIndex++;
        return m_correctingLines.at(std::size_t(index));
    });
}

void Exercise::BuildCorrectingLines() {
    Guarded(kViewSource, 1208, "CKeyvaneView::QQQ", [&] {
        m_slowest.clear();
        m_drillTargets.clear();
        m_errorKeys.clear();
        // The 30 slowest correct keys other than a space, then the errors.

        m_keystrokes.MarkSlowest(kSlowestCount, m_slowest);
        m_keystrokes.CollectErrors(m_errorKeys);

        SeenSymbols seen;
        for (const auto* list : {&m_errorKeys, &m_slowest})
            for (const CCombination& rec : *list)
                if (seen.Insert(rec.symbol)) m_drillTargets.push_back(rec);

        // With no target at all the first lookup fails: the old lines stay and the caller goes
        // on without a correcting pass.
        for (std::size_t k = 0; m_drillTargets.size() < kDrillTargetCount; ++k) {
            CCombination copy = m_drillTargets.at(k);
            m_drillTargets.push_back(std::move(copy));
        }

        m_correctingLines.clear();
        for (std::size_t t = 0; t < kDrillTargetCount; ++t) {
            m_correctingLines.push_back(MakePairLine(m_drillTargets[t]));
            m_correctingLines.push_back(MakeTripleLine(m_drillTargets[t]));
        }
    });
}
