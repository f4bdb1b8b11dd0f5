#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <functional>
#include <future>

#include "platform/qt/QtPicture.h"
#include "platform/qt/QtSurface.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

// Left half red, right half blue, so that scaling shows in where the halves land.
QImage HalvesImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < h; ++y) {
        for (int x = w / 2; x < w; ++x) image.setPixelColor(x, y, Qt::blue);
    }
    return image;
}

QImage Canvas(int w, int h, qreal dpr = 1) {
    QImage image(int(w * dpr), int(h * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::black);
    return image;
}

void Draw(QImage& canvas, const Picture& picture, RectF destination) {
    QtSurface surface(canvas);
    surface.DrawPicture(picture, destination);
}

}  // namespace

TEST(QtPicture, FileThatDoesNotDecodeGivesAnEmptyPictureThatDrawsNothing) {
    TempDir dir;
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing file", dir.File("none.jpg")},
        {"empty file", dir.Write("empty.jpg", "")},
        {"not a picture", dir.Write("text.jpg", "this is no JPEG at all\n")},
        {"truncated JPEG header",
         dir.Write("cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10))},
        {"a folder", dir.Path().string()},
        {"a named pipe", dir.File("pipe.jpg")},
    };
    ASSERT_EQ(::mkfifo(dir.File("pipe.jpg").c_str(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = LoadPicture(c.path);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 0);
        EXPECT_EQ(picture->Height(), 0);
        QImage canvas = Canvas(60, 40);
        Draw(canvas, *picture, RectF{0, 0, 60, 40});
        EXPECT_EQ(InkBounds(canvas, Qt::black), QRect());
    }
}

TEST(QtPicture, DecodedPictureScalesIntoEachDestination) {
    TempDir dir;
    const std::string png = dir.File("halves.png");
    const std::string jpg = dir.File("halves.jpg");
    ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(png)));
    ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(jpg), "JPG", 95));

    for (const std::string& path : {png, jpg}) {
        SCOPED_TRACE(path);
        const auto picture = LoadPicture(path);
        ASSERT_EQ(picture->Width(), 40);
        ASSERT_EQ(picture->Height(), 30);
        // The same picture at two sizes in turn: the kept scaled copy must follow the size.
        for (RectF to : {RectF{10, 5, 80, 40}, RectF{20, 10, 30, 20}, RectF{10, 5, 80, 40}}) {
            SCOPED_TRACE(to.width);
            QImage canvas = Canvas(120, 60);
            Draw(canvas, *picture, to);
            const int x = int(to.x), y = int(to.y), w = int(to.width), h = int(to.height);
            EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(x, y, w, h));
            const QColor left = canvas.pixelColor(x + w / 4, y + h / 2);
            const QColor right = canvas.pixelColor(x + 3 * w / 4, y + h / 2);
            EXPECT_GT(left.red(), 200);
            EXPECT_LT(left.blue(), 60);
            EXPECT_GT(right.blue(), 200);
            EXPECT_LT(right.red(), 60);
            // Painting keeps only the copy at the shown size.
            EXPECT_FALSE(static_cast<const QtPicture&>(*picture).HoldsFullSize());
        }
    }
}

// The full-size pixels are decoded again for a new size; when the file has gone meanwhile, the
// last copy is scaled instead of showing nothing.
TEST(QtPicture, ANewSizeAfterTheFileHasGoneScalesTheLastCopy) {
    TempDir dir;
    const std::string png = dir.File("halves.png");
    ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(png)));
    const auto picture = LoadPicture(png);
    QImage first = Canvas(120, 60);
    Draw(first, *picture, RectF{0, 0, 80, 40});
    std::filesystem::remove(png);

    QImage canvas = Canvas(120, 60);
    Draw(canvas, *picture, RectF{10, 5, 60, 30});
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 5, 60, 30));
    EXPECT_GT(canvas.pixelColor(20, 20).red(), 200);
    EXPECT_GT(canvas.pixelColor(60, 20).blue(), 200);
}

// A destination running past the canvas (a tall picture in a wide view) is cut at the edge.
TEST(QtPicture, DestinationBeyondTheCanvasIsClipped) {
    QtPicture picture(HalvesImage(30, 40));
    QImage canvas = Canvas(100, 60);
    Draw(canvas, picture, RectF{10, 0, 80, 106.67f});
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 0, 80, 60));
}

// On a canvas of pixel ratio 2 the picture fills the destination's device pixels, not a
// quarter of them.
TEST(QtPicture, FillsTheDevicePixelsOfAHighDensityCanvas) {
    QtPicture picture(HalvesImage(40, 30));
    QImage canvas = Canvas(60, 40, 2);
    Draw(canvas, picture, RectF{10, 5, 40, 30});
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(20, 10, 80, 60));
}

