#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>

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

// One paint of the picture; true when it wanted a copy made for that place.
bool Draw(QImage& canvas, const Picture& picture, RectF destination) {
    QtSurface surface(canvas);
    surface.DrawPicture(picture, destination);
    return surface.PictureWanted().has_value();
}

// Waits for the try at a copy that `ScaleFor` started; whether one came.
bool Scale(QtPicture& picture, const PicturePlace& place) {
    std::optional<bool> made;
    picture.ScaleFor(place, [&made](bool m) { made = m; });
    if (!made && !QTest::qWaitFor([&made] { return made.has_value(); }, 20000)) return false;
    return *made;
}

// The picture shown at `destination` as the window shows it: a paint, and when that paint wanted
// a copy for the place, the copy made and the paint again, over the canvas as it was before.
void Show(QImage& canvas, QtPicture& picture, RectF destination) {
    const QImage before = canvas.copy();
    std::optional<QtSurface::WantedPicture> wanted;
    {
        QtSurface surface(canvas);
        surface.DrawPicture(picture, destination);
        wanted = surface.PictureWanted();
    }
    if (!wanted) return;
    ASSERT_EQ(wanted->picture, &picture);
    const bool made = Scale(picture, wanted->place);
    canvas = before;
    EXPECT_NE(Draw(canvas, picture, destination), made) << "the copy is for that place";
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
        EXPECT_FALSE(Draw(canvas, *picture, RectF{0, 0, 60, 40})) << "nothing to scale";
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
            Show(canvas, *picture, to);
            const int x = int(to.x), y = int(to.y), w = int(to.width), h = int(to.height);
            EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(x, y, w, h));
            const QColor left = canvas.pixelColor(x + w / 4, y + h / 2);
            const QColor right = canvas.pixelColor(x + 3 * w / 4, y + h / 2);
            EXPECT_GT(left.red(), 200);
            EXPECT_LT(left.blue(), 60);
            EXPECT_GT(right.blue(), 200);
            EXPECT_LT(right.red(), 60);
            // Painting keeps only the copy at the shown size.
            ASSERT_NE(picture->Scaled(), nullptr);
            EXPECT_EQ(picture->Scaled()->pixels.size(), QSize(w, h));
        }
    }
}

// The full-size pixels are decoded again for a new size; when the file has gone meanwhile, the
// last copy is drawn into the new place instead of nothing.
TEST(QtPicture, ANewSizeAfterTheFileHasGoneScalesTheLastCopy) {
    TempDir dir;
    const std::string png = dir.File("halves.png");
    ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(png)));
    const auto picture = LoadPicture(png);
    QImage first = Canvas(120, 60);
    Show(first, *picture, RectF{0, 0, 80, 40});
    std::filesystem::remove(png);

    QImage canvas = Canvas(120, 60);
    const RectF to{10, 5, 60, 30};
    ASSERT_TRUE(Draw(canvas, *picture, to));
    EXPECT_FALSE(Scale(*picture, QtSurface::PlaceOn(canvas, to))) << "no file to scale from";
    canvas = Canvas(120, 60);
    Draw(canvas, *picture, to);
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 5, 60, 30));
    EXPECT_GT(canvas.pixelColor(20, 20).red(), 200);
    EXPECT_GT(canvas.pixelColor(60, 20).blue(), 200);
}

// A destination running past the canvas (a tall picture in a wide view) is cut at the edge, and
// only the part that shows is kept.
TEST(QtPicture, DestinationBeyondTheCanvasIsClipped) {
    QtPicture picture(HalvesImage(30, 40));
    QImage canvas = Canvas(100, 60);
    Show(canvas, picture, RectF{10, 0, 80, 106.67f});
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 0, 80, 60));
    ASSERT_NE(picture.Scaled(), nullptr);
    EXPECT_EQ(picture.Scaled()->pixels.size(), QSize(80, 60));
}

// On a canvas of pixel ratio 2 the picture fills the destination's device pixels, not a
// quarter of them.
TEST(QtPicture, FillsTheDevicePixelsOfAHighDensityCanvas) {
    QtPicture picture(HalvesImage(40, 30));
    QImage canvas = Canvas(60, 40, 2);
    Show(canvas, picture, RectF{10, 5, 40, 30});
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
        Show(expected, onTheSpot, to);
        Show(got, *ahead, to);
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(ahead->Width(), 160);
    EXPECT_EQ(ahead->Height(), 120);

    for (int i = 0; i < 4; ++i) LoadPicture(jpg);
    std::filesystem::remove(jpg);
}

