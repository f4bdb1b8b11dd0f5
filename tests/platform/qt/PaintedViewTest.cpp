// The real view painted by the real window: pixels at places the keyboard and line geometry fix.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "engine/KeyvaneView.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/qt/QtPicture.h"
#include "platform/qt/QtViewWindow.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace {

// Counts the full paints the view is asked for, and passes everything on.
class CountingEvents : public ViewEvents {
public:
    CKeyvaneView* view = nullptr;
    int paints = 0;
    void OnChar(char16_t ch) override { view->OnChar(ch); }
    void OnPaint(Surface& surface) override {
        ++paints;
        view->OnPaint(surface);
    }
    void OnSize() override { view->OnSize(); }
};

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool IsColour(QColor c, int r, int g, int b, int tolerance = 0) {
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
           std::abs(c.blue() - b) <= tolerance;
}

// The device pixels that hold the logical rectangle `area` of an image of any pixel ratio.
QImage DevicePixelsOf(const QImage& image, const QRect& area) {
    const qreal dpr = image.devicePixelRatio();
    const QPoint topLeft(int(std::floor(area.left() * dpr)), int(std::floor(area.top() * dpr)));
    const QPoint end(int(std::ceil((area.right() + 1) * dpr)),
                     int(std::ceil((area.bottom() + 1) * dpr)));
    QImage pixels = image.copy(QRect(topLeft, end - QPoint(1, 1)));
    pixels.setDevicePixelRatio(1);
    return pixels;
}

void TypeKey(QWidget& window, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&window, &press);
    Settle();
}

