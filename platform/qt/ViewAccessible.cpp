#include "platform/qt/ViewAccessible.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/ViewText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtViewWindow.h"

ViewAccessible::ViewAccessible(QtViewWindow* window)
    : QAccessibleWidget(window, QAccessible::EditableText) {}

QtViewWindow& ViewAccessible::Window() const {
    return *static_cast<QtViewWindow*>(widget());
}

QString ViewAccessible::Shown() const {
    const ViewText* text = Window().Text();
    return text ? ToQString(text->Shown().text) : QString();
}

void* ViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The result screen has several lines.
    state.multiLine = true;
    return state;
}

QString ViewAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
        case QAccessible::Name:
            return QCoreApplication::translate("View", "Typing exercise");
        case QAccessible::Description:
            return Window().WrongKeyText();
        case QAccessible::Value:
            return Shown();
        default:
            return QAccessibleWidget::text(kind);
    }
}

void ViewAccessible::selection(int, int* start, int* end) const {
    *start = 0;
    *end = 0;
}

int ViewAccessible::cursorPosition() const {
    const ViewText* text = Window().Text();
    return text ? std::max(0, text->Shown().caret) : 0;
}

QString ViewAccessible::text(int start, int end) const {
    const QString shown = Shown();
    // Assistive technology asks for (0, -1) to mean the whole text.
    if (end < 0 || end > shown.size()) end = int(shown.size());
    start = std::clamp(start, 0, end);
    return shown.mid(start, end - start);
}

int ViewAccessible::characterCount() const {
    return int(Shown().size());
}

QString ViewAccessible::attributes(int offset, int* start, int* end) const {
    *start = offset;
    *end = offset;
    return {};
}

void InstallViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* window = qobject_cast<QWidget*>(object)) {
                if (auto* view = dynamic_cast<QtViewWindow*>(window))
                    return new ViewAccessible(view);
            }
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

QString SpokenCharacter(char16_t ch) {
    switch (ch) {
        case u' ':
            return QCoreApplication::translate("View", "space");
        case u'\t':
            return QCoreApplication::translate("View", "Tab");
        case u'\r':
        case u'\n':
            return QCoreApplication::translate("View", "Enter");
        case u'\b':
            return QCoreApplication::translate("View", "Backspace");
        case 0x1B:
            return QCoreApplication::translate("View", "Escape");
        case 0xA0:
            return QCoreApplication::translate("View", "no-break space");
        default:
            break;
    }
    if (ch < 0x20 || ch == 0x7F)
        return QStringLiteral("U+%1").arg(unsigned(ch), 4, 16, QLatin1Char('0')).toUpper();
    return QString(QChar(ch));
}

QString WrongKeyText(char16_t expected, char16_t typed) {
    return QCoreApplication::translate("View", "Wrong key: %1 typed, %2 expected.")
        .arg(SpokenCharacter(typed), SpokenCharacter(expected));
}
