#include "platform/qt/QtSurface.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/qt/QtText.h"

namespace {

// Font style bits as the view's font descriptions use them.
constexpr int StyleBold = 1;
constexpr int StyleItalic = 2;
constexpr int StyleUnderline = 4;
constexpr int StyleStrikeout = 8;

QColor ToQColor(Color c) {
    return QColor::fromRgba(c.argb);
}

// Whole pixels that contain the value, forgiving the rounding noise of font metrics.
int CeilPixels(qreal v) {
    return int(std::ceil(v - 1e-3));
}

// The rectangle with each edge moved to the nearest device pixel's edge, at least one device
// pixel across: what an unsmoothed fill of it covers, and all that a smoothed one does.
QRectF OnDevicePixels(const QRectF& r, qreal ratio) {
    const qreal left = std::round(r.left() * ratio);
    const qreal top = std::round(r.top() * ratio);
    const qreal right = std::max(std::round(r.right() * ratio), left + 1);
    const qreal bottom = std::max(std::round(r.bottom() * ratio), top + 1);
    return {left / ratio, top / ratio, (right - left) / ratio, (bottom - top) / ratio};
}

}  // namespace

QFont MakeQFont(const Font& font) {
    QFont f(ToQString(font.family));
    f.setPixelSize(font.pixelSize > 0 ? font.pixelSize : 1);
    f.setBold(font.style & StyleBold);
    f.setItalic(font.style & StyleItalic);
    f.setUnderline(font.style & StyleUnderline);
    f.setStrikeOut(font.style & StyleStrikeout);
    return f;
}

const QStaticText& QtFontEntry::Laid(const std::u16string& text) {
    auto found = texts.find(text);
    if (found != texts.end()) return found->second;
    // Lessons bring a few hundred distinct characters; result texts change with every line.
    if (texts.size() >= 1024) texts.clear();
    QStaticText laid(ToQString(text));
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    return texts.emplace(text, std::move(laid)).first->second;
}

namespace {

struct CachedFont {
    Font key;
    QtFontEntry entry;
};

// A handful of fonts live for the whole run; entries never move once made.
std::vector<std::unique_ptr<CachedFont>> fontCache;
CachedFont* lastFont = nullptr;

// Qt's fonts must go before the application object does, not among the static destructors.
void DropFonts() {
    lastFont = nullptr;
    fontCache.clear();
}

}  // namespace

QtFontEntry& QtFontFor(const Font& font) {
    if (lastFont && lastFont->key == font) return lastFont->entry;
    for (const auto& c : fontCache) {
        if (c->key == font) {
            lastFont = c.get();
            return c->entry;
        }
    }
    if (fontCache.empty()) qAddPostRoutine(DropFonts);
    QFont f = MakeQFont(font);
    fontCache.push_back(
        std::make_unique<CachedFont>(CachedFont{font, QtFontEntry{f, QFontMetricsF(f), {}}}));
    lastFont = fontCache.back().get();
    return lastFont->entry;
}

QtSurface::QtSurface() = default;

QtSurface::QtSurface(QPainter& painter) : m_painter(&painter) {}

QtSurface::QtSurface(BoundsOnly) : m_boundsOnly(true) {}

QtSurface::QtSurface(QPaintDevice& device)
    : m_ownedPainter(std::make_unique<QPainter>(&device)), m_painter(m_ownedPainter.get()) {}

QtSurface::~QtSurface() = default;

void QtSurface::Touch(const QRectF& area) {
    // One pixel more on every side covers what smoothing spills over the edges.
    m_touched |= area.adjusted(-1, -1, 1, 1);
}

void QtSurface::SetSmoothing(bool on) {
    if (!m_painter) return;
    m_painter->setRenderHint(QPainter::Antialiasing, on);
    m_painter->setRenderHint(QPainter::TextAntialiasing, on);
}

void QtSurface::FillRectangle(Color color, Rect r) {
    FillRectangle(color, RectF{float(r.x), float(r.y), float(r.width), float(r.height)});
}

void QtSurface::FillRectangle(Color color, RectF r) {
    if (!Drawing() || r.width <= 0 || r.height <= 0) return;
    const QRectF area(r.x, r.y, r.width, r.height);
    if (m_painter) m_painter->fillRect(area, ToQColor(color));
    Touch(area);
}

void QtSurface::FillEllipse(Color color, Rect b) {
    FillEllipse(color, RectF{float(b.x), float(b.y), float(b.width), float(b.height)});
}

void QtSurface::FillEllipse(Color color, RectF b) {
    if (!Drawing() || b.width <= 0 || b.height <= 0) return;
    const QRectF area(b.x, b.y, b.width, b.height);
    if (m_painter) {
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(ToQColor(color));
        m_painter->drawEllipse(area);
    }
    Touch(area);
}

