#pragma once

#include <QImage>
#include <QSize>
#include <memory>
#include <string>

#include "platform/Picture.h"

// A picture decoded by Qt. A file that does not decode gives an empty picture of size 0 x 0,
// never an error. The last scaled copy is kept, because the view paints the same picture at the
// same size again and again and rescaling a camera-sized JPEG every paint is far too slow.
class QtPicture : public Picture {
public:
    explicit QtPicture(QImage image);

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }

    const QImage& Image() const { return m_image; }
    // The picture scaled to `deviceSize` pixels, marked with the target's pixel ratio.
    const QImage& Scaled(QSize deviceSize, qreal devicePixelRatio) const;

private:
    QImage m_image;
    mutable QImage m_scaled;
};

// Decodes the file at `path` (UTF-8); always gives a picture.
std::unique_ptr<Picture> LoadPicture(const std::string& path);
