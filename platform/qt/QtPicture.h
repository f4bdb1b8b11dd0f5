#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <future>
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
    // A picture still being decoded elsewhere; it is waited for when first asked about.
    QtPicture(std::future<QImage> decoding, QString path);

    int Width() const override { return Ready().width(); }
    int Height() const override { return Ready().height(); }

    // The picture scaled to `deviceSize` pixels, marked with the target's pixel ratio.
    const QImage& Scaled(QSize deviceSize, qreal devicePixelRatio) const;
    // Starts scaling, on a thread of its own and once the decoding has ended, to the device size
    // `deviceSizeFor` gives for the picture's size, so that a first paint at that size finds the
    // copy made. Only the first call does anything.
    void ScaleAhead(std::function<QSize(QSize pictureSize)> deviceSizeFor);
    // How often Scaled had to scale on the caller's thread.
    int ScalingsOnRequest() const { return m_scalingsOnRequest; }
    // Whether the full-size pixels are held right now.
    bool HoldsFullSize() const {
        TakeAhead();
        Ready();
        return !m_image.isNull();
    }

private:
    struct Pixels {
        QImage full;
        QImage scaled;
    };
    // The size once the decoding has ended.
    const QSize& Ready() const;
    // Takes over what the scaling ahead made.
    void TakeAhead() const;

    mutable std::future<QImage> m_decoding;
    mutable std::future<Pixels> m_ahead;
    mutable bool m_sizeKnown = false;
    bool m_aheadAsked = false;
    mutable int m_scalingsOnRequest = 0;
    mutable QSize m_size;
    QString m_path;
    mutable QImage m_image;
    mutable QImage m_scaled;
};

// Decodes the file at `path` (UTF-8) on a thread of its own, so that the caller can go on until
// the picture is needed; always gives a picture.
std::unique_ptr<QtPicture> LoadPicture(const std::string& path);
