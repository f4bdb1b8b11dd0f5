#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <vector>

class QPainter;

// The scaled picture as painting keeps it. An opaque picture is held as strips of kRows rows, each
// compressed on its own as a JPEG of high quality (Qt's writer always halves the colour both ways):
// 90 to 190 KiB for 1270 x 953 against 3.5 MiB as pixels. A paint decodes only the strips its clip
// meets, and every paint, the first too, draws decoded strips, so a paint of part of the picture
// shows the very pixels a paint of all of it showed there. A picture with transparency, which JPEG
// cannot hold, is kept as its pixels.
//
// The strips a small paint decoded (a line's end needs two or three) are kept decoded, in three
// bytes a pixel, at most three, the last used first, so that the next line's end draws them as
// fast as pixels; a paint of more (the result area's eight, all of the picture) decodes what it
// lacks and keeps none of it. Made on any thread, then used on one.
class PictureStrips {
public:
    static constexpr int kRows = 32;  // a whole number of JPEG's 16-row blocks
    static constexpr int kKeptStrips = 3;
    static constexpr int kQuality = 95;

    PictureStrips() = default;
    explicit PictureStrips(const QImage& image);

    bool IsNull() const { return m_size.isEmpty(); }
    QSize Size() const { return m_size; }
    int StripCount() const;
    bool HasAlpha() const { return !m_pixels.isNull(); }

    // Draws the picture, its top-left at `topLeft` and `devicePixelRatio` of its pixels to a
    // logical pixel, as far as the painter's clip asks for it.
    void Draw(QPainter& painter, QPointF topLeft, qreal devicePixelRatio) const;
    // All of it as a paint shows it.
    QImage Image() const;

    // How many strips have been decoded so far.
    int StripsDecoded() const { return m_decoded; }
    // The strips kept decoded right now, by index.
    std::vector<int> KeptStrips() const;
    // The memory held: the compressed strips, the strips kept decoded, or the pixels.
    qsizetype Bytes() const;

private:
    struct Decoded {
        int index;
        QImage pixels;
    };
    QImage Strip(int index) const;

    QSize m_size;
    std::vector<QByteArray> m_strips;
    mutable QImage
        m_pixels;  // a picture with transparency, whole, marked with the last pixel ratio
    mutable std::vector<Decoded> m_kept;
    mutable int m_decoded = 0;
};
