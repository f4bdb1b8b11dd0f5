// The view's one reader of text files, and the key rows it reads from Keys.txt.
#include "display/ViewFiles.h"

#include "diagnostics/CatchAll.h"
#include "display/TextFile.h"
#include "display/ViewPainter.h"
#include "platform/Files.h"

void ReadTextLines(ViewWindow& window, const std::filesystem::path& path,
                   std::vector<std::u16string>& lines) {
    Guarded(kViewSource, 1340, "CKeyvaneView::QQQ", [&] {
        // A failed read shows its message and leaves `lines` as it was.
        const FileReadResult file = ReadWholeFile(path);
        if (file.error != FileReadError::None) {
            window.MessageBox(ReadFailureMessage(file.error));
            return;
        }
        // The split lines are a temporary that lives as long as the loop, so each can be moved
        // from.
        for (std::u16string& raw : SplitFileLines(file.bytes)) {
            lines.push_back(Guarded(kViewSource, 1363, "CKeyvaneView::QQQ", std::u16string(),
                                    [&] { return CleanLine(std::move(raw)); }));
        }
    });
}

void ViewPainter::CreateKeyboard(const std::filesystem::path& layoutFolder, bool altGr) {
    Guarded(kViewSource, 595, "CKeyvaneView::CreateKeyboard", [&] {
        // Emptied before the read, so the old rows cannot stay behind under the new AltGr setting.
        m_keyRows.clear();
        m_altGrLabels = altGr;
        std::vector<std::u16string> lines;
        // Plain joining of strings: the folder must end in its separator, or "a/b" would become
        // "a/bKeys.txt".
        ReadTextLines(m_window, layoutFolder.native() + "Keys.txt", lines);
        m_keyRows = BuildKeyRows(lines);
    });
}
