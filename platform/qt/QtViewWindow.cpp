#include "platform/qt/QtViewWindow.h"

#include <QAccessible>
#include <QBackingStore>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Translation.h"
#include "platform/qt/DesktopBeep.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ViewAccessible.h"

namespace {

// The render hints a painter starts with, which each direct drawing starts from.
QPainter::RenderHints FreshHints() {
    static const QPainter::RenderHints hints = [] {
        QImage pixel(1, 1, QImage::Format_RGB32);
        return QPainter(&pixel).renderHints();
    }();
    return hints;
}

}  // namespace

// Direct drawing: each call is kept for the next paint, and what it will touch is counted now,
// so that the paint asked for on destruction covers exactly that.
class DeferredDrawing final : public Surface {
public:
    explicit DeferredDrawing(QtViewWindow& window) : m_window(window) {}
    ~DeferredDrawing() override {
        const QRect area = m_bounds.Touched().toAlignedRect() & m_window.rect();
        if (!area.isEmpty()) m_window.Keep(std::move(m_calls), area);
    }

    void SetSmoothing(bool on) override {
        m_calls.push_back([on](QtSurface& s) { s.SetSmoothing(on); });
    }
    void FillRectangle(Color color, Rect r) override {
        m_bounds.FillRectangle(color, r);
        m_calls.push_back([=](QtSurface& s) { s.FillRectangle(color, r); });
    }
    void FillRectangle(Color color, RectF r) override {
        m_bounds.FillRectangle(color, r);
        m_calls.push_back([=](QtSurface& s) { s.FillRectangle(color, r); });
    }
    void FillEllipse(Color color, Rect b) override {
        m_bounds.FillEllipse(color, b);
        m_calls.push_back([=](QtSurface& s) { s.FillEllipse(color, b); });
    }
    void FillEllipse(Color color, RectF b) override {
        m_bounds.FillEllipse(color, b);
        m_calls.push_back([=](QtSurface& s) { s.FillEllipse(color, b); });
    }
    void DrawEllipse(Color pen, Rect b) override {
        m_bounds.DrawEllipse(pen, b);
        m_calls.push_back([=](QtSurface& s) { s.DrawEllipse(pen, b); });
    }
    void DrawLine(Color pen, int x1, int y1, int x2, int y2) override {
        m_bounds.DrawLine(pen, x1, y1, x2, y2);
        m_calls.push_back([=](QtSurface& s) { s.DrawLine(pen, x1, y1, x2, y2); });
    }
    void DrawString(const std::u16string& text, const Font& font, Color color, float x,
                    float y) override {
        m_bounds.DrawString(text, font, color, x, y);
        m_calls.push_back([=](QtSurface& s) { s.DrawString(text, font, color, x, y); });
    }
    SizeF MeasureString(const std::u16string& text, const Font& font) override {
        return m_bounds.MeasureString(text, font);
    }
    Rect MeasureCharacter(char16_t ch, const Font& font) override {
        return m_bounds.MeasureCharacter(ch, font);
    }
    // The picture may be gone by the paint: its area is painted by the view instead.
    void DrawPicture(const Picture&, RectF d) override {
        m_window.InvalidateRect(
            LtrbRect{int(std::floor(d.x)), int(std::floor(d.y)), int(std::ceil(d.x + d.width)),
                     int(std::ceil(d.y + d.height))},
            false);
    }

private:
    QtViewWindow& m_window;
    QtSurface m_bounds{QtSurface::BoundsOnly{}};
    std::vector<QtViewWindow::Drawing> m_calls;
};

namespace {

// Keys whose character some platforms leave out of the event's text.
QString ControlText(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QStringLiteral("\t");
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Backspace:
            return QStringLiteral("\b");
        case Qt::Key_Escape:
            return QString(QChar(0x1B));
        default:
            return {};
    }
}

// Keys that type nothing on the desktop the trainer's rules come from, even where Qt gives them
// text: Delete (U+007F from X11, also with Shift or Ctrl), Clear (U+000B), and the rest of Qt's
// named keys: arrows, Insert, Home, End, Page Up and Down, function keys, dead keys. Of the named
// keys only these type their control character; a key Qt has no name for types its text.
bool TypesNothing(int key) {
    switch (key) {
        case Qt::Key_unknown:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        default:
            // Qt numbers its named keys from Key_Escape on; below lie the characters' own codes.
            return key >= Qt::Key_Escape;
    }
}

}  // namespace

