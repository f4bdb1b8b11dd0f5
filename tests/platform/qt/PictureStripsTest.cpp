#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/qt/PictureStrips.h"

namespace {

constexpr int kRows = PictureStrips::kRows;

// Grey bands of eight rows, dark and bright in turn, lighter from left to right: a strip drawn a
// row too high or too low, or cut short, shows as whole rows far off.
QImage Bands(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const int level = (y / 8) % 2 ? 180 : 40;
        for (int x = 0; x < w; ++x) {
            const int grey = level + (w > 1 ? 40 * x / (w - 1) : 0);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return image;
}

// The largest difference of one channel between two images of the same size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage Canvas(int w, int h, QColor fill) {
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(fill);
    return canvas;
}

void DrawClipped(QImage& canvas, const PictureStrips& strips, QPointF at, const QRegion& clip) {
    QPainter painter(&canvas);
    if (!clip.isEmpty()) painter.setClipRegion(clip);
    strips.Draw(painter, at, 1);
}

}  // namespace

// Every row of the picture lies in exactly one strip, the last strip as short as the picture
// leaves it; decoded whole, the strips give the picture at its place, within what JPEG changes.
TEST(PictureStrips, CoverExactlyThePicture) {
    const struct {
        int width, height, strips;
    } cases[] = {
        {0, 0, 0},          {1, 1, 1},         {40, 30, 1},  {17, kRows, 1},
        {33, kRows + 1, 2}, {5, 2 * kRows, 2}, {127, 95, 3}, {1270, 953, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QImage source = c.width ? Bands(c.width, c.height) : QImage();
        const PictureStrips strips(source);
        EXPECT_EQ(strips.IsNull(), c.width == 0);
        EXPECT_EQ(strips.StripCount(), c.strips);
        EXPECT_FALSE(strips.HasAlpha());
        const QImage whole = strips.Image();
        EXPECT_EQ(whole.size(), source.size());
        if (source.isNull()) continue;
        EXPECT_LE(LargestDifference(whole, source), 16);
        // Drawn without a clip, at an offset: the picture's place and nothing else.
        QImage canvas = Canvas(c.width + 6, c.height + 4, Qt::magenta);
        DrawClipped(canvas, strips, QPointF(3, 2), QRegion());
        EXPECT_EQ(canvas.copy(3, 2, c.width, c.height), whole);
        EXPECT_EQ(canvas.pixelColor(2, 1), QColor(Qt::magenta));
        EXPECT_EQ(canvas.pixelColor(c.width + 3, c.height + 2), QColor(Qt::magenta));
        EXPECT_LT(strips.Bytes(), qsizetype(4) * c.width * c.height + 1024 * c.strips);
    }
}

// A paint decodes only the strips its clip meets, and draws there the pixels a paint of the whole
// picture draws; outside the clip it draws nothing.
TEST(PictureStrips, APaintDecodesOnlyWhatItsClipMeetsAndMatchesAFullPaint) {
    const QImage source = Bands(200, 5 * kRows - 10);  // the last strip 22 rows high
    const QPointF at(10, 4);
    const QRect picture(10, 4, 200, 5 * kRows - 10);
    QImage full = Canvas(220, 170, Qt::black);
    DrawClipped(full, PictureStrips(source), at, QRegion());

    const struct {
        const char* name;
        QRegion clip;
        int decoded;
    } cases[] = {
        {"inside one strip", QRegion(20, 4 + kRows + 3, 50, 10), 1},
        {"one row", QRegion(0, 4 + 2 * kRows, 220, 1), 1},
        {"across a strip's edge", QRegion(30, 4 + kRows - 2, 40, 4), 2},
        {"a text line's height", QRegion(40, 4 + kRows + 20, 120, 38), 2},
        {"two areas apart", QRegion(0, 4, 30, 5) + QRegion(100, 4 + 3 * kRows + 1, 30, 5), 2},
        {"the short last strip", QRegion(0, 4 + 4 * kRows + 5, 220, 100), 1},
        {"beside the picture", QRegion(0, 4, 10, 160) + QRegion(0, 0, 220, 4), 0},
        {"below the picture", QRegion(0, 4 + 5 * kRows - 10, 220, 20), 0},
        {"all of it", QRegion(0, 0, 220, 170), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureStrips strips(source);
        QImage canvas = Canvas(220, 170, Qt::magenta);
        DrawClipped(canvas, strips, at, c.clip);
        EXPECT_EQ(strips.StripsDecoded(), c.decoded);
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const bool inClip = c.clip.contains(QPoint(x, y));
                if (inClip && picture.contains(x, y)) {
                    ASSERT_EQ(canvas.pixel(x, y), full.pixel(x, y)) << x << ", " << y;
                } else if (!inClip) {
                    ASSERT_EQ(canvas.pixelColor(x, y), QColor(Qt::magenta)) << x << ", " << y;
                }
            }
        }
    }
}

