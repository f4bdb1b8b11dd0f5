#include "platform/qt/QtSurface.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/QtPicture.h"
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

QFont MakeFont(const Font& font) {
    QFont f(ToQString(font.family));
    f.setPixelSize(font.pixelSize > 0 ? font.pixelSize : 1);
    f.setBold(font.style & StyleBold);
    f.setItalic(font.style & StyleItalic);
    f.setUnderline(font.style & StyleUnderline);
    f.setStrikeOut(font.style & StyleStrikeout);
    return f;
}

}  // namespace

const QtFontEntry& QtFontFor(const Font& font) {
    struct Cached {
        Font key;
        QtFontEntry entry;
    };
    // A handful of fonts live for the whole run; entries never move once made.
    static std::vector<std::unique_ptr<Cached>> cache;
    static const Cached* last = nullptr;
    if (last && last->key == font) return last->entry;
    for (const auto& c : cache) {
        if (c->key == font) {
            last = c.get();
            return c->entry;
        }
    }
    QFont f = MakeFont(font);
    cache.push_back(std::make_unique<Cached>(Cached{font, QtFontEntry{f, QFontMetricsF(f)}}));
    last = cache.back().get();
    return last->entry;
}

QtSurface::QtSurface() = default;

QtSurface::QtSurface(QPainter& painter) : m_painter(&painter) {}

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
    if (!m_painter || r.width <= 0 || r.height <= 0) return;
    const QRectF area(r.x, r.y, r.width, r.height);
    m_painter->fillRect(area, ToQColor(color));
    Touch(area);
}

void QtSurface::FillEllipse(Color color, Rect b) {
    FillEllipse(color, RectF{float(b.x), float(b.y), float(b.width), float(b.height)});
}

void QtSurface::FillEllipse(Color color, RectF b) {
    if (!m_painter || b.width <= 0 || b.height <= 0) return;
    const QRectF area(b.x, b.y, b.width, b.height);
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(ToQColor(color));
    m_painter->drawEllipse(area);
    Touch(area);
}

void QtSurface::DrawEllipse(Color pen, Rect b) {
    if (!m_painter) return;
    const QRectF area(b.x + 0.5, b.y + 0.5, b.width, b.height);
    m_painter->setPen(QPen(ToQColor(pen), 1.0));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawEllipse(area);
    Touch(area);
}

void QtSurface::DrawLine(Color pen, int x1, int y1, int x2, int y2) {
    if (!m_painter) return;
    // Flat caps on a line through pixel centres, lengthened by half a pixel at each end,
    // cover the end pixels fully and nothing beyond them.
    QLineF line(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
    if (line.length() > 0) {
        const QPointF half = (line.p2() - line.p1()) / line.length() * 0.5;
        line = QLineF(line.p1() - half, line.p2() + half);
    } else {
        line = QLineF(x1, y1 + 0.5, x1 + 1.0, y1 + 0.5);
    }
    QPen p(ToQColor(pen), 1.0);
    p.setCapStyle(Qt::FlatCap);
    m_painter->setPen(p);
    m_painter->drawLine(line);
    Touch(QRectF(line.p1(), line.p2()).normalized());
}

void QtSurface::DrawString(const std::u16string& text, const Font& font, Color color, float x,
                           float y) {
    if (!m_painter || text.empty()) return;
    const QtFontEntry& f = QtFontFor(font);
    const QString s = ToQString(text);
    const QPointF baseline(x, y + f.metrics.ascent());
    m_painter->setFont(f.font);
    m_painter->setPen(ToQColor(color));
    m_painter->drawText(baseline, s);
    // Ink may overhang the advance (italics, bearings), so take both boxes.
    const QRectF layoutBox(x, y, f.metrics.horizontalAdvance(s), f.metrics.height());
    Touch(layoutBox | f.metrics.boundingRect(s).translated(baseline));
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
    if (destination.width <= 0 || destination.height <= 0) return;
    const QRectF target(destination.x, destination.y, destination.width, destination.height);
    // Scale once to the device pixels the target covers, so the blit itself does not scale.
    const qreal dpr = m_painter->device() ? m_painter->device()->devicePixelRatioF() : 1.0;
    const QSize deviceSize(qRound(target.width() * dpr), qRound(target.height() * dpr));
    if (deviceSize.isEmpty()) return;
    m_painter->drawImage(target.topLeft(), qtPicture->Scaled(deviceSize, dpr));
    Touch(target);
}
