#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ViewEvents.h"
#include "platform/ViewText.h"
#include "platform/ViewWindow.h"

class DesktopBeep;
class QtPicture;
class QtSurface;
struct PicturePlace;

// The view's real window. The view paints into the window's own backing store, which Qt keeps
// between paints and copies to the screen; the window holds no image of its own. Invalidation
// marks a region dirty, and the next paint lets the view repaint just that region. Direct
// drawing outside a paint is kept as a list of drawing calls with the area they touch, and the
// next paint, which asks for that area only, draws them; a paint of anything else (the first,
// one after a new backing store, a grab) lets the view paint it anew. Every unit of typed text
// goes to the view's OnChar, Tab, Backspace, Enter and Escape included; Tab never moves the
// focus away. Keys held with Alt (not AltGr) are menu keys and type nothing, as do Delete, the
// arrows, Home, End and the other editing and function keys, whatever text Qt gives them.
class QtViewWindow : public QWidget, public ViewWindow {
public:
    explicit QtViewWindow(ViewEvents* events = nullptr, QWidget* parent = nullptr);
    ~QtViewWindow() override;

    // The view is made with a reference to its window, so it is often attached afterwards.
    void SetEvents(ViewEvents* events) { m_events = events; }
    // What the view shows in words, for assistive technology (see ViewAccessible). Read only
    // while some is listening: otherwise a key costs nothing more.
    void SetText(const ViewText* text) { m_text = text; }
    const ViewText* Text() const { return m_text; }
    // The last key, when it was wrong, in words; empty after a right key.
    const QString& WrongKeyText() const { return m_wrongKey; }
    // What assistive technology was last told to say: the last wrong key in words, or the text
    // the view put up since (a new line, the result screen, the idle message).
    const QString& NoticeText() const { return m_notice; }

    Size ClientSize() const override;
    std::unique_ptr<Surface> DirectSurface() override;
    std::unique_ptr<Surface> MeasuringSurface() override;
    void InvalidateAll(bool erase) override;
    void InvalidateRect(const LtrbRect& area, bool erase) override;
    void MessageBox(const std::u16string& text) override;
    void ErrorBeep() override;

    // What the window shows of the view now: its pixels in the backing store, at its pixel
    // ratio. Reads them without painting.
    QImage Shown() const;
    // The one pixel copied to the screen again after every other paint (see paintEvent); done
    // where it helps, on X11, unless set otherwise.
    static QRect SettleArea() { return {0, 0, 1, 1}; }
    void SetSettleAfterPaint(bool settle) { m_settleAfterPaint = settle; }
    // What is invalidated and not yet painted: a test waits for it to be empty before it reads
    // the pixels, since the view paints only inside a paint event.
    const QRegion& DirtyRegion() const { return m_dirty; }
    // Told after a paint that drew a picture without a copy made for where it showed it (the
    // first paint of a picture, a new size or pixel ratio), so that one can be made.
    using PictureWanted = std::function<void(const QtPicture&, const PicturePlace&)>;
    void SetPictureWanted(PictureWanted wanted) { m_pictureWanted = std::move(wanted); }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class DeferredDrawing;
    using Drawing = std::function<void(QtSurface&)>;
    static constexpr std::size_t kMostKept = 256;
    // Keeps the calls of a direct drawing for the next paint, which it asks for.
    void Keep(std::vector<Drawing> calls, const QRect& area);
    void Deliver(const QString& text);
    // Tells assistive technology what a key changed: a wrong key when the view shows what it
    // showed before the key, then the text and the caret where they moved.
    void TellKey(const ShownText& before, char16_t typed);
    void TellChanges();
    void Notify(const QString& text);

    ViewEvents* m_events = nullptr;
    const ViewText* m_text = nullptr;
    ShownText m_told;  // what assistive technology was last told
    QString m_wrongKey;
    QString m_notice;
    QRegion m_dirty;
    std::vector<std::vector<Drawing>> m_kept;  // direct drawings in their order
    QRegion m_keptArea;
    bool m_settleAsked = false;
    std::unique_ptr<DesktopBeep> m_beep;
    bool m_settleAfterPaint;
    PictureWanted m_pictureWanted;
};