QtViewWindow::QtViewWindow(ViewEvents* events, QWidget* parent)
    : QWidget(parent),
      m_events(events),
      m_beep(std::make_unique<DesktopBeep>()),
      m_settleAfterPaint(QGuiApplication::platformName() == QLatin1String("xcb")) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    InstallViewAccessibility();
}

QtViewWindow::~QtViewWindow() = default;

Size QtViewWindow::ClientSize() const {
    return {width(), height()};
}

std::unique_ptr<Surface> QtViewWindow::DirectSurface() {
    if (size().isEmpty()) return std::make_unique<QtSurface>();
    return std::make_unique<DeferredDrawing>(*this);
}

void QtViewWindow::Keep(std::vector<Drawing> calls, const QRect& area) {
    // A hidden window gets no paints, so the drawings would pile up; past a screenful of keys
    // the view repaints everything once it is shown instead.
    if (m_kept.size() >= kMostKept) {
        m_kept.clear();
        m_keptArea = QRegion();
        InvalidateAll(true);
        return;
    }
    m_kept.push_back(std::move(calls));
    m_keptArea += area;
    update(area);
}

QImage QtViewWindow::Shown() const {
    // The backing store's image keeps its pixels between paints; it is read, not painted.
    QBackingStore* store = window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || size().isEmpty()) return {};
    const QImage& all = *static_cast<const QImage*>(device);
    const qreal dpr = all.devicePixelRatio();
    const QRect view(mapTo(window(), QPoint(0, 0)), size());
    QImage shown = all.copy(
        QRect((QPointF(view.topLeft()) * dpr).toPoint(), (QSizeF(view.size()) * dpr).toSize()));
    shown.setDevicePixelRatio(dpr);
    return shown;
}

std::unique_ptr<Surface> QtViewWindow::MeasuringSurface() {
    return std::make_unique<QtSurface>();
}

void QtViewWindow::InvalidateAll(bool) {
    // The view paints its own background, so erasing and not erasing repaint alike.
    m_dirty = QRegion(rect());
    update();
}

void QtViewWindow::InvalidateRect(const LtrbRect& area, bool) {
    const QRect r =
        QRect(area.left, area.top, area.right - area.left, area.bottom - area.top) & rect();
    if (r.isEmpty()) return;
    m_dirty += r;
    update(r);
}

void QtViewWindow::MessageBox(const std::u16string& text) {
    ShowMessageBox(this, Translated("Message", text));
}

void QtViewWindow::ErrorBeep() {
    m_beep->Beep();
}

bool QtViewWindow::focusNextPrevChild(bool) {
    return false;
}

void QtViewWindow::Deliver(const QString& text) {
    if (!m_events) return;
    // Qt turns accessibility on only when assistive technology asks for it.
    if (!m_text || !QAccessible::isActive()) {
        for (QChar unit : text) m_events->OnChar(char16_t(unit.unicode()));
        return;
    }
    for (QChar unit : text) {
        const ShownText before = m_text->Shown();
        m_events->OnChar(char16_t(unit.unicode()));
        TellKey(before, char16_t(unit.unicode()));
    }
}

void QtViewWindow::TellKey(const ShownText& before, char16_t typed) {
    const bool wrong = before.caret >= 0 && std::size_t(before.caret) < before.text.size() &&
                       m_text->Shown() == before;
    if (!wrong) {
        m_wrongKey.clear();
        TellChanges();
        return;
    }
    m_wrongKey = ::WrongKeyText(before.text[std::size_t(before.caret)], typed);
    // Told even when it reads as the one before: each wrong key is a key of its own.
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    Notify(m_wrongKey);
}

