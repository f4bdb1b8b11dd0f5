#include "platform/qt/QtPicture.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRectF>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Files.h"

namespace {

QImage ForPainting(QImage image) {
    if (!image.isNull() && image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    }
    return image;
}

// Reads the file by the path's own bytes: Qt's file names are text, and a name that is not UTF-8
// does not survive the trip. Only a regular file is read: reading a named pipe that happens to be
// called *.jpg would never end. `read` gets the reader; nothing when the file cannot be opened.
template <typename Read>
auto WithReader(const std::string& path, Read read)
    -> decltype(read(std::declval<QImageReader&>())) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QImageReader reader(&file);
    return read(reader);
}

QImage Decode(const std::string& path) {
    return WithReader(path, [](QImageReader& reader) { return ForPainting(reader.read()); });
}

// The size the file's header gives, without decoding it; decoded whole where the format gives
// none.
QSize ReadSize(const std::string& path) {
    return WithReader(path, [](QImageReader& reader) {
        const QSize size = reader.size();
        if (size.isValid()) return size;
        return reader.read().size();
    });
}

// More than this many times the view's pixels are never scaled whole: only the part that shows.
constexpr qint64 kMostScaledViews = 4;

}  // namespace

QtPicture::QtPicture(QImage image)
    : m_pixels(ForPainting(std::move(image))), m_self(std::make_shared<QtPicture*>(this)) {
    m_size = m_pixels.size();
}

QtPicture::QtPicture(std::string path, QSize size, std::future<QImage> decoding)
    : m_path(std::move(path)),
      m_size(size),
      m_decoding(std::move(decoding)),
      m_self(std::make_shared<QtPicture*>(this)) {}

// A copy still in the making then finds nobody to take it.
QtPicture::~QtPicture() = default;

ScaledPicture QtPicture::MakeCopy(const QImage& full, const PicturePlace& place) {
    const qreal r = place.ratio;
    const RectF& d = place.destination;
    if (full.isNull() || d.width <= 0 || d.height <= 0) return {place, {}, {}};
    // The whole picture scaled, as device pixels, and where it lies in the view's.
    const QSize whole(qRound(qreal(d.width) * r), qRound(qreal(d.height) * r));
    const QPoint origin(qRound(qreal(d.x) * r), qRound(qreal(d.y) * r));
    const QRect view(QPoint(0, 0), (QSizeF(place.view) * r).toSize());
    const QRect shown = QRect(origin, whole) & view;
    if (whole.isEmpty() || shown.isEmpty()) return {place, {}, {}};

    QImage part;
    QPoint partAt = origin;
    if (qint64(whole.width()) * whole.height() <=
        kMostScaledViews * view.width() * qint64(view.height())) {
        part = full.scaled(whole, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // Only the source pixels under the part shown, a pixel more on each side, scaled by the
        // same factors: a 1 x 60000 picture in a wide view scales to millions of rows otherwise.
        const qreal fx = qreal(whole.width()) / full.width();
        const qreal fy = qreal(whole.height()) / full.height();
        const QPoint first(int(std::floor((shown.left() - origin.x()) / fx)) - 1,
                           int(std::floor((shown.top() - origin.y()) / fy)) - 1);
        const QPoint end(int(std::ceil((shown.right() + 1 - origin.x()) / fx)) + 1,
                         int(std::ceil((shown.bottom() + 1 - origin.y()) / fy)) + 1);
        const QRect source = QRect(first, end - QPoint(1, 1)) & full.rect();
        part = full.copy(source).scaled(QSize(std::max(1, qRound(source.width() * fx)),
                                              std::max(1, qRound(source.height() * fy))),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        partAt = origin + QPoint(qRound(source.x() * fx), qRound(source.y() * fy));
    }
    const QRect kept = shown & QRect(partAt, part.size());
    QImage pixels =
        kept == QRect(partAt, part.size()) ? std::move(part) : part.copy(kept.translated(-partAt));
    pixels.setDevicePixelRatio(r);
    return {place, std::move(pixels), kept.topLeft()};
}

void QtPicture::ScaleFor(const PicturePlace& place, std::function<void(bool)> whenDone) {
    if (m_size.isEmpty()) return;
    if (m_asked == place) return;  // made, in the making, or not to be made
    m_asked = place;
    m_whenDone = std::move(whenDone);
    if (!m_scaling) StartScaling();
}

void QtPicture::StartScaling() {
    m_scaling = true;
    // The first copy takes the decoding begun with the picture; later ones decode the file again
    // (its pixels are not kept between copies), or use the pixels at hand. Held in a shared block:
    // the pool takes only what it can copy.
    struct Job {
        std::future<QImage> decoding;
        std::string path;
        QImage pixels;
        QSize size;
        PicturePlace place;
        std::weak_ptr<QtPicture*> picture;
    };
    auto job = std::make_shared<Job>(
        Job{std::move(m_decoding), m_path, m_pixels, m_size, *m_asked, m_self});
    QThreadPool::globalInstance()->start([job] {
        QImage full = job->decoding.valid()   ? job->decoding.get()
                      : !job->pixels.isNull() ? job->pixels
                                              : Decode(job->path);
        // A file changed since gives no copy: the last one stays.
        ScaledPicture copy =
            full.size() == job->size ? MakeCopy(full, job->place) : ScaledPicture{};
        // Let go here, not on the painting thread.
        full = QImage();
        job->pixels = QImage();
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [picture = job->picture, copy = std::move(copy), place = job->place]() mutable {
                if (const std::shared_ptr<QtPicture*> taker = picture.lock())
                    (*taker)->Take(std::move(copy), place);
            },
            Qt::QueuedConnection);
    });
}

void QtPicture::Take(ScaledPicture copy, const PicturePlace& asked) {
    m_scaling = false;
    const bool made = !copy.pixels.isNull();
    if (made) m_scaled = std::move(copy);
    // Another place was asked for meanwhile: that one next.
    if (m_asked && !(*m_asked == asked)) {
        StartScaling();
        return;
    }
    if (m_whenDone) m_whenDone(made);
}

bool QtPicture::Draw(QPainter& painter, const PicturePlace& place) const {
    if (m_scaled.pixels.isNull()) return false;
    const ScaledPicture& s = m_scaled;
    const qreal r = s.place.ratio;
    if (s.place.destination == place.destination && r == place.ratio) {
        // Device pixel for device pixel, as made.
        painter.drawImage(QRectF(QPointF(s.at) / r, QSizeF(s.pixels.size()) / r), s.pixels);
        return s.place.view == place.view;
    }
    // Made for another place: stretched into this one until its own copy comes.
    const RectF& from = s.place.destination;
    const RectF& to = place.destination;
    const qreal sx = qreal(to.width) / from.width, sy = qreal(to.height) / from.height;
    const QRectF part(QPointF(s.at) / r, QSizeF(s.pixels.size()) / r);
    painter.drawImage(QRectF(to.x + (part.x() - from.x) * sx, to.y + (part.y() - from.y) * sy,
                             part.width() * sx, part.height() * sy),
                      s.pixels);
    return false;
}

std::unique_ptr<QtPicture> LoadPicture(const std::string& path) {
    const QSize size = ReadSize(path);
    if (size.isEmpty()) return std::make_unique<QtPicture>(QImage());
    // At start-up the decoding runs while the window is built and shown.
    return std::unique_ptr<QtPicture>(
        new QtPicture(path, size, std::async(std::launch::async, Decode, path)));
}

QImage ReadImageFile(const std::string& path) {
    return Decode(path);
}
