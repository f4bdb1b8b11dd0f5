#pragma once

#include "platform/Shell.h"

class QWidget;

// The desktop through Qt: documents and addresses open with the desktop's handler (no shell
// command line is built), folders are chosen with Qt's folder dialog.
class QtShell : public Shell {
public:
    explicit QtShell(QWidget* dialogParent = nullptr) : m_parent(dialogParent) {}
    // The folder browser belongs to this window; the frame exists only after the shell.
    void SetDialogParent(QWidget* dialogParent) { m_parent = dialogParent; }

    // "http://" and "https://" addresses go out as they are; anything else is a local path.
    bool Open(const std::string& pathOrAddress) override;
    std::optional<std::string> BrowseForFolder(const std::u16string& text,
                                               const std::string& start) override;

private:
    QWidget* m_parent;
};