class PaintedViewTest : public testing::Test {
protected:
    void SetUp() override {
        // The shipped US layout: rows of 13, 13, 11 and 10 keys.
        std::filesystem::create_directories(dir.Path() / "1");
        std::filesystem::copy_file(OT_SOURCE_DIR "/data/1/Keys.txt", dir.Path() / "1/Keys.txt");
        dir.Write("1/lesson1.txt", Utf16Le(u"first line\r\nfgfg jhjh\r\nthird\r\n"));
        events.view = &view;
        window.SetEvents(&events);
        window.resize(1000, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        view.InitFont();
        window.InvalidateAll(true);
        Settle();
    }

    QColor At(int x, int y) const { return PixelAt(window.Shown(), x, y); }

    TempDir dir;
    TempHive hive;
    SteadyClock clock;
    QtViewWindow window;
    CKeyvaneView view{window, clock, dir.Path().native() + "/"};
    CountingEvents events;
};

TEST_F(PaintedViewTest, KeysAndTheLineBoxLieWhereTheGeometrySays) {
    ASSERT_EQ(view.Practice().ExerciseLine(), u"fgfg jhjh");
    ASSERT_GT(events.paints, 0);

    // Row 0's first key has its 49-pixel square at (188, 251): its rim crosses the square's
    // left edge at mid-height, its inside is black away from the labels.
    bool rim = false;
    for (int x = 187; x <= 190; ++x) rim = rim || IsColour(At(x, 275), 0, 200, 0, 80);
    EXPECT_TRUE(rim);
    EXPECT_TRUE(IsColour(At(198, 291), 0, 0, 0));
    // Row 2's first key at (260, 355).
    rim = false;
    for (int x = 259; x <= 262; ++x) rim = rim || IsColour(At(x, 379), 0, 200, 0, 80);
    EXPECT_TRUE(rim);

    // The line sits at a quarter of the height; the frame's rim is 2 pixels above the box.
    EXPECT_TRUE(IsColour(At(500, 148), 0, 130, 0));
    EXPECT_TRUE(IsColour(At(500, 150), 0, 0, 0));
    // The background elsewhere is black (no picture).
    EXPECT_TRUE(IsColour(At(5, 590), 0, 0, 0));
}

TEST_F(PaintedViewTest, AKeystrokeRecoloursItsCellWithoutAPaint) {
    const CCharCell first = view.Painter().TextLine().cells.at(0);
    const int paintsBefore = events.paints;

    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
    QCoreApplication::sendEvent(&window, &press);
    Settle();

    EXPECT_EQ(view.Practice().TypedText(), u"f");
    EXPECT_EQ(events.paints, paintsBefore);
    // Some ink of the typed character now has the typed colour.
    bool typed = false;
    for (int y = first.y; y < first.y + first.height && !typed; ++y)
        for (int x = first.x; x < first.x + first.width && !typed; ++x)
            typed = IsColour(At(x, y), 0, 125, 0, 10);
    EXPECT_TRUE(typed);
    // The mark moved: black under the typed cell, green under the next.
    const CCharCell next = view.Painter().TextLine().cells.at(1);
    EXPECT_TRUE(IsColour(At(first.x + 8, first.y + first.height - 2), 0, 0, 0));
    EXPECT_TRUE(IsColour(At(next.x + 8, next.y + next.height - 2), 0, 255, 0));
}

// With wrong keys marked, a wrong key's heavy mark, drawn by a full paint, is erased whole by the
// right key that follows, at any pixel ratio.
TEST_F(PaintedViewTest, ARightKeyLeavesNothingOfTheHeavyWrongMark) {
    view.SetMarkWrongKeys(true);
    // The marks are what is looked at; the desktop's sound library, loaded by a wrong key's beep,
    // keeps memory it never gives back, which the sanitizer build would take for a leak.
    view.SetSound(false);
    const CCharCell first = view.Painter().TextLine().cells.at(0);
    const CCharCell next = view.Painter().TextLine().cells.at(1);
    const int markY = first.y + first.height - 2;
    const QRect under(first.x + 2, markY - 1, next.x - (first.x + 2), 5);
    TypeKey(window, Qt::Key_X, QStringLiteral("x"));
    window.InvalidateAll(true);
    Settle();
    const QImage marked = DevicePixelsOf(window.Shown(), under);
    ASSERT_GE(InkBounds(marked, Qt::black).height(), int(3 * window.devicePixelRatioF()))
        << "the heavy mark under the first character";
    EXPECT_TRUE(IsColour(PixelAt(window.Shown(), first.x + 8, markY + 2), 255, 0, 0, 40));

    TypeKey(window, Qt::Key_F, QStringLiteral("f"));
    ASSERT_EQ(view.Practice().TypedText(), u"f");
    EXPECT_EQ(InkBounds(DevicePixelsOf(window.Shown(), under), Qt::black), QRect())
        << "pixel ratio " << window.devicePixelRatioF();
}

// A full paint draws the mark under the next character smoothed, and the keystroke erases it
// with a line drawn unsmoothed: on a screen of any pixel ratio (this test runs at several),
// nothing of the mark may stay under the typed character.
TEST_F(PaintedViewTest, AKeystrokeLeavesNothingOfTheMarkUnderTheTypedCell) {
    const CCharCell first = view.Painter().TextLine().cells.at(0);
    const CCharCell next = view.Painter().TextLine().cells.at(1);
    // The first mark's rows, a pixel more above and below, up to where the next character
    // begins (its mark and the descender of its "g" reach under the first one); the "f" typed
    // has no ink there.
    const int markY = first.y + first.height - 2;
    const QRect under(first.x + 2, markY - 1, next.x - (first.x + 2), 3);
    ASSERT_FALSE(InkBounds(DevicePixelsOf(window.Shown(), under), Qt::black).isEmpty())
        << "the mark under the first character";

    TypeKey(window, Qt::Key_F, QStringLiteral("f"));
    ASSERT_EQ(view.Practice().TypedText(), u"f");
    EXPECT_EQ(InkBounds(DevicePixelsOf(window.Shown(), under), Qt::black), QRect())
        << "pixel ratio " << window.devicePixelRatioF();
}

// A full paint shows the picture device pixel for device pixel as its copy holds it, on a screen
// of any pixel ratio (this test runs at several): no row of it black or shifted. A picture as
// shipped, 4 : 3, with no black pixel, in a view of the height whose paints at 150 % once showed
// a black row across the picture; the keyboard hidden, so that only the line lies over it.
TEST_F(PaintedViewTest, AFullPaintShowsThePictureAsItsCopyHoldsIt) {
    QImage source(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(40 + x % 200, 40 + y % 200, 40 + (x + y) % 150));
    const std::string path = dir.File("gradient.png");
    ASSERT_TRUE(source.save(QString::fromStdString(path)));
    std::unique_ptr<QtPicture> loaded = LoadPicture(path);
    QtPicture* picture = loaded.get();
    view.SetPicture(std::move(loaded));
    view.ShowKeyboard(false);
    window.SetPictureWanted([&](const QtPicture& wanted, const PicturePlace& place) {
        ASSERT_EQ(&wanted, picture);
        picture->ScaleFor(place, [&](bool made) {
            if (made) window.InvalidateAll(true);
        });
    });
    window.resize(1300, 970);
    Settle();
    const RectF destination = ViewPainter::PictureRect(window.ClientSize(), 1600, 1200);
    const auto painted = [&] {
        const ScaledPicture* copy = picture->Scaled();
        return copy && copy->place.destination == destination && window.DirtyRegion().isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(painted, 20000));
    Settle();

    const ScaledPicture& copy = *picture->Scaled();
    const QImage shown = window.Shown();
    const qreal dpr = shown.devicePixelRatio();
    ASSERT_EQ(copy.place.ratio, dpr);
    const QRect copyArea(copy.at, copy.pixels.size());
    ASSERT_EQ(copyArea, QRect(qRound(destination.x * dpr), 0, qRound(destination.width * dpr),
                              std::min(qRound(destination.height * dpr), shown.height())));
    // The line's rows (its frame, a pixel more) have the line over the picture.
    const LtrbRect line = view.Painter().TextLine().textArea;
    const int lineTop = int(std::floor((line.top - 1) * dpr));
    const int lineBottom = int(std::ceil((line.bottom + 1) * dpr));
    int rowsCompared = 0, differing = 0;
    for (int y = copyArea.top(); y <= copyArea.bottom(); ++y) {
        if (y >= lineTop && y < lineBottom) continue;
        ++rowsCompared;
        for (int x = copyArea.left(); x <= copyArea.right(); ++x)
            if (shown.pixel(x, y) != copy.pixels.pixel(x - copy.at.x(), y - copy.at.y()))
                ++differing;
    }
    EXPECT_GT(rowsCompared, shown.height() * 3 / 4);
    EXPECT_EQ(differing, 0) << "pixel ratio " << dpr;
}

}  // namespace
