// The view's one reader of text files, and the key rows it reads from Keys.txt.
#include "diagnostics/CatchAll.h"
#include "display/KeyCap.h"
#include "display/TextFile.h"
#include "engine/KeyvaneView.h"
#include "platform/Files.h"
#include "platform/Text.h"

// Appends to `lines` without clearing it, so a caller that wants only this file passes an empty
// vector. A read failure shows its message and leaves `lines` as it was.
void CKeyvaneView::ReadTextLines(const std::filesystem::path& path,
                                 std::vector<std::u16string>& lines) {
    Guarded(kViewSource, 1340, "CKeyvaneView::QQQ", [&] {
        const FileReadResult file = ReadWholeFile(path);
        if (file.error != FileReadError::None) {
            m_window.MessageBox(ReadFailureMessage(file.error));
            return;
        }
        for (std::u16string& raw : SplitFileLines(file.bytes)) {
            lines.push_back(Guarded(kViewSource, 1363, "CKeyvaneView::QQQ", std::u16string(),
                                    [&] { return CleanLine(std::move(raw)); }));
        }
    });
}

void CKeyvaneView::CreateKeyboard(const std::filesystem::path& layoutFolder) {
    Guarded(kViewSource, 595, "CKeyvaneView::CreateKeyboard", [&] {
        m_keyRows.clear();
        std::vector<std::u16string> lines;
        // Plain string concatenation adds no separator, so the folder must end in a slash. An
        // unreadable file hands BuildKeyRows no lines, and the earlier rows are already gone.
        ReadTextLines(layoutFolder.native() + "Keys.txt", lines);
        m_keyRows = BuildKeyRows(lines);
    });
}
