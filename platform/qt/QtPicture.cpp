#include "platform/qt/QtPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <future>
#include <utility>

namespace {

QImage ForPainting(QImage image) {
    if (!image.isNull() && image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    }
    return image;
}

QImage Decode(const QString& file) {
    // Only regular files: reading a named pipe that happens to be called *.jpg would never end.
    if (!QFileInfo(file).isFile()) return {};
    QImageReader reader(file);
    return ForPainting(reader.read());
}

}  // namespace

QtPicture::QtPicture(QImage image, QString path)
    : m_path(std::move(path)), m_image(ForPainting(std::move(image))) {
    m_size = m_image.size();
    m_sizeKnown = true;
}

QtPicture::QtPicture(std::future<QImage> decoding, QString path)
    : m_decoding(std::move(decoding)), m_path(std::move(path)) {}

const QSize& QtPicture::Ready() const {
    if (m_decoding.valid()) {
        m_image = m_decoding.get();
        m_size = m_image.size();
        m_sizeKnown = true;
    }
    if (!m_sizeKnown) TakeAhead();
    return m_size;
}

void QtPicture::TakeAhead() const {
    if (!m_ahead.valid()) return;
    Pixels pixels = m_ahead.get();
    m_image = std::move(pixels.full);
    m_size = m_image.size();
    m_sizeKnown = true;
    if (!pixels.scaled.isNull()) {
        m_scaled = std::move(pixels.scaled);
        if (!m_path.isEmpty()) m_image = QImage();
    }
}

void QtPicture::ScaleAhead(std::function<QSize(QSize)> deviceSizeFor) {
    if (m_aheadAsked) return;
    m_aheadAsked = true;
    // Either the decoding still running or the pixels already here; the thread waits for the one
    // and only reads the other.
    m_ahead = std::async(std::launch::async, [decoding = std::move(m_decoding), full = m_image,
                                              sizeFor = std::move(deviceSizeFor)]() mutable {
        Pixels pixels{decoding.valid() ? decoding.get() : std::move(full), {}};
        const QSize target = pixels.full.isNull() ? QSize() : sizeFor(pixels.full.size());
        if (!target.isEmpty()) {
            pixels.scaled =
                pixels.full.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return pixels;
    });
}

const QImage& QtPicture::Scaled(QSize deviceSize, qreal devicePixelRatio) const {
    TakeAhead();
    Ready();
    if (m_scaled.size() != deviceSize) {
        ++m_scalingsOnRequest;
        if (m_image.isNull()) {
            // The file may have changed or gone since; then the last copy is scaled instead.
            QImage again = Decode(m_path);
            m_image = again.size() == m_size ? std::move(again) : m_scaled;
        }
        m_scaled = m_image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!m_path.isEmpty()) m_image = QImage();
    }
    if (m_scaled.devicePixelRatio() != devicePixelRatio) {
        m_scaled.setDevicePixelRatio(devicePixelRatio);
    }
    return m_scaled;
}

std::unique_ptr<QtPicture> LoadPicture(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // At start-up the decoding runs while the window is built and shown.
    return std::make_unique<QtPicture>(std::async(std::launch::async, Decode, file), file);
}
