#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "platform/Keymap.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// File → Layout - Other Keyboard...: every keyboard the desktop knows, with its description,
// its name and its languages, searchable by any of them. The desktop's own keyboard comes first
// and is chosen, so Enter takes it. A keyboard the course cannot teach yet (right to left, or
// typed through an input method) says so and cannot be taken.
class KeyboardDialog : public QDialog {
public:
    KeyboardDialog(std::vector<KeyboardName> keyboards, const std::optional<KeyboardName>& desktop,
                   QWidget* owner);

    // The keyboard taken with OK or Enter; nothing after Cancel.
    std::optional<KeyboardName> Chosen() const;
    // The rows the search leaves, in the order shown (for tests and the screen reader's count).
    int ShownCount() const;

private:
    void Search(const QString& text);
    void Current();

    std::vector<KeyboardName> m_keyboards;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_ok = nullptr;
};
