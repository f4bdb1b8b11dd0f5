/*
 * Keeps a picture either as JPEG strips or, when it has transparency or cannot be encoded, as
 * plain pixels in m_pixels. Every reader checks m_pixels first and turns to the strips only when
 * it is null. Draw works out from the clip which strips are needed, takes them from m_kept or
 * decodes them through Strip, and after a small paint rebuilds m_kept. The const methods change
 * m_kept, m_decoded and the pixel ratio without a lock, so one thread at a time may use an object.
 */
#include "platform/qt/PictureStrips.h"

#include <malloc.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

PictureStrips::PictureStrips(const QImage& image) : m_size(image.size()) {
    if (image.isNull()) return;
    if (image.hasAlphaChannel()) {
        m_pixels = image;
        return;
    }
    const int count = StripCount();
    m_strips.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const int top = i * kRows;
        // The last strip may be shorter: 953 rows make 30 strips, the last starting at row 928
        // with 25 rows.
        const int rows = std::min(kRows, m_size.height() - top);
        // The strip's rows where they lie, not copied.
        const QImage strip(image.constScanLine(top), image.width(), rows, image.bytesPerLine(),
                           image.format());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(kQuality);
        if (!writer.write(strip)) {
            // No JPEG writer (a Qt without its plugin): the pixels as they are, then.
            m_strips.clear();
            // The strips already encoded are dropped first, so that a picture is never held in
            // both forms.
            m_pixels = image;
            return;
        }
        m_strips.push_back(std::move(bytes));
    }
}

int PictureStrips::StripCount() const {
    return (m_size.height() + kRows - 1) / kRows;
}

QImage PictureStrips::Strip(int index) const {
    ++m_decoded;
    QBuffer buffer;
    // The data has to be set before the buffer is opened; QBuffer ignores setData on an open one.
    buffer.setData(m_strips[std::size_t(index)]);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.read();
}

void PictureStrips::Draw(QPainter& painter, QPointF topLeft, qreal devicePixelRatio) const {
    if (IsNull()) return;
    if (!m_pixels.isNull()) {
        if (m_pixels.devicePixelRatio() != devicePixelRatio)
            m_pixels.setDevicePixelRatio(devicePixelRatio);
        painter.drawImage(topLeft, m_pixels);
        return;
    }
    const qreal dpr = devicePixelRatio;
    const QRectF whole(topLeft, QSizeF(m_size) / dpr);
    const int count = StripCount();
    // Without a clip every strip starts as needed, and the loop below is skipped.
    std::vector<bool> needed(std::size_t(count), !painter.hasClipping());
    if (painter.hasClipping()) {
        for (const QRect& r : painter.clipRegion()) {
            const QRectF area = QRectF(r) & whole;
            if (area.isEmpty()) continue;
            // Converts the clip from logical units to picture rows, rounding outwards so that a
            // partly covered row counts. `bottom` is exclusive, hence the 1 taken off below: rows
            // 30 to 64 need strips 0 and 1, not 2.
            const int top = int(std::floor((area.top() - topLeft.y()) * dpr));
            const int bottom = int(std::ceil((area.bottom() - topLeft.y()) * dpr));
            const int first = std::clamp(top / kRows, 0, count - 1);
            const int last = std::clamp((bottom - 1) / kRows, 0, count - 1);
            for (int i = first; i <= last; ++i) needed[std::size_t(i)] = true;
        }
    }
    const int neededCount = int(std::count(needed.begin(), needed.end(), true));
    if (neededCount == 0) return;
    // A picture of three strips or fewer painted whole also keeps nothing, since then every strip
    // is needed.
    const bool keep = neededCount <= kKeptStrips && neededCount < count;

    std::vector<Decoded> used;
    for (int i = 0; i < count; ++i) {
        if (!needed[std::size_t(i)]) continue;
        // m_kept is not changed until the loop is over, so `found` stays valid while it is used.
        const auto found = std::find_if(m_kept.begin(), m_kept.end(),
                                        [i](const Decoded& d) { return d.index == i; });
        QImage strip = found != m_kept.end() ? found->pixels : Strip(i);
        // A strip that cannot be decoded leaves its area unpainted and is not kept, so the next
        // paint tries again.
        if (strip.isNull()) continue;
        if (strip.devicePixelRatio() != dpr) strip.setDevicePixelRatio(dpr);
        painter.drawImage(QPointF(topLeft.x(), topLeft.y() + qreal(i * kRows) / dpr), strip);
        // Kept in three bytes a pixel: they are drawn once a line, and a run of lines holds them.
        if (keep)
            used.push_back({i, found != m_kept.end()
                                   ? std::move(strip)
                                   : std::move(strip).convertToFormat(QImage::Format_RGB888)});
    }
    if (!keep) {
        // Decoding many strips leaves free pages between the heap's live blocks, which malloc
        // keeps (a quarter of a MiB after all of the picture); give them back after the paint.
        QTimer::singleShot(0, [] { malloc_trim(0); });
        // m_kept is left as it was, so strips from an earlier small paint are still there for the
        // next one.
        return;
    }
    // The strips just used first, then those kept before, as many as may be kept.
    for (Decoded& d : m_kept) {
        // With 4, 5 and 6 kept and a paint that needed 6 and 7, the new order is 6, 7, 4, and 5 is
        // dropped.
        if (int(used.size()) >= kKeptStrips) break;
        if (std::none_of(used.begin(), used.end(),
                         [&d](const Decoded& u) { return u.index == d.index; }))
            used.push_back(std::move(d));
    }
    m_kept = std::move(used);
}

QImage PictureStrips::Image() const {
    if (IsNull()) return {};
    if (!m_pixels.isNull()) return m_pixels;
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Decodes every strip afresh, ignoring m_kept, so each call adds StripCount() to the decoded
    // count.
    for (int i = 0; i < StripCount(); ++i) painter.drawImage(QPoint(0, i * kRows), Strip(i));
    return image;
}

std::vector<int> PictureStrips::KeptStrips() const {
    std::vector<int> indices;
    for (const Decoded& d : m_kept) indices.push_back(d.index);
    std::sort(indices.begin(), indices.end());
    return indices;
}

qsizetype PictureStrips::Bytes() const {
    // A null image counts as 0 bytes, and the strip lists are empty when there are pixels, so one
    // sum serves both forms.
    qsizetype bytes = m_pixels.sizeInBytes();
    for (const QByteArray& strip : m_strips) bytes += strip.size();
    for (const Decoded& d : m_kept) bytes += d.pixels.sizeInBytes();
    return bytes;
}