void QtViewWindow::Notify(const QString& text) {
    m_notice = text;
    // The notification shown anew: a screen reader says a notification as it appears.
    if (auto* view = dynamic_cast<ViewAccessible*>(QAccessible::queryAccessibleInterface(this))) {
        QAccessibleInterface* notice = view->Notice();
        QAccessibleEvent hidden(notice, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent named(notice, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Where Qt can ask for it, the screen reader also says it whatever it is reading.
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#endif
}

void QtViewWindow::TellChanges() {
    ShownText now = m_text->Shown();
    const bool fresh = now.text != m_told.text || now.line != m_told.line;
    if (fresh) {
        QAccessibleTextUpdateEvent event(this, 0, ToQString(m_told.text), ToQString(now.text));
        event.setCursorPosition(std::max(0, now.caret));
        QAccessible::updateAccessibility(&event);
    }
    if (now.caret != m_told.caret || now.line != m_told.line) {
        QAccessibleTextCursorEvent event(this, std::max(0, now.caret));
        QAccessible::updateAccessibility(&event);
    }
    // A new line, the result screen or the idle message is said as it comes, as a wrong key is.
    if (fresh && !now.text.empty()) Notify(ToQString(now.text));
    m_told = std::move(now);
}

void QtViewWindow::keyPressEvent(QKeyEvent* event) {
    // Alt with a key is a menu key, not typing (AltGr, which types, does not report Alt).
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (TypesNothing(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Shift+Tab arrives as Backtab without text; it is still a tab typed.
    QString text = event->key() == Qt::Key_Backtab ? ControlText(Qt::Key_Backtab) : event->text();
    if (text.isEmpty()) text = ControlText(event->key());
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Deliver(text);
}

void QtViewWindow::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    Deliver(event->commitString());
}

QVariant QtViewWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImHints:
            return int(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
        default:
            return QWidget::inputMethodQuery(query);
    }
}

void QtViewWindow::resizeEvent(QResizeEvent*) {
    InvalidateAll(true);
    if (m_events) m_events->OnSize();
}

void QtViewWindow::paintEvent(QPaintEvent* event) {
    const QRegion asked = event->region();
    QRegion ours = m_dirty + m_keptArea;
    if (std::exchange(m_settleAsked, false)) ours += SettleArea();
    std::vector<std::vector<Drawing>> kept = std::exchange(m_kept, {});
    m_keptArea = QRegion();
    // Taken before painting: what the view invalidates while it paints is for the next paint.
    QRegion dirty = std::exchange(m_dirty, QRegion());
    // A paint of more than was asked for (the first, one on a new backing store, a grab into a
    // pixmap) has nothing kept to show there: the view paints it all, which draws whatever the
    // kept drawings drew too, as they only ever drew the view's present state.
    if (!(asked - ours).isEmpty()) {
        dirty += asked;
        kept.clear();
    }
    if (!kept.empty() || !dirty.isEmpty()) {
        QPainter painter(this);
        for (const std::vector<Drawing>& calls : kept) {
            painter.save();
            painter.setRenderHints(FreshHints());
            QtSurface surface(painter);
            for (const Drawing& call : calls) call(surface);
            painter.restore();
        }
        if (!dirty.isEmpty()) {
            painter.setClipRegion(dirty);
            QtSurface surface(painter);
            if (m_events)
                m_events->OnPaint(surface);
            else
                painter.fillRect(rect(), Qt::black);
            if (const auto& wanted = surface.PictureWanted(); wanted && m_pictureWanted)
                m_pictureWanted(*wanted->picture, wanted->place);
        }
    }
    // Before painting over pixels it has handed to the X server through shared memory since its
    // last wait, Qt's X11 backing store waits for the server (a round trip). Every keystroke
    // repaints cells the one before sent, so that wait would stand between each key and its
    // image. Ending each paint with a paint of one corner pixel, which keystrokes never touch,
    // moves the wait here, after the image has gone out, and leaves the next key none. That paint
    // draws nothing: the pixel is kept as it is. Other platforms have no such wait, and there the
    // extra frame could only cost.
    if (m_settleAfterPaint && asked != QRegion(SettleArea())) {
        m_settleAsked = true;
        update(SettleArea());
    }
    // What changed without a key (a lesson chosen, the view going idle) shows in a paint.
    if (m_text && QAccessible::isActive()) TellChanges();
}