void QtSurface::DrawEllipse(Color pen, Rect b) {
    if (!Drawing()) return;
    const QRectF area(b.x + 0.5, b.y + 0.5, b.width, b.height);
    if (m_painter) {
        m_painter->setPen(QPen(ToQColor(pen), 1.0));
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawEllipse(area);
    }
    Touch(area);
}

void QtSurface::DrawLine(Color pen, int x1, int y1, int x2, int y2) {
    if (!Drawing()) return;
    // Level and upright lines are runs of whole pixels: filled, they cost a fraction of a
    // stroke. On a screen of a fractional ratio a logical pixel's edges fall inside device
    // pixels, where smoothing would blend; the run is filled over whole device pixels instead,
    // unsmoothed, so that a smoothed paint and an unsmoothed drawing cover the same ones.
    if (y1 == y2 || x1 == x2) {
        const QRectF run(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                         std::abs(y2 - y1) + 1);
        if (m_painter) {
            const QPaintDevice* device = m_painter->device();
            const QRectF whole = OnDevicePixels(run, device ? device->devicePixelRatioF() : 1.0);
            const bool smoothing = m_painter->testRenderHint(QPainter::Antialiasing);
            if (smoothing) m_painter->setRenderHint(QPainter::Antialiasing, false);
            m_painter->fillRect(whole, ToQColor(pen));
            if (smoothing) m_painter->setRenderHint(QPainter::Antialiasing, true);
        }
        Touch(run);
        return;
    }
    // Flat caps on a line through pixel centres, lengthened by half a pixel at each end, cover
    // the end pixels and nothing beyond them.
    QLineF line(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
    const QPointF half = (line.p2() - line.p1()) / line.length() * 0.5;
    line = QLineF(line.p1() - half, line.p2() + half);
    if (m_painter) {
        QPen p(ToQColor(pen), 1.0);
        p.setCapStyle(Qt::FlatCap);
        m_painter->setPen(p);
        m_painter->drawLine(line);
    }
    Touch(QRectF(line.p1(), line.p2()).normalized());
}

void QtSurface::DrawString(const std::u16string& text, const Font& font, Color color, float x,
                           float y) {
    if (!Drawing() || text.empty()) return;
    QtFontEntry& f = QtFontFor(font);
    const QStaticText& laid = f.Laid(text);
    if (m_painter) {
        if (m_painter->font() != f.font) m_painter->setFont(f.font);
        m_painter->setPen(ToQColor(color));
        // A laid-out text is placed by the top-left of its line box, the baseline one ascent
        // lower.
        m_painter->drawStaticText(QPointF(x, y), laid);
    }
    // Ink may overhang the line box (italics, bearings, marks above capitals): allow for it.
    const qreal overhang = f.font.pixelSize() / 4.0;
    Touch(QRectF(x - overhang, y - overhang / 2, laid.size().width() + 2 * overhang,
                 f.metrics.height() + overhang));
}

SizeF QtSurface::MeasureString(const std::u16string& text, const Font& font) {
    if (text.empty()) return {};
    const QtFontEntry& f = QtFontFor(font);
    // The layout area is 2000 pixels wide and the text never wraps, so the width stops there.
    const qreal width = std::min<qreal>(f.metrics.horizontalAdvance(ToQString(text)), 2000);
    return {float(width), float(f.metrics.height())};
}

Rect QtSurface::MeasureCharacter(char16_t ch, const Font& font) {
    const QtFontEntry& f = QtFontFor(font);
    return {0, 0, CeilPixels(f.metrics.horizontalAdvance(QChar(ch))),
            CeilPixels(f.metrics.height())};
}

void QtSurface::DrawPicture(const Picture& picture, RectF destination) {
    const auto* qtPicture = dynamic_cast<const QtPicture*>(&picture);
    if (!m_painter || !qtPicture || qtPicture->Width() <= 0 || qtPicture->Height() <= 0) return;
    if (destination.width <= 0 || destination.height <= 0 || !m_painter->device()) return;
    const PicturePlace place = PlaceOn(*m_painter->device(), destination);
    // Not made for this place yet: the last copy, or the background, until it is.
    if (!qtPicture->Draw(*m_painter, place)) m_pictureWanted = WantedPicture{qtPicture, place};
    Touch(QRectF(destination.x, destination.y, destination.width, destination.height));
}

PicturePlace QtSurface::PlaceOn(const QPaintDevice& device, RectF destination) {
    const qreal ratio = device.devicePixelRatioF();
    // A widget measures in logical pixels; an image in its own.
    const QSize view = device.devType() == QInternal::Widget
                           ? QSize(device.width(), device.height())
                           : (QSizeF(device.width(), device.height()) / ratio).toSize();
    return {destination, view, ratio};
}
