/*
 * Presents the typing view to assistive technology through Qt's accessibility classes. A factory,
 * installed once, builds an interface when Qt asks about a QtViewWindow. That interface reads the
 * window's ViewText afresh for each question about content, caret or character places, so nothing
 * has to be kept in step with the view. Its one child, a notification named by the window's notice
 * text, is built on first request and held by Qt under an id, which the parent interface uses to
 * find and delete it.
 */
#include "platform/qt/ViewAccessible.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "platform/ViewText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtViewWindow.h"

namespace {

// What the view last told as a notification: the last wrong key in words, or the new line, the
// result screen or the idle message it put up since; shown anew each time it is told.
class ViewNotice final : public QAccessibleInterface {
public:
    explicit ViewNotice(QtViewWindow* window) : m_window(window) {}

    // The QPointer turns null when the window is destroyed, so a notice that outlives its window
    // reports itself invalid, and the methods that read the window check for null first.
    bool isValid() const override { return !m_window.isNull(); }
    // With no QObject behind it, Qt cannot find this interface by object; it is reached by the id
    // given at registration.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_window ? m_window->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_window.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && m_window ? m_window->NoticeText() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return m_window ? QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !m_window || m_window->NoticeText().isEmpty();
        state.readOnly = true;
        return state;
    }

private:
    QPointer<QtViewWindow> m_window;
};

}  // namespace

ViewAccessible::ViewAccessible(QtViewWindow* window)
    : QAccessibleWidget(window, QAccessible::EditableText) {}

// An id of 0 means the notice was never asked for, so there is nothing to delete.
ViewAccessible::~ViewAccessible() {
    if (m_notice) QAccessible::deleteAccessibleInterface(m_notice);
}

// Built lazily: the first call registers the notice and stores its id, later calls look the same
// one up. The id is mutable because Qt asks through const methods.
QAccessibleInterface* ViewAccessible::Notice() const {
    if (!m_notice) m_notice = QAccessible::registerAccessibleInterface(new ViewNotice(&Window()));
    return QAccessible::accessibleInterface(m_notice);
}

QAccessibleInterface* ViewAccessible::child(int index) const {
    return index == 0 ? Notice() : nullptr;
}

int ViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && child == Notice() ? 0 : -1;
}

// The cast holds because the constructor accepts nothing but a QtViewWindow.
QtViewWindow& ViewAccessible::Window() const {
    return *static_cast<QtViewWindow*>(widget());
}

QString ViewAccessible::Shown() const {
    const ViewText* text = Window().Text();
    return text ? ToQString(text->Shown().text) : QString();
}

// The text interface is a second base class at another address within the object, so the pointer
// must be converted before it becomes a void pointer.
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

// The end is exclusive and is settled first, since clamping the start needs an upper bound that is
// not negative. With "hello" shown, (1, -1) gives "ello", and (4, 2) moves the start to 2 and
// gives an empty string.
QString ViewAccessible::text(int start, int end) const {
    const QString shown = Shown();
    // Assistive technology asks for (0, -1) to mean the whole text.
    if (end < 0 || end > shown.size()) end = int(shown.size());
    start = std::clamp(start, 0, end);
    return shown.mid(start, end - start);
}

QRect ViewAccessible::characterRect(int offset) const {
    const ViewText* text = Window().Text();
    const std::optional<Rect> area = text ? text->CharacterArea(offset) : std::nullopt;
    if (!area) return {};
    // In screen coordinates, as assistive technology asks for them.
    return {Window().mapToGlobal(QPoint(area->x, area->y)), QSize(area->width, area->height)};
}

// Takes screen coordinates, like the rectangles it compares with. Characters without an area yield
// an empty rectangle, which contains no point, so they are passed over.
int ViewAccessible::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset)
        if (characterRect(offset).contains(point)) return offset;
    return -1;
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
                // QtViewWindow has no Q_OBJECT macro, so qobject_cast could not tell it from a
                // plain QWidget; dynamic_cast can. Returning null leaves other objects to Qt's
                // remaining factories.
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
    // Other control characters are spoken as their code: 0x7F becomes "U+007F", padded to four
    // digits.
    if (ch < 0x20 || ch == 0x7F)
        return QStringLiteral("U+%1").arg(unsigned(ch), 4, 16, QLatin1Char('0')).toUpper();
    return QString(QChar(ch));
}

// The sentence names the typed key first, the reverse of the parameters. Both go into a single arg
// call, so a typed percent sign is not taken for a place marker.
QString WrongKeyText(char16_t expected, char16_t typed) {
    return QCoreApplication::translate("View", "Wrong key: %1 typed, %2 expected.")
        .arg(SpokenCharacter(typed), SpokenCharacter(expected));
}
