#include "platform/qt/QtPicture.h"

#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <future>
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

QImage Decode(const std::string& path) {
    // Opened by the path's own bytes: Qt's file names are text, and a name that is not UTF-8
    // does not survive the trip. Only a regular file is read: reading a named pipe that happens
    // to be called *.jpg would never end.
    const int fd = OpenRegularFile(path);
    if (fd < 0) return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QImageReader reader(&file);
    return ForPainting(reader.read());
}

}  // namespace

QtPicture::QtPicture(QImage image, std::string path) : m_path(std::move(path)) {
    m_pixels.full = ForPainting(std::move(image));
    m_pixels.size = m_pixels.full.size();
}

QtPicture::QtPicture(std::future<QImage> decoding, std::string path) : m_path(std::move(path)) {
    // Taken on the thread that first waits for it, the caller's or the scaling's.
    Enter(State::Decoding,
          std::async(std::launch::deferred, [decoding = std::move(decoding)]() mutable {
              QImage full = decoding.get();
              const QSize size = full.size();
              return Pixels{std::move(full), {}, size};
          }));
}

void QtPicture::Enter(State next, std::future<Pixels> work) const {
    if (next != State::Ready) {
        m_work = std::move(work);
        m_state = next;
        return;
    }
    if (m_state == State::Ready) return;
    m_pixels = m_work.get();
    m_state = State::Ready;
    // A copy scaled ahead is what painting keeps.
    if (!m_pixels.scaled.IsNull()) LetFullSizeGo();
}

const QtPicture::Pixels& QtPicture::Settled() const {
    Enter(State::Ready);
    return m_pixels;
}

void QtPicture::LetFullSizeGo() const {
    if (!m_path.empty()) m_pixels.full = QImage();
}

QSize QtPicture::Size() const {
    if (m_state == State::ScalingAhead && m_aheadTells) return m_aheadSize.get();
    return Settled().size;
}

bool QtPicture::PaintLater() const {
    if (m_state != State::ScalingAhead || !m_aheadTells ||
        m_work.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return false;
    m_paintedWithout = true;
    return true;
}

void QtPicture::ScaleAhead(std::function<QSize(QSize)> deviceSizeFor,
                           std::function<void()> whenScaled) {
    if (m_aheadAsked) return;
    m_aheadAsked = true;
    // Once painted, the full pixels may be gone; the next paint scales on request then.
    if (m_state == State::Ready && m_pixels.full.isNull()) return;
    // Either the decoding still under way or the pixels already here; the thread waits for the
    // one and only reads the other. The scaled pixels are handed over before whenScaled is called,
    // so that what it sets off finds them.
    std::promise<Pixels> result;
    std::promise<QSize> size;
    m_aheadSize = size.get_future().share();
    m_aheadTells = bool(whenScaled);
    std::future<Pixels> decoding = std::move(m_work);
    Enter(State::ScalingAhead, result.get_future());
    auto scale = [work = std::move(decoding), pixels = m_pixels, canDecodeAgain = !m_path.empty(),
                  sizeFor = std::move(deviceSizeFor), result = std::move(result),
                  size = std::move(size), whenScaled = std::move(whenScaled)]() mutable {
        if (work.valid()) pixels = work.get();
        size.set_value(pixels.size);
        const QSize target = pixels.full.isNull() ? QSize() : sizeFor(pixels.size);
        if (!target.isEmpty()) {
            pixels.scaled = PictureStrips(
                pixels.full.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // Let go here once scaled, when the file can give them again: freeing the full pixels is
        // then no part of the first paint.
        if (canDecodeAgain && !pixels.scaled.IsNull()) pixels.full = QImage();
        result.set_value(std::move(pixels));
        if (whenScaled) whenScaled();
    };
    m_aheadThread = std::async(std::launch::async, std::move(scale));
}

const PictureStrips& QtPicture::Scaled(QSize deviceSize) const {
    Enter(State::Ready);
    Pixels& pixels = m_pixels;
    if (pixels.scaled.Size() != deviceSize) {
        ++m_scalingsOnRequest;
        if (pixels.full.isNull()) {
            // The file may have changed or gone since; then the last copy is scaled instead.
            QImage again = Decode(m_path);
            pixels.full = again.size() == pixels.size ? std::move(again) : pixels.scaled.Image();
        }
        pixels.scaled = PictureStrips(
            pixels.full.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        LetFullSizeGo();
    }
    ++m_copiesHandedOut;
    return pixels.scaled;
}

std::unique_ptr<QtPicture> LoadPicture(const std::string& path) {
    // At start-up the decoding runs while the window is built and shown.
    return std::make_unique<QtPicture>(std::async(std::launch::async, Decode, path), path);
}

QImage ReadImageFile(const std::string& path) {
    return Decode(path);
}
