// Starting a catalogue entry, switching the layout folder, the view's start-up.
#include <algorithm>
#include <utility>

#include "diagnostics/CatchAll.h"
#include "display/TextFile.h"
#include "engine/KeyvaneView.h"
#include "platform/Text.h"
#include "platform/Translation.h"

// A lesson start sets the mode to the entry's kind.
static_assert(int(ModeSequential) == int(KindSequential) && int(ModeMeasured) == int(KindMeasured));

namespace {

// The layout path names one folder beside the program; anything else (it can come from an
// imported hive) must not lead the readers elsewhere.
bool IsPlainFolderName(const std::u16string& name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find(u'/') == std::u16string::npos && name.find(u'\0') == std::u16string::npos;
}

bool HasLineToType(const std::vector<std::u16string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const auto& line) { return !line.empty(); });
}

}  // namespace

void CKeyvaneView::SetLesson(int index) {
    Guarded(kViewSource, 331, "CKeyvaneView::QQQ", [&] {
        CAccount& account = CurrentAccount();
        if (m_lessonIndex != -1) account.SetLineIndex(m_lessonIndex, m_lineIndex);

        // The count itself stands for entry 0; so does a damaged stored index.
        m_lessonIndex = index >= 0 && index < account.LevelCount() ? index : 0;
        const CLevel level = account.GetLevel(m_lessonIndex);
        const bool wasIdle = m_mode == ModeIdle;
        m_lessonStarted = true;
        m_lineIndex = std::max(0, level.lineIndex);
        SetMode(level.kind);

        // Joined as bytes: the program folder is used as the system named it.
        const std::filesystem::path layoutFolder =
            m_programFolder.native() + ToUtf8(m_layoutPath) + "/";
        m_lessonFile = layoutFolder.native() + ToUtf8(level.fileStem) + ".txt";
        m_lessonLines.clear();
        if (IsPlainFolderName(m_layoutPath)) {
            CreateKeyboard(layoutFolder);
            ReadTextLines(m_lessonFile, m_lessonLines);
        } else {
            m_keyRows.clear();
            // As for a missing folder: neither Keys.txt nor the lesson file can be read.
            m_window.MessageBox(ReadFailureMessage(FileReadError::CannotOpen));
            m_window.MessageBox(ReadFailureMessage(FileReadError::CannotOpen));
        }

        m_correctingIndex = 0;
        m_fileLineCount = 0;
        m_keystrokes.Reset();
        m_lineStart = true;
        m_recent.Reset();

        if (!HasLineToType(m_lessonLines)) {
            GoIdle(NoLinesMessage());
            return;
        }
        m_idleMessage.clear();
        GenerateNewLine();
        // The idle screen has its message across the middle and no keyboard: the new line's
        // area is not enough.
        if (wasIdle) m_window.InvalidateAll(true);
    });
}

void CKeyvaneView::SetLayoutPath(const std::u16string& path) {
    Guarded(kViewSource, 176, "CKeyvaneView::QQQ", [&] {
        m_layoutPath = path;
        SetLesson(m_lessonIndex);
    });
}

void CKeyvaneView::UseAccounts(CAccountList accounts) {
    m_accounts = std::move(accounts);
    m_accountIndex = 0;
    m_layoutPath = m_accounts.Count() > 0 ? CurrentAccount().layoutPath : std::u16string();
}

void CKeyvaneView::InitFont() {
    Guarded(kViewSource, 225, "CKeyvaneView::InitFont", [&] {
        // Loaded after the accounts already there, if any.
        CAccountList accounts = std::move(m_accounts);
        if (!accounts.LoadAll()) accounts.AddAccount(CAccount(u"new"));
        UseAccounts(std::move(accounts));
        SetMode(ModeIdle);
        SetLesson(CurrentAccount().levelId);
        // The second selection moves on one line; with nothing to type it would only read the
        // same missing files and show their messages again.
        if (m_mode != ModeIdle) SetLayoutPath(m_layoutPath);
    });
}

void CKeyvaneView::GoIdle(const std::u16string& message) {
    SetMode(ModeIdle);
    m_idleMessage = message;
    m_exerciseLine.clear();
    m_lineKeys.clear();
    m_typedText.clear();
    LayOutLine();
    m_window.InvalidateAll(true);
}

std::u16string CKeyvaneView::NoLinesMessage() const {
    return FillIn(Translated("View", OT_TR("View", "no lines to type in %1")),
                  {FromUtf8(m_lessonFile.native())});
}
