// Starting a catalogue entry, switching the layout folder, the view's start-up.
#include <algorithm>
#include <utility>

#include "diagnostics/CatchAll.h"
#include "display/TextFile.h"
#include "display/ViewFiles.h"
#include "engine/KeyvaneView.h"
#include "platform/Text.h"

// A lesson start sets the mode to the entry's kind.
static_assert(int(ModeSequential) == int(KindSequential) && int(ModeMeasured) == int(KindMeasured));

namespace {

// The layout path names one folder beside the program; anything else (it can come from an
// imported hive) must not lead the readers elsewhere.
bool IsPlainFolderName(const std::u16string& name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find(u'/') == std::u16string::npos && name.find(u'\0') == std::u16string::npos;
}

}  // namespace

void CKeyvaneView::SetLesson(int index) {
    Guarded(kViewSource, 331, "CKeyvaneView::QQQ", [&] {
        // Found before anything changes: the finder may build the folder while the window
        // keeps painting what it shows now.
        const std::u16string layoutPath = m_progress.LayoutPath();
        std::optional<std::filesystem::path> found;
        if (layoutPath.starts_with(kKeyboardLayoutPrefix)) {
            if (m_findLayoutFolder) found = m_findLayoutFolder(layoutPath);
        } else if (IsPlainFolderName(layoutPath)) {
            // Joined as bytes: the program folder is used as the system named it.
            found = m_programFolder.native() + ToUtf8(layoutPath) + "/";
        }

        const CLevel level = m_progress.SelectEntry(index, CourseLineIndex());
        const bool leftText = m_text.has_value();
        m_text.reset();
        const bool wasIdle = m_exercise.Mode() == ModeIdle;
        StateChanged();
        m_exercise.SetMode(level.kind);
        const std::filesystem::path layoutFolder =
            found.value_or(m_programFolder.native() + ToUtf8(layoutPath) + "/");
        std::filesystem::path lessonFile = layoutFolder.native() + ToUtf8(level.fileStem) + ".txt";
        std::vector<std::u16string> lines;
        if (found) {
            m_painter.CreateKeyboard(layoutFolder, layoutPath.starts_with(kKeyboardLayoutPrefix));
            ReadTextLines(m_window, lessonFile, lines);
        } else {
            m_painter.ClearKeys();
            // As for a missing folder: neither Keys.txt nor the lesson file can be read.
            m_window.MessageBox(ReadFailureMessage(FileReadError::CannotOpen));
            m_window.MessageBox(ReadFailureMessage(FileReadError::CannotOpen));
        }

        // The idle screen has its message across the middle and no keyboard: the new line's
        // area is not enough.
        if (m_exercise.StartLesson(level.kind, level.lineIndex, std::move(lessonFile),
                                   std::move(lines)) &&
            (wasIdle || leftText))
            m_window.InvalidateAll(true);
    });
}

void CKeyvaneView::SetLayoutPath(const std::u16string& path) {
    Guarded(kViewSource, 176, "CKeyvaneView::QQQ", [&] {
        m_progress.SetLayoutPath(path);
        StateChanged();
        SetLesson(m_progress.LessonIndex());
    });
}

void CKeyvaneView::UseAccounts(CAccountList accounts) {
    m_progress.UseAccounts(std::move(accounts));
    StateChanged();
}

void CKeyvaneView::InitFont() {
    Guarded(kViewSource, 225, "CKeyvaneView::InitFont", [&] {
        // Loaded after the accounts already there, if any.
        m_progress.LoadAccounts();
        StateChanged();
        m_exercise.SetMode(ModeIdle);
        SetLesson(m_progress.CurrentAccount().levelId);
        // The second selection moves on one line; with nothing to type it would only read the
        // same missing files and show their messages again.
        if (m_exercise.Mode() != ModeIdle) SetLayoutPath(m_progress.LayoutPath());
    });
}

bool CKeyvaneView::StartText(std::u16string title, std::vector<std::u16string> lines, int lineIndex,
                             LineMode mode) {
    return Guarded(kViewSource, 332, "CKeyvaneView::StartText", false, [&] {
        std::erase_if(lines, [](const std::u16string& line) { return line.empty(); });
        if (lines.empty()) return false;
        const int start = lineIndex >= 0 && lineIndex < int(lines.size()) ? lineIndex : 0;
        if (!m_text) m_text = RunningText{{}, m_exercise.LineIndex()};
        m_text->title = std::move(title);
        m_text->mode = mode;
        StateChanged();
        m_exercise.SetMode(ModeMeasured);
        m_exercise.StartLesson(KindMeasured, start, {}, std::move(lines));
        // The result screen or the idle message may be up: the whole view changes.
        m_window.InvalidateAll(true);
        return true;
    });
}

int CKeyvaneView::TextPosition() const {
    if (!m_text) return 0;
    const int next = m_exercise.LineIndex();
    return m_exercise.Mode() == ModeResult ? next : std::max(0, next - 1);
}
