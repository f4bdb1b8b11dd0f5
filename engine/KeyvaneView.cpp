// The view's life and keystroke judging. The other operations of the view live beside this file
// (line supply, results, lesson selection, files, painting); the log names them all after it.
#include "engine/KeyvaneView.h"

#include "diagnostics/CatchAll.h"
#include "display/Palette.h"
#include "display/TextLine.h"
#include "platform/Text.h"

CKeyvaneView::CKeyvaneView(ViewWindow& window, Clock& clock, std::filesystem::path programFolder)
    : m_window(window), m_clock(clock), m_programFolder(std::move(programFolder)) {
    Guarded(kViewSource, 165, "CKeyvaneView::QQQ", [&] { m_font = ViewFont(); });
}

CKeyvaneView::~CKeyvaneView() {
    Guarded(kViewSource, 1297, "CKeyvaneView::QQQ", [&] {
        if (!StoreProgressInAccount()) return;
        // The frame saves as it closes, with its own settings in the same transaction; saving
        // the same again would only wait once more for a lock that made that save fail.
        if (m_savedAccounts && *m_savedAccounts == m_accounts) return;
        m_accounts.SaveAll();
    });
}

bool CKeyvaneView::StoreProgressInAccount() {
    // Idle can also mean a lesson that had no lines; what was reached before still counts.
    if (m_mode == ModeIdle && !m_lessonStarted) return false;
    CAccount& account = CurrentAccount();
    account.layoutPath = m_layoutPath;
    account.levelId = m_lessonIndex;
    account.SetLineIndex(m_lessonIndex, m_lineIndex);
    return true;
}

void CKeyvaneView::SaveProgress() {
    Guarded(kViewSource, 1297, "CKeyvaneView::QQQ", [&] {
        if (!StoreProgressInAccount()) return;
        m_accounts.SaveAll();
        m_savedAccounts = m_accounts;
    });
}

std::optional<CAccountList> CKeyvaneView::ProgressToSave() const {
    return Guarded(kViewSource, 1297, "CKeyvaneView::QQQ", std::optional<CAccountList>(),
                   [&]() -> std::optional<CAccountList> {
                       if (m_mode == ModeIdle && !m_lessonStarted) return std::nullopt;
                       CAccountList accounts = m_accounts;
                       CAccount& account = accounts.At(m_accountIndex);
                       account.layoutPath = m_layoutPath;
                       account.levelId = m_lessonIndex;
                       account.SetLineIndex(m_lessonIndex, m_lineIndex);
                       return accounts;
                   });
}

void CKeyvaneView::OnChar(char16_t ch) {
    OnCharAt(ch, m_clock.NowMs());
}

void CKeyvaneView::OnCharAt(char16_t ch, int nowMs) {
    Guarded(kViewSource, 517, "CKeyvaneView::OnChar", [&] {
        // Modulo 2^32, so that a clock that wrapped after 24 days still gives the true interval.
        const int interval = int(unsigned(nowMs) - unsigned(m_lastClock));
        m_lastClock = nowMs;

        if (m_mode == ModeResult) {
            LeaveResult();
            return;
        }
        if (m_mode == ModeIdle) {
            m_window.InvalidateAll(true);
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
            if (m_sound) m_window.ErrorBeep();
            if (!wasLineStart && m_mode == ModeMeasured) m_recent.MarkLastError();
            m_wrongMarkShown = m_markWrongKeys;
        } else if (m_typedText == m_exerciseLine) {
            if (m_history) {
                // Taken first: the next line may belong to another entry.
                FinishedLine finished = TakeFinishedLine();
                GenerateNewLine();
                if (finished.mode == LineMode::Measured && m_mode == ModeResult)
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
            DrawTypedChange(int(m_typedText.size()) - 1);
        } else if (m_wrongMarkShown) {
            // A wrong first key: no typed cell to redraw, only the mark of the expected one.
            DrawMark(*m_window.DirectSurface(), palette::kWrongMark, m_textLine.cells.at(0));
        }
        m_keystrokes.Advance();
    });
}

void CKeyvaneView::DrawTypedChange(int w) {
    const CCharCell& typed = m_textLine.cells.at(std::size_t(w));
    const CCharCell& next = m_textLine.cells.at(std::size_t(w) + 1);
    const std::unique_ptr<Surface> surface = m_window.DirectSurface();
    DrawMark(*surface, m_typedMarkColor, typed);
    surface->DrawString(typed.text, m_textLine.font, palette::kTyped, float(typed.x),
                        float(typed.y));
    DrawMark(*surface, m_wrongMarkShown ? palette::kWrongMark : m_nextMarkColor, next);
}

FinishedLine CKeyvaneView::TakeFinishedLine() {
    FinishedLine line;
    line.endedUtcMs = m_clock.UtcMs();
    line.layout = m_layoutPath;
    line.entry = m_lessonIndex;
    line.title = EntryTitle();
    line.mode = m_mode == ModeMeasured     ? LineMode::Measured
                : m_mode == ModeCorrecting ? LineMode::Correcting
                                           : LineMode::Sequential;
    line.text = m_exerciseLine;
    line.keys = std::move(m_lineKeys);
    m_lineKeys.clear();
    return line;
}

std::u16string CKeyvaneView::EntryTitle() const {
    if (m_accounts.Count() == 0) return {};
    return m_accounts.At(m_accountIndex).GetLevel(m_lessonIndex).title;
}