// The decoding runs on its own thread: what it gives must be what decoding on the spot gives,
// pixel for pixel, and a picture dropped before anyone looked at it must not outlive its file.
TEST(QtPicture, PictureDecodedAheadIsTheSamePicture) {
    TempDir dir;
    const std::string jpg = dir.File("halves.jpg");
    ASSERT_TRUE(HalvesImage(160, 120).save(QString::fromStdString(jpg), "JPG", 90));
    QtPicture onTheSpot(QImage(QString::fromStdString(jpg)));

    const auto ahead = LoadPicture(jpg);
    for (RectF to : {RectF{0, 0, 120, 90}, RectF{5, 5, 50, 40}}) {
        QImage expected = Canvas(130, 100), got = Canvas(130, 100);
        Draw(expected, onTheSpot, to);
        Draw(got, *ahead, to);
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(ahead->Width(), 160);
    EXPECT_EQ(ahead->Height(), 120);

    for (int i = 0; i < 4; ++i) LoadPicture(jpg);
    std::filesystem::remove(jpg);
}

// Scaling ahead, while the file is still decoding or after, must leave the first paint at that
// size nothing to scale and the same pixels; a paint at another size still gets its own copy.
TEST(QtPicture, ScalingAheadServesThePaintAtThatSize) {
    TempDir dir;
    const std::string jpg = dir.File("halves.jpg");
    ASSERT_TRUE(HalvesImage(160, 120).save(QString::fromStdString(jpg), "JPG", 90));
    QtPicture onTheSpot(QImage(QString::fromStdString(jpg)));
    const RectF shown{5, 0, 120, 90};

    const struct {
        const char* name;
        bool decodedFirst;
        RectF painted;
        int scalingsOnRequest;
    } cases[] = {
        {"while decoding", false, shown, 0},
        {"after decoding", true, shown, 0},
        {"painted at another size", false, RectF{0, 0, 60, 45}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = LoadPicture(jpg);
        auto& picture = static_cast<QtPicture&>(*loaded);
        if (c.decodedFirst) {
            ASSERT_EQ(picture.Width(), 160);
        }
        QSize asked;
        picture.ScaleAhead([&asked, shown](QSize pixels) {
            asked = pixels;
            return QtSurface::PictureDeviceSize(shown, 1);
        });
        QImage expected = Canvas(130, 100), got = Canvas(130, 100);
        Draw(expected, onTheSpot, c.painted);
        Draw(got, picture, c.painted);
        EXPECT_EQ(asked, QSize(160, 120));
        EXPECT_EQ(got, expected);
        EXPECT_EQ(picture.ScalingsOnRequest(), c.scalingsOnRequest);
        EXPECT_FALSE(picture.HoldsFullSize()) << "only the copy at the shown size is kept";
    }

    // A picture that does not decode is never scaled: there is no size to ask for.
    const auto broken = LoadPicture(dir.Write("text.jpg", "no JPEG"));
    bool called = false;
    static_cast<QtPicture&>(*broken).ScaleAhead([&called](QSize) {
        called = true;
        return QSize(10, 10);
    });
    EXPECT_EQ(broken->Width(), 0);
    EXPECT_FALSE(called);
}

// Asked to scale ahead only after a paint has let the full pixels go, the picture keeps its size
// and still paints at a new size.
TEST(QtPicture, ScalingAheadAfterAPaintKeepsThePicture) {
    TempDir dir;
    const std::string png = dir.File("halves.png");
    ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(png)));
    const auto loaded = LoadPicture(png);
    auto& picture = static_cast<QtPicture&>(*loaded);
    QImage first = Canvas(120, 60);
    Draw(first, picture, RectF{0, 0, 80, 40});
    ASSERT_FALSE(picture.HoldsFullSize());

    picture.ScaleAhead([](QSize) { return QSize(60, 30); });
    QImage canvas = Canvas(120, 60);
    Draw(canvas, picture, RectF{10, 5, 60, 30});
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 5, 60, 30));
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 30);
}

// A name that is not UTF-8 is still the file's name: the picture is read by its bytes.
TEST(QtPicture, AFileWhoseNameIsNoUtf8IsShown) {
    TempDir dir;
    const std::string path = dir.File("\xE9t\xE9.jpg");
    QByteArray jpg;
    {
        QBuffer buffer(&jpg);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(HalvesImage(40, 30).save(&buffer, "JPG", 95));
    }
    dir.Write("\xE9t\xE9.jpg", jpg.toStdString());
    const auto picture = LoadPicture(path);
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 30);
    // Drawn at two sizes in turn, so the second reads the file again.
    for (RectF to : {RectF{0, 0, 80, 40}, RectF{10, 5, 60, 30}}) {
        QImage canvas = Canvas(120, 60);
        Draw(canvas, *picture, to);
        EXPECT_EQ(InkBounds(canvas, Qt::black),
                  QRect(int(to.x), int(to.y), int(to.width), int(to.height)));
    }
    EXPECT_FALSE(picture->HoldsFullSize());
}

