#pragma once

#include <QAccessibleWidget>
#include <QString>

class QtViewWindow;

// The typing view as assistive technology sees it: a text whose content is what the view
// shows (the line to type, the result screen, the idle message) with the caret at the next
// character to type, and the last wrong key in words as its description. Its one child is a
// notification, which the window shows anew for a screen reader to say at each wrong key (named
// by it) and at each new text (a new line, the result screen, the idle message). Qt asks for it
// only once some assistive technology is listening; it reads the window's ViewText and keeps
// nothing of its own.
class ViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ViewAccessible(QtViewWindow* window);
    ~ViewAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The notification.
    QAccessibleInterface* Notice() const;

    // QAccessibleTextInterface: the text cannot be selected, and the caret is the view's own.
    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override;

private:
    QtViewWindow& Window() const;
    QString Shown() const;
    mutable QAccessible::Id m_notice = 0;
};

// Makes Qt build a ViewAccessible for every QtViewWindow; once is enough.
void InstallViewAccessibility();

// A character as a screen reader should say it: its name where it has no glyph to read
// ("space", "Backspace"), otherwise the character itself.
QString SpokenCharacter(char16_t ch);
// The description of a wrong key: the character expected and the one typed.
QString WrongKeyText(char16_t expected, char16_t typed);
