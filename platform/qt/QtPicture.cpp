#include "platform/qt/QtPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QString>
#include <utility>

QtPicture::QtPicture(QImage image) : m_image(std::move(image)) {
    if (!m_image.isNull() && m_image.format() != QImage::Format_RGB32 &&
        m_image.format() != QImage::Format_ARGB32_Premultiplied) {
        m_image = m_image.convertToFormat(
            m_image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
}

const QImage& QtPicture::Scaled(QSize deviceSize, qreal devicePixelRatio) const {
    if (m_scaled.size() != deviceSize) {
        m_scaled = m_image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (m_scaled.devicePixelRatio() != devicePixelRatio) {
        m_scaled.setDevicePixelRatio(devicePixelRatio);
    }
    return m_scaled;
}

std::unique_ptr<Picture> LoadPicture(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // Only regular files: reading a named pipe that happens to be called *.jpg would never end.
    if (!QFileInfo(file).isFile()) return std::make_unique<QtPicture>(QImage());
    QImageReader reader(file);
    return std::make_unique<QtPicture>(reader.read());
}