// Scaling ahead leaves the first paint at that place nothing to ask for and the same pixels as
// a copy made on request; a paint at another place still gets its own copy.
TEST(QtPicture, ScalingAheadServesThePaintAtThatSize) {
    TempDir dir;
    const std::string jpg = dir.File("halves.jpg");
    ASSERT_TRUE(HalvesImage(160, 120).save(QString::fromStdString(jpg), "JPG", 90));
    QtPicture onTheSpot(QImage(QString::fromStdString(jpg)));
    const RectF shown{5, 0, 120, 90};

    const struct {
        const char* name;
        RectF painted;
        bool wanted;
    } cases[] = {
        {"painted where scaled", shown, false},
        {"painted at another size", RectF{0, 0, 60, 45}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = LoadPicture(jpg);
        QImage expected = Canvas(130, 100), got = Canvas(130, 100);
        ASSERT_TRUE(Scale(*picture, QtSurface::PlaceOn(got, shown)));
        Show(expected, onTheSpot, c.painted);
        EXPECT_EQ(Draw(got, *picture, c.painted), c.wanted);
        if (c.wanted) {
            got = Canvas(130, 100);
            Show(got, *picture, c.painted);
        }
        EXPECT_EQ(got, expected);
    }

    // A picture that does not decode is never scaled: there is no size to ask for.
    const auto broken = LoadPicture(dir.Write("text.jpg", "no JPEG"));
    bool called = false;
    broken->ScaleFor(PicturePlace{RectF{0, 0, 10, 10}, QSize(10, 10), 1},
                     [&called](bool) { called = true; });
    QCoreApplication::processEvents();
    EXPECT_EQ(broken->Width(), 0);
    EXPECT_FALSE(called);
}

// A picture made of pixels at hand keeps them: it paints at every new size.
TEST(QtPicture, ScalingAheadAfterAPaintKeepsThePicture) {
    TempDir dir;
    const std::string png = dir.File("halves.png");
    ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(png)));
    const auto picture = LoadPicture(png);
    QImage first = Canvas(120, 60);
    Show(first, *picture, RectF{0, 0, 80, 40});

    ASSERT_TRUE(Scale(*picture, QtSurface::PlaceOn(first, RectF{10, 5, 60, 30})));
    QImage canvas = Canvas(120, 60);
    EXPECT_FALSE(Draw(canvas, *picture, RectF{10, 5, 60, 30}));
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 5, 60, 30));
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 30);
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
        Show(canvas, *picture, to);
        EXPECT_EQ(InkBounds(canvas, Qt::black),
                  QRect(int(to.x), int(to.y), int(to.width), int(to.height)));
    }
}

// A paint never waits for a copy: before the copy has come (it comes through the event loop), the
// paint leaves the picture's place as it was and asks for it; the size is known meanwhile. Once
// told, the next paint shows the copy and asks for nothing. While a copy for a new place is in
// the making, the last one is drawn stretched into the new place.
TEST(QtPicture, APaintNeedNotWaitForTheCopyScaledAhead) {
    TempDir dir;
    const std::string png = dir.File("halves.png");
    ASSERT_TRUE(HalvesImage(40, 30).save(QString::fromStdString(png)));
    const auto picture = LoadPicture(png);
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 30);
    QImage early = Canvas(120, 60);
    const RectF first{10, 5, 60, 30};
    std::optional<bool> made;
    picture->ScaleFor(QtSurface::PlaceOn(early, first), [&made](bool m) { made = m; });
    EXPECT_TRUE(Draw(early, *picture, first));
    EXPECT_EQ(InkBounds(early, Qt::black), QRect()) << "the picture left out";

    ASSERT_TRUE(QTest::qWaitFor([&made] { return made.has_value(); }, 20000));
    EXPECT_TRUE(*made);
    QImage canvas = Canvas(120, 60);
    EXPECT_FALSE(Draw(canvas, *picture, first));
    EXPECT_EQ(InkBounds(canvas, Qt::black), QRect(10, 5, 60, 30));

    const RectF larger{0, 0, 100, 50};
    QImage stretched = Canvas(120, 60);
    EXPECT_TRUE(Draw(stretched, *picture, larger));
    EXPECT_EQ(InkBounds(stretched, Qt::black), QRect(0, 0, 100, 50)) << "the last copy, stretched";
    EXPECT_GT(stretched.pixelColor(20, 25).red(), 200);
    EXPECT_GT(stretched.pixelColor(80, 25).blue(), 200);
}