// Asked to tell when the copy scaled ahead is made, the picture lets a paint go without it while
// it is in the making: the paint leaves the picture's place as it was, and the next, once told,
// shows the copy, scaling nothing itself. The size is known meanwhile. Asked without anyone to
// tell, a paint never goes without the picture (it waits, as the size does).
TEST(QtPicture, APaintNeedNotWaitForTheCopyScaledAhead) {
    for (const bool tells : {true, false}) {
        SCOPED_TRACE(tells ? "told when scaled" : "nobody told");
        TempDir dir;
        const std::string png = dir.File("halves.png");
        ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(png)));
        const auto loaded = LoadPicture(png);
        auto& picture = static_cast<QtPicture&>(*loaded);
        std::promise<void> go;
        std::promise<void> scaled;
        std::future<void> told = scaled.get_future();
        std::function<void()> whenScaled;
        if (tells) whenScaled = [&scaled] { scaled.set_value(); };
        picture.ScaleAhead(
            [held = go.get_future().share()](QSize) {
                held.wait();
                return QSize(60, 30);
            },
            whenScaled);

        if (tells) {
            EXPECT_EQ(picture.Width(), 40);
            EXPECT_EQ(picture.Height(), 30);
            QImage early = Canvas(120, 60);
            Draw(early, picture, RectF{10, 5, 60, 30});
            EXPECT_EQ(InkBounds(early, Qt::black), QRect()) << "the picture left out";
            EXPECT_TRUE(picture.PaintedWithout());
        } else {
            EXPECT_FALSE(picture.PaintLater());
            EXPECT_FALSE(picture.PaintedWithout());
        }
        go.set_value();
        if (tells) told.wait();
        EXPECT_FALSE(picture.PaintLater()) << "made: nothing to wait for";
        QImage canvas = Canvas(120, 60);
        Draw(canvas, picture, RectF{10, 5, 60, 30});
        EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 5, 60, 30));
        EXPECT_EQ(picture.ScalingsOnRequest(), 0);
    }
}

// The copy scaled for painting is kept compressed; a paint through the surface decodes only the
// strips its clip meets, and shows there what a full paint showed. A picture with transparency
// keeps it: drawn over a background, the background shows through as it does through the source.
TEST(QtPicture, APaintOfPartOfThePictureDecodesOnlyThatPart) {
    TempDir dir;
    QImage opaque(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) opaque.setPixel(x, y, qRgb(x * 255 / 319, y, 90));
    QImage seeThrough(320, 240, QImage::Format_ARGB32);
    seeThrough.fill(QColor(0, 0, 255, 100));
    const std::string opaquePath = dir.File("opaque.png"), alphaPath = dir.File("alpha.png");
    ASSERT_TRUE(opaque.save(QString::fromStdString(opaquePath)));
    ASSERT_TRUE(seeThrough.save(QString::fromStdString(alphaPath)));
    const RectF shown{10, 0, 300, 225};
    const QSize deviceSize = QtSurface::PictureDeviceSize(shown, 1);

    const auto loaded = LoadPicture(opaquePath);
    auto& picture = static_cast<QtPicture&>(*loaded);
    picture.ScaleAhead([&](QSize) { return deviceSize; });
    QImage full = Canvas(320, 240);
    Draw(full, picture, shown);
    const PictureStrips& strips = picture.Scaled(deviceSize);
    ASSERT_EQ(strips.StripsDecoded(), strips.StripCount());
    EXPECT_LT(strips.Bytes(), qsizetype(300) * 225) << "under a byte a pixel";

    QImage part = Canvas(320, 240);
    part.fill(Qt::magenta);
    const QRect line(40, 56, 200, 38);  // rows 56 to 93: the second and third strip
    {
        QPainter painter(&part);
        painter.setClipRect(line);
        QtSurface surface(painter);
        surface.DrawPicture(picture, shown);
    }
    EXPECT_EQ(strips.StripsDecoded(), strips.StripCount() + 2);
    EXPECT_EQ(part.copy(line), full.copy(line));
    EXPECT_EQ(InkBounds(part, Qt::magenta), line);
    EXPECT_EQ(picture.ScalingsOnRequest(), 0);

    const auto alpha = LoadPicture(alphaPath);
    QImage over = Canvas(320, 240);
    over.fill(Qt::red);
    Draw(over, *alpha, shown);
    EXPECT_TRUE(static_cast<QtPicture&>(*alpha).Scaled(deviceSize).HasAlpha());
    const QColor blended = over.pixelColor(100, 100);
    EXPECT_NEAR(blended.red(), 155, 2);
    EXPECT_NEAR(blended.blue(), 100, 2);
    EXPECT_EQ(over.pixelColor(5, 100), QColor(Qt::red));
}
