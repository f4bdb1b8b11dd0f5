// The figures of the result screen and the key that leaves it.
#include <string>

#include "diagnostics/CatchAll.h"
#include "engine/KeyvaneView.h"

namespace {

// Symbols per minute, cut toward zero; no time at all (a line of one key, keys timed at 0 ms)
// is no speed at all.
int SymbolsPerMinute(long long symbols, long long timeMs) {
    return timeMs == 0 ? 0 : int(symbols * 1000 * 60 / timeMs);
}

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace

void CKeyvaneView::CalculateResult() {
    Guarded(kViewSource, 1115, "CKeyvaneView::CalculateResult", [&] {
        long long symbols = 0, time = 0;
        int errors = 0;
        for (CCombination& rec : m_recent) {
            if (rec.state == StateNewCorrect) {
                ++symbols;
                time += rec.interval;
                rec.state = StateCountedCorrect;
            } else if (rec.state == StateNewError) {
                time += rec.interval;
                ++errors;
                rec.state = StateUsed;
            }
        }
        m_lineSpeed = SymbolsPerMinute(symbols, time);
        m_lineSpeedText =
            Ascii("Speed (last line): " + std::to_string(m_lineSpeed) + " symbols per a minute.");

        symbols = 0;
        time = 0;
        for (const CCombination& rec : m_recent) {
            if (rec.state == StateCountedCorrect) {
                ++symbols;
                time += rec.interval;
            } else if (rec.state == StateNewError || rec.state == StateUsed) {
                time += rec.interval;
            }
        }
        m_averageSpeed = SymbolsPerMinute(symbols, time);
        m_averageSpeedText = Ascii("Average speed: " + std::to_string(m_averageSpeed) +
                                   " symbols per a minute (for 300 last typed symbols).");
        m_errorsText = Ascii("Errors: " + std::to_string(errors));
    });
}

void CKeyvaneView::LeaveResult() {
    const CLevel level = CurrentAccount().GetLevel(m_lessonIndex);
    if (m_averageSpeed > level.requiredSpeed) {
        SetLesson(m_lessonIndex + 1);
        return;
    }
    SetMode(ModeCorrecting);
    // A line that gave nothing to drill goes straight on to the next measured line.
    if (m_drillTargets.empty()) m_correctingIndex = kCorrectingLineCount;
    GenerateNewLine();
}