// The strips of a small paint stay decoded for the next: the same line's end again decodes
// nothing, a paint of everything or of more than may be kept decodes only the others and keeps
// none of them, and what is kept never grows past its bound, the last used staying.
TEST(PictureStrips, KeepsTheStripsOfSmallPaintsDecoded) {
    static_assert(PictureStrips::kKeptStrips == 3);
    const PictureStrips strips(Bands(64, 30 * kRows));
    QImage canvas = Canvas(64, 30 * kRows, Qt::black);
    const QRegion line(0, 7 * kRows + 11, 64, 38);  // strips 7 and 8
    const qsizetype compressed = strips.Bytes();
    const auto paint = [&](const QRegion& clip) {
        DrawClipped(canvas, strips, QPointF(0, 0), clip);
    };

    paint(line);
    EXPECT_EQ(strips.StripsDecoded(), 2);
    canvas.fill(Qt::black);
    paint(line);
    EXPECT_EQ(strips.StripsDecoded(), 2) << "the line's end again";
    const QImage whole = PictureStrips(Bands(64, 30 * kRows)).Image();
    for (int y = 7 * kRows + 11; y < 7 * kRows + 49; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(canvas.pixel(x, y), whole.pixel(x, y)) << "kept strips at " << x << "," << y;
    EXPECT_EQ(strips.Bytes() - compressed, qsizetype(2) * kRows * 64 * 3)
        << "kept in three bytes a pixel";
    EXPECT_EQ(strips.KeptStrips(), (std::vector<int>{7, 8}));

    paint(QRegion());
    EXPECT_EQ(strips.StripsDecoded(), 30);
    paint(QRegion(0, 1 * kRows, 64, 8 * kRows));  // strips 1 to 8, as the result area
    EXPECT_EQ(strips.StripsDecoded(), 30 + 6);
    EXPECT_EQ(strips.KeptStrips(), (std::vector<int>{7, 8})) << "large paints keep nothing new";

    // Small paints of one strip each: the oldest go, the line's strips used since stay.
    paint(QRegion(0, 10 * kRows, 64, 1));
    paint(QRegion(0, 11 * kRows, 64, 1));
    EXPECT_EQ(strips.KeptStrips(), (std::vector<int>{7, 10, 11}));
    paint(line);
    EXPECT_EQ(strips.StripsDecoded(), 30 + 6 + 3);
    paint(QRegion(0, 12 * kRows, 64, 1));
    EXPECT_EQ(strips.KeptStrips(), (std::vector<int>{7, 8, 12}));
    paint(line);
    EXPECT_EQ(strips.StripsDecoded(), 30 + 6 + 4);
}

// JPEG has no transparency: a picture with it keeps its pixels, and draws as they do.
TEST(PictureStrips, APictureWithTransparencyKeepsItsPixels) {
    QImage source(50, 70, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter painter(&source);
        painter.fillRect(5, 5, 30, 60, QColor(255, 0, 0, 128));
        painter.fillRect(20, 40, 25, 25, QColor(0, 0, 255));
    }
    const PictureStrips strips(source);
    EXPECT_TRUE(strips.HasAlpha());
    EXPECT_EQ(strips.Image(), source);

    QImage expected = Canvas(60, 80, Qt::green), got = Canvas(60, 80, Qt::green);
    QPainter(&expected).drawImage(QPointF(4, 6), source);
    DrawClipped(got, strips, QPointF(4, 6), QRegion());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(strips.StripsDecoded(), 0);
}
