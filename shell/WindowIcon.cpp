/*
 * Serves a window icon from a sorted list of square sizes. The constructor fills the list, and
 * Best relies on its order; pixmap and actualSize both go through Best, so they pick the same
 * size. An image read ahead is moved out by the first non-empty request that picks its size,
 * whether through pixmap or paint, and later requests read the file.
 */
#include "shell/WindowIcon.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

#include "platform/qt/QtPicture.h"

WindowIconEngine::WindowIconEngine(std::string programFolder, std::vector<QImage> ready)
    : m_programFolder(std::move(programFolder)) {
    for (QImage& image : ready) {
        if (image.isNull() || image.width() != image.height()) continue;
        // Braces evaluate left to right, so the width is read before the image is moved from.
        m_sizes.push_back({image.width(), std::move(image)});
    }
    std::sort(m_sizes.begin(), m_sizes.end(),
              [](const Size& a, const Size& b) { return a.pixels < b.pixels; });
}

std::string WindowIconEngine::IconFile(const std::string& programFolder, int pixels) {
    return programFolder + "icons/orvanta-tavrin-" + std::to_string(pixels) + ".png";
}

const WindowIconEngine::Size* WindowIconEngine::Best(const QSize& size) const {
    if (m_sizes.empty()) return nullptr;
    const int wanted = std::max(size.width(), size.height());
    // With sizes 16, 32 and 48, a request for 24 by 20 gives 32, and one for 64 by 64 falls
    // through to 48.
    for (const Size& s : m_sizes)
        if (s.pixels >= wanted) return &s;
    return &m_sizes.back();
}

QPixmap WindowIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    Size* const best = const_cast<Size*>(Best(size));
    // An empty request returns here, before the exchange below could use up the image read ahead.
    if (!best || size.isEmpty()) return {};
    QImage image = best->ready.isNull() ? ReadImageFile(IconFile(m_programFolder, best->pixels))
                                        : std::exchange(best->ready, QImage());
    if (image.size() != QSize(best->pixels, best->pixels)) return {};
    if (image.width() > size.width() || image.height() > size.height())
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
}

QSize WindowIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const Size* const best = Best(size);
    if (!best) return {};
    // The square that pixmap's aspect-keeping scaling also yields: a 48 icon asked for at 40 by 24
    // gives 24 by 24.
    const int side = std::min({best->pixels, size.width(), size.height()});
    return QSize(side, side);
}

QList<QSize> WindowIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const Size& s : m_sizes) sizes.append(QSize(s.pixels, s.pixels));
    return sizes;
}

bool WindowIconEngine::isNull() {
    return m_sizes.empty();
}

void WindowIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    const QPixmap shown = pixmap(rect.size(), mode, state);
    if (shown.isNull()) return;
    // Centred in the rectangle when the icon's square is narrower than it.
    const QSize at = shown.size();
    painter->drawPixmap(rect.x() + (rect.width() - at.width()) / 2,
                        rect.y() + (rect.height() - at.height()) / 2, shown);
}

QString WindowIconEngine::key() const {
    return QStringLiteral("WindowIconEngine");
}

// The copy carries the images not yet handed out, so the original and the clone each hand out
// their own.
QIconEngine* WindowIconEngine::clone() const {
    return new WindowIconEngine(*this);
}