// A paint of part of the picture (a line's end) shows there what a paint of all of it showed. A
// picture with transparency keeps it: drawn over a background, the background shows through as
// it does through the source.
TEST(QtPicture, APaintOfPartOfThePictureShowsWhatAFullPaintShowedThere) {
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

    const auto picture = LoadPicture(opaquePath);
    QImage full = Canvas(320, 240);
    Show(full, *picture, shown);

    QImage part = Canvas(320, 240);
    part.fill(Qt::magenta);
    const QRect line(40, 56, 200, 38);
    {
        QPainter painter(&part);
        painter.setClipRect(line);
        QtSurface surface(painter);
        surface.DrawPicture(*picture, shown);
        EXPECT_FALSE(surface.PictureWanted());
    }
    EXPECT_EQ(part.copy(line), full.copy(line));
    EXPECT_EQ(InkBounds(part, Qt::magenta), line);

    const auto alpha = LoadPicture(alphaPath);
    QImage over = Canvas(320, 240);
    over.fill(Qt::red);
    Show(over, *alpha, shown);
    EXPECT_TRUE(alpha->Scaled()->pixels.hasAlphaChannel());
    const QColor blended = over.pixelColor(100, 100);
    EXPECT_NEAR(blended.red(), 155, 2);
    EXPECT_NEAR(blended.blue(), 100, 2);
    EXPECT_EQ(over.pixelColor(5, 100), QColor(Qt::red));
}

// A picture of extreme proportions, as the view lays it out (as wide as 4/3 of the view's height,
// its own proportions kept), is scaled only as far as it shows: a 1 x 60000 picture would be 76
// million rows high at the view's height. Generated here: its first row red, the rest blue, so
// that what shows of it (the top of its first row) is red. A 60000 x 1
// picture is less than a device pixel high there and shows nothing.
TEST(QtPicture, APictureOfExtremeProportionsIsScaledOnlyWhereItShows) {
    TempDir dir;
    QImage tall(1, 60000, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    tall.setPixel(0, 0, qRgb(255, 0, 0));
    QImage wide(60000, 1, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(tall.save(QString::fromStdString(dir.File("tall.png"))));
    ASSERT_TRUE(wide.save(QString::fromStdString(dir.File("wide.png"))));

    for (const qreal ratio : {1.0, 1.5}) {
        SCOPED_TRACE(ratio);
        const int w = 1280, h = 953, pw = h * 4 / 3;
        const auto picture = LoadPicture(dir.File("tall.png"));
        ASSERT_EQ(picture->Height(), 60000);
        QImage canvas = Canvas(w, h, ratio);
        const RectF to{float(w - pw) / 2, 0, float(pw), float(pw) * 60000};
        Show(canvas, *picture, to);
        ASSERT_NE(picture->Scaled(), nullptr);
        EXPECT_LE(picture->Scaled()->pixels.width(), qCeil(w * ratio));
        EXPECT_LE(picture->Scaled()->pixels.height(), qCeil(h * ratio));
        EXPECT_EQ(InkBounds(canvas, Qt::black),
                  QRect(qRound(to.x * ratio), 0, qRound(pw * ratio), canvas.height()));
        // The middle of the height lies in the upper half of the first row's 1270 rows.
        EXPECT_EQ(canvas.pixelColor(canvas.width() / 2, canvas.height() / 2), QColor(Qt::red));

        const auto flat = LoadPicture(dir.File("wide.png"));
        ASSERT_EQ(flat->Width(), 60000);
        QImage empty = Canvas(w, h, ratio);
        Show(empty, *flat, RectF{float(w - pw) / 2, 0, float(pw), float(pw) / 60000});
        EXPECT_EQ(flat->Scaled(), nullptr);
        EXPECT_EQ(InkBounds(empty, Qt::black), QRect());
    }
}

// Where only a part of a very tall picture shows, that part alone is scaled: it must be what
// scaling the whole picture and cutting it shows there, up to the smoothing at its cut edges.
TEST(QtPicture, ThePartScaledAloneMatchesThatPartOfTheWholeScaled) {
    QImage source(12, 400, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, qRgb(x * 20, y % 256, 200));
    const PicturePlace place{RectF{-7, -310, 96, 3200}, QSize(80, 60), 1};
    const ScaledPicture copy = QtPicture::MakeCopy(source, place);
    ASSERT_EQ(copy.pixels.size(), QSize(80, 60));
    EXPECT_EQ(copy.at, QPoint(0, 0));
    const QImage whole = source.scaled(96, 3200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage expected = whole.copy(7, 310, 80, 60);
    int largest = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QRgb a = copy.pixels.pixel(x, y), b = expected.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    EXPECT_LE(largest, 12);
}
