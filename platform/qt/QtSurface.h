#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStaticText>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Surface.h"
#include "platform/qt/QtPicture.h"

class QPainter;
class QPaintDevice;

// The view's drawing operations over a QPainter.
//
// Pixel convention: fills cover the pixels inside their rectangle; lines and outlines run
// through pixel centres. A level or upright 1-pixel line from (x1, y) to (x2, y) covers the
// pixels x1..x2 of row y, and on a screen of any pixel ratio the same device pixels with
// smoothing on or off alike (the device pixels nearest that run's edges). The view relies on
// that when it erases a mark drawn in a smoothed paint with a line drawn directly without
// smoothing.
//
// Text: (x, y) is the top-left of the line box; the baseline lies one font ascent lower.
// MeasureString gives the advance width and the line height (ascent + descent) of the text;
// MeasureCharacter gives (0, 0, advance, line height), both rounded up to whole pixels.
//
// A surface made without a painter only measures; its drawing calls do nothing (but for a
// BoundsOnly one, which counts what they would touch).
class QtSurface : public Surface {
public:
    QtSurface();
    explicit QtSurface(QPainter& painter);
    // Owns a painter on `device` for the surface's lifetime.
    explicit QtSurface(QPaintDevice& device);
    // Draws nothing but keeps Touched() as drawing would: the area a drawing will cover.
    struct BoundsOnly {};
    explicit QtSurface(BoundsOnly);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    void SetSmoothing(bool on) override;
    void FillRectangle(Color color, Rect r) override;
    void FillRectangle(Color color, RectF r) override;
    void FillEllipse(Color color, Rect bounds) override;
    void FillEllipse(Color color, RectF bounds) override;
    void DrawEllipse(Color pen, Rect bounds) override;
    void DrawLine(Color pen, int x1, int y1, int x2, int y2) override;
    void DrawString(const std::u16string& text, const Font& font, Color color, float x,
                    float y) override;
    SizeF MeasureString(const std::u16string& text, const Font& font) override;
    Rect MeasureCharacter(char16_t ch, const Font& font) override;
    // Draws the picture's copy made last; a picture whose copy was made for another place is
    // wanted at this one (see PictureWanted): painting never scales.
    void DrawPicture(const Picture& picture, RectF destination) override;
    struct WantedPicture {
        const QtPicture* picture;
        PicturePlace place;
    };
    // The last picture drawn without a copy for its place, and that place.
    const std::optional<WantedPicture>& PictureWanted() const { return m_pictureWanted; }
    // Where a picture drawn at `destination` on `device` lies.
    static PicturePlace PlaceOn(const QPaintDevice& device, RectF destination);

    // The bounding box, in logical pixels, of everything drawn so far (generously rounded out
    // for smoothing); empty when nothing was drawn.
    QRectF Touched() const { return m_touched; }

protected:
    QPainter* Painter() const { return m_painter; }

private:
    void Touch(const QRectF& area);
    bool Drawing() const { return m_painter || m_boundsOnly; }

    std::unique_ptr<QPainter> m_ownedPainter;
    QPainter* m_painter = nullptr;
    bool m_boundsOnly = false;
    QRectF m_touched;
    std::optional<WantedPicture> m_pictureWanted;
};

// The Qt font for a font description, with its metrics and the texts already laid out in it;
// made once per description and kept for the program's life (the UI thread's only). Laying out
// even one character costs several times more than drawing it, and the keystroke path draws
// the same few characters over and over.
struct QtFontEntry {
    QFont font;
    QFontMetricsF metrics;
    std::unordered_map<std::u16string, QStaticText> texts;

    const QStaticText& Laid(const std::u16string& text);
};
QtFontEntry& QtFontFor(const Font& font);
// The Qt font for a font description, made anew (usable on any thread).
QFont MakeQFont(const Font& font);
