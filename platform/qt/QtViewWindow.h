#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "platform/ViewEvents.h"
#include "platform/ViewWindow.h"

class DesktopBeep;

// The view's real window. Everything the view draws lands on a backing image of the client
// size (at the screen's pixel ratio; geometry stays in logical pixels); the screen is a copy of
// it, but for the first paint of a new image, which the view paints on the screen and then, at
// once, on the image. Invalidation marks the backing image dirty, and the next paint lets the
// view repaint just the dirty region before copying; direct drawing goes onto the backing image at
// once and copies only what it touched. Every unit of typed text goes to the view's OnChar,
// Tab, Backspace, Enter and Escape included; Tab never moves the focus away. Keys held with Alt
// (not AltGr) are menu keys and type nothing, as do Delete, the arrows, Home, End and the other
// editing and function keys, whatever text Qt gives them.
class QtViewWindow : public QWidget, public ViewWindow {
public:
    explicit QtViewWindow(ViewEvents* events = nullptr, QWidget* parent = nullptr);
    ~QtViewWindow() override;

    // The view is made with a reference to its window, so it is often attached afterwards.
    void SetEvents(ViewEvents* events) { m_events = events; }

    Size ClientSize() const override;
    std::unique_ptr<Surface> DirectSurface() override;
    std::unique_ptr<Surface> MeasuringSurface() override;
    void InvalidateAll(bool erase) override;
    void InvalidateRect(const LtrbRect& area, bool erase) override;
    void MessageBox(const std::u16string& text) override;
    void ErrorBeep() override;

    const QImage& BackingImage() const { return m_backing; }
    // The one pixel copied to the screen again after every other paint (see paintEvent); done
    // where it helps, on X11, unless set otherwise.
    static QRect SettleArea() { return {0, 0, 1, 1}; }
    void SetSettleAfterPaint(bool settle) { m_settleAfterPaint = settle; }
    const QRegion& DirtyRegion() const { return m_dirty; }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes the backing image match the client size and pixel ratio; true when it was remade.
    bool EnsureBacking();
    // The backing image, filled black if nothing has been drawn on it since it was made.
    QImage& UsedBacking();
    // Lets the view repaint the dirty region on the backing image.
    void PaintDirty();
    void Deliver(const QString& text);

    ViewEvents* m_events = nullptr;
    QImage m_backing;
    QRegion m_dirty;
    // Made, and neither drawn on nor filled yet.
    bool m_freshBacking = false;
    std::unique_ptr<DesktopBeep> m_beep;
    bool m_settleAfterPaint;
};
