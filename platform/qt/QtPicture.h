#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <string>

#include "platform/Picture.h"

// A picture decoded by Qt. A file that does not decode gives an empty picture of size 0 x 0,
// never an error. Painting needs the picture at the size it is shown, so a picture loaded from
// a file keeps only its last scaled copy: the full-size pixels (7 MiB for 1600 x 1200) are let
// go once that copy exists, and decoded again from the file when another size is asked for.
class QtPicture : public Picture {
public:
    // `path` is where the pixels can be decoded again; without one they are kept.
    explicit QtPicture(QImage image, QString path = {});

    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }

    // The picture scaled to `deviceSize` pixels, marked with the target's pixel ratio.
    const QImage& Scaled(QSize deviceSize, qreal devicePixelRatio) const;
    // Whether the full-size pixels are held right now.
    bool HoldsFullSize() const { return !m_image.isNull(); }

private:
    QSize m_size;
    QString m_path;
    mutable QImage m_image;
    mutable QImage m_scaled;
};

// Decodes the file at `path` (UTF-8); always gives a picture.
std::unique_ptr<Picture> LoadPicture(const std::string& path);
