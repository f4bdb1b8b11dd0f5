#include "platform/qt/QtViewWindow.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "platform/Translation.h"
#include "platform/qt/DesktopBeep.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtSurface.h"

namespace {

// Drawing straight onto the backing image; on destruction it asks for the screen copy of just
// the area it touched.
class DirectDrawing final : public QtSurface {
public:
    DirectDrawing(QWidget& window, QImage& backing) : QtSurface(backing), m_window(window) {}
    ~DirectDrawing() override {
        const QRect area = Touched().toAlignedRect() & m_window.rect();
        if (!area.isEmpty()) m_window.update(area);
    }

private:
    QWidget& m_window;
};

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
}

QtViewWindow::~QtViewWindow() = default;

Size QtViewWindow::ClientSize() const {
    return {width(), height()};
}

bool QtViewWindow::EnsureBacking() {
    if (size().isEmpty()) {
        const bool had = !m_backing.isNull();
        m_backing = QImage();
        return had;
    }
    const qreal dpr = devicePixelRatioF();
    const QSize deviceSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (m_backing.size() == deviceSize && m_backing.devicePixelRatio() == dpr) return false;
    // Filled only when first used: its first paint may go to the screen instead.
    m_backing = QImage(deviceSize, QImage::Format_RGB32);
    m_backing.setDevicePixelRatio(dpr);
    m_freshBacking = true;
    return true;
}

QImage& QtViewWindow::UsedBacking() {
    if (m_freshBacking) {
        m_backing.fill(Qt::black);
        m_freshBacking = false;
    }
    return m_backing;
}

std::unique_ptr<Surface> QtViewWindow::DirectSurface() {
    if (EnsureBacking()) InvalidateAll(true);
    if (m_backing.isNull()) return std::make_unique<QtSurface>();
    return std::make_unique<DirectDrawing>(*this, UsedBacking());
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
    for (QChar unit : text) m_events->OnChar(char16_t(unit.unicode()));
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
    EnsureBacking();
    InvalidateAll(true);
    if (m_events) m_events->OnSize();
}

void QtViewWindow::paintEvent(QPaintEvent* event) {
    // A move to a screen of another pixel ratio remakes the image, which then needs everything.
    if (EnsureBacking()) m_dirty = QRegion(rect());
    if (m_backing.isNull()) return;
    const QRegion whole(rect());
    if (m_freshBacking && m_events && (whole - m_dirty).isEmpty() &&
        (whole - event->region()).isEmpty()) {
        // A new image (the window's first, or after a resize) is wholly dirty: the view paints
        // the screen itself, and the image catches up once the frame has gone out. Painting the
        // image first and copying it would hold the frame back by a copy of every pixel.
        {
            QPainter screen(this);
            QtSurface surface(screen);
            m_events->OnPaint(surface);
        }
        QMetaObject::invokeMethod(this, &QtViewWindow::PaintDirty, Qt::QueuedConnection);
    } else {
        PaintDirty();
        QPainter screen(this);
        const QImage& backing = UsedBacking();
        const qreal dpr = backing.devicePixelRatio();
        for (const QRect& r : event->region()) {
            screen.drawImage(QPointF(r.topLeft()), backing,
                             QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
        }
    }
    // Before painting over pixels it has handed to the X server through shared memory since its
    // last wait, Qt's X11 backing store waits for the server (a round trip). Every keystroke
    // repaints cells the one before sent, so that wait would stand between each key and its
    // image. Ending each paint with a repaint of one corner pixel, which keystrokes never touch,
    // moves the wait here, after the image has gone out, and leaves the next key none. Other
    // platforms have no such wait, and there the extra frame could only cost.
    if (m_settleAfterPaint && event->region() != QRegion(SettleArea())) update(SettleArea());
}

void QtViewWindow::PaintDirty() {
    if (m_dirty.isEmpty() || !m_events || m_backing.isNull()) return;
    // Taken before painting: what the view invalidates while it paints is for the next paint.
    const QRegion dirty = std::exchange(m_dirty, QRegion());
    QPainter painter(&UsedBacking());
    painter.setClipRegion(dirty);
    QtSurface surface(painter);
    m_events->OnPaint(surface);
}
