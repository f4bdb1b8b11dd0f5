#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <set>
#include <vector>

#include "platform/qt/QtSurface.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/RecordingSurface.h"

namespace {

const Color Green = Color::Rgb(0, 255, 0);
const Color Rim = Color::Rgb(0, 130, 0);
const Color Black = Color::Rgb(0, 0, 0);
const Font LineFont{u"Times New Roman", 24, 0};

QImage BlackImage(int w = 160, int h = 100) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

int ColourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

// One drawing call as the view makes it: what the recording surface writes for it, and where a
// real surface must and must not put ink of that colour.
struct ShapeCase {
    const char* name;
    std::function<void(Surface&)> draw;
    const char* recorded;
    Color color;
    std::vector<QPoint> inked;
    std::vector<QPoint> clear;
    // Ink keeps its exact colour with smoothing on too (shapes lying on the pixel grid).
    bool exactWhenSmoothed;
};

const ShapeCase shapeCases[] = {
    {"filled rectangle",
     [](Surface& s) {
         s.FillRectangle(Rim, Rect{10, 20, 30, 40});
     },
     "fillrect 10,20 30x40 #008200",
     Rim,
     {{10, 20}, {39, 59}, {25, 40}},
     {{9, 20}, {40, 20}, {10, 19}, {10, 60}},
     true},
    {"filled real rectangle",
     [](Surface& s) {
         s.FillRectangle(Rim, RectF{10, 20, 30, 40});
     },
     "fillrectf 10,20 30x40 #008200",
     Rim,
     {{10, 20}, {39, 59}},
     {{9, 20}, {40, 59}, {39, 60}},
     true},
    {"filled ellipse",
     [](Surface& s) {
         s.FillEllipse(Green, Rect{100, 10, 40, 20});
     },
     "fillellipse 100,10 40x20 #00ff00",
     Green,
     {{120, 20}, {103, 20}, {136, 20}, {120, 12}},
     {{100, 10}, {139, 10}, {100, 29}, {139, 29}, {99, 20}, {140, 20}},
     false},
    {"filled real ellipse",
     [](Surface& s) {
         s.FillEllipse(Green, RectF{100, 10, 40, 20});
     },
     "fillellipsef 100,10 40x20 #00ff00",
     Green,
     {{120, 20}, {103, 20}},
     {{100, 10}, {139, 29}},
     false},
    {"ellipse outline",
     [](Surface& s) {
         s.DrawEllipse(Green, Rect{100, 40, 40, 20});
     },
     "ellipse 100,40 40x20 #00ff00",
     Green,
     {{100, 50}, {140, 50}, {120, 40}, {120, 60}},
     {{120, 50}, {103, 43}, {98, 50}, {142, 50}},
     false},
    {"horizontal line",
     [](Surface& s) { s.DrawLine(Green, 5, 80, 20, 80); },
     "line 5,80-20,80 #00ff00",
     Green,
     {{5, 80}, {12, 80}, {20, 80}},
     {{4, 80}, {21, 80}, {12, 79}, {12, 81}},
     true},
    {"vertical line",
     [](Surface& s) { s.DrawLine(Green, 30, 60, 30, 70); },
     "line 30,60-30,70 #00ff00",
     Green,
     {{30, 60}, {30, 70}},
     {{29, 65}, {31, 65}, {30, 59}, {30, 71}},
     true},
    {"slanted line",
     [](Surface& s) { s.DrawLine(Green, 40, 60, 50, 70); },
     "line 40,60-50,70 #00ff00",
     Green,
     {{40, 60}, {45, 65}, {50, 70}},
     {{50, 60}, {40, 70}, {39, 59}, {51, 71}},
     false},
    {"one-pixel line",
     [](Surface& s) { s.DrawLine(Green, 60, 60, 60, 60); },
     "line 60,60-60,60 #00ff00",
     Green,
     {{60, 60}},
     {{59, 60}, {61, 60}, {60, 59}, {60, 61}},
     true},
};

}  // namespace

TEST(QtSurface, DrawsWhatTheRecordingSurfaceRecords) {
    for (const ShapeCase& c : shapeCases) {
        RecordingSurface recording;
        c.draw(recording);
        EXPECT_EQ(recording.Joined(), c.recorded) << c.name;

        for (bool smooth : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (smooth ? ", smoothed" : ""));
            QImage image = BlackImage();
            {
                QtSurface surface(image);
                surface.SetSmoothing(smooth);
                c.draw(surface);
            }
            for (QPoint p : c.inked) {
                if (!smooth || c.exactWhenSmoothed) {
                    EXPECT_EQ(image.pixelColor(p), ToQ(c.color)) << p.x() << "," << p.y();
                } else {
                    EXPECT_NE(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
                }
            }
            for (QPoint p : c.clear) {
                EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
            }
        }
    }
}

// The view draws the mark under the next character in a smoothed paint and later erases it
// with a black line drawn directly, without smoothing: nothing of it may be left behind.
TEST(QtSurface, UnsmoothedLineErasesTheSmoothedLineItRepeats) {
    QImage image = BlackImage();
    {
        QtSurface paint(image);
        paint.SetSmoothing(true);
        paint.DrawLine(Color::Rgb(0, 200, 0), 103, 50, 116, 50);
    }
    ASSERT_FALSE(InkBounds(image, Qt::black).isEmpty());
    {
        QtSurface direct(image);
        direct.DrawLine(Black, 103, 50, 116, 50);
    }
    EXPECT_EQ(InkBounds(image, Qt::black), QRect());
}

TEST(QtSurface, SmoothingSoftensEdgesOnlyWhenOn) {
    for (bool smooth : {false, true}) {
        QImage image = BlackImage(40, 40);
        {
            QtSurface surface(image);
            surface.SetSmoothing(smooth);
            surface.FillEllipse(Green, Rect{2, 2, 36, 36});
        }
        if (smooth) {
            EXPECT_GT(ColourCount(image), 2) << "edges blend when smoothed";
        } else {
            EXPECT_EQ(ColourCount(image), 2) << "only ink and background when not";
        }
    }
}

// (x, y) is the top-left of the text's line box: the ink starts right of and below it, the
// baseline lies one ascent lower (the descender of "g" goes below it), and the ink stays
// inside the measured box.
TEST(QtSurface, TextHangsFromItsTopLeftOriginInsideTheMeasuredBox) {
    QImage image = BlackImage();
    SizeF box;
    {
        QtSurface surface(image);
        surface.SetSmoothing(true);
        surface.DrawString(u"Wg", LineFont, Green, 40, 30);
        box = surface.MeasureString(u"Wg", LineFont);
    }
    const QRect ink = InkBounds(image, Qt::black);
    const qreal baseline = 30 + QtFontFor(LineFont).metrics.ascent();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 39);
    EXPECT_GT(ink.top(), 30) << "room above the capitals, as in any line box";
    EXPECT_LT(ink.top(), baseline - 10) << "capitals reach well above the baseline";
    EXPECT_GT(ink.bottom(), baseline) << "the descender goes below the baseline";
    EXPECT_LE(ink.right(), 40 + box.width + 1);
    EXPECT_LE(ink.bottom(), 30 + box.height);
}

// The exercise line gives each character a cell of its measured width + 2 and the line's
// height; the character drawn at the cell's origin must fit it.
TEST(QtSurface, OneCharacterMeasuresItsAdvanceAndTheLineHeight) {
    QtSurface measuring;
    const SizeF line = measuring.MeasureString(u"W", LineFont);
    for (char16_t ch : {u'W', u'i', u'g', u'M', u'.'}) {
        SCOPED_TRACE(std::string(1, char(ch)));
        const Rect cell = measuring.MeasureCharacter(ch, LineFont);
        EXPECT_EQ(cell.x, 0);
        EXPECT_EQ(cell.y, 0);
        EXPECT_EQ(cell.height, int(std::ceil(line.height - 1e-3)));
        EXPECT_GE(cell.height, LineFont.pixelSize);

        QImage image = BlackImage();
        {
            QtSurface surface(image);
            surface.DrawString(std::u16string(1, ch), LineFont, Green, 40, 30);
        }
        const QRect ink = InkBounds(image, Qt::black);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(ink.right(), 40 + cell.width + 2 - 1) << "ink fits the cell";
        EXPECT_LE(ink.bottom(), 30 + cell.height - 1);
    }
    EXPECT_GT(measuring.MeasureCharacter(u'W', LineFont).width,
              measuring.MeasureCharacter(u'i', LineFont).width);
    EXPECT_GT(measuring.MeasureCharacter(u' ', LineFont).width, 0);
}

// Fonts are cached by description: a cache that mixed up sizes or styles would measure alike.
TEST(QtSurface, EachFontDescriptionMeasuresWithItsOwnFont) {
    QtSurface measuring;
    const std::u16string text = u"Results of the line";
    const float regular24 = measuring.MeasureString(text, LineFont).width;
    const float regular22 = measuring.MeasureString(text, Font{u"Times New Roman", 22, 0}).width;
    const float bold24 = measuring.MeasureString(text, Font{u"Times New Roman", 24, 1}).width;
    EXPECT_LT(regular22, regular24);
    EXPECT_GT(bold24, regular24);
    EXPECT_EQ(measuring.MeasureString(text, LineFont).width, regular24);
    EXPECT_EQ(measuring.MeasureString(u"", LineFont), (SizeF{0, 0}));
}

TEST(QtSurface, MeasuringSurfaceDrawsNothingAndTouchesNothing) {
    QtSurface measuring;
    measuring.FillRectangle(Green, Rect{0, 0, 10, 10});
    measuring.DrawString(u"a", LineFont, Green, 0, 0);
    EXPECT_TRUE(measuring.Touched().isEmpty());
}

TEST(QtSurface, TouchedCoversEverythingDrawn) {
    QImage image = BlackImage();
    QRectF touched;
    {
        QtSurface surface(image);
        surface.SetSmoothing(true);
        surface.DrawLine(Black, 103, 50, 116, 50);
        surface.DrawString(u"Wg", LineFont, Green, 100, 30);
        surface.FillEllipse(Green, RectF{20.5f, 70.5f, 9, 9});
        touched = surface.Touched();
    }
    const QRect ink = InkBounds(image, Qt::black);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(touched.toAlignedRect().contains(ink));
    EXPECT_TRUE(touched.toAlignedRect().contains(QRect(103, 50, 14, 1)));
}

// Direct drawing is kept for the next paint, which is asked for the area a counting surface
// gives: it must be the area the same calls touch when they draw.
TEST(QtSurface, CountingSurfaceTouchesWhatDrawingTouches) {
    std::vector<std::pair<const char*, std::function<void(Surface&)>>> draws;
    for (const ShapeCase& c : shapeCases) draws.emplace_back(c.name, c.draw);
    draws.emplace_back("text", [](Surface& s) { s.DrawString(u"Wg", LineFont, Green, 100, 30); });
    draws.emplace_back("empty rectangle", [](Surface& s) {
        s.FillRectangle(Green, Rect{5, 5, 0, 9});
    });
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        QImage image = BlackImage();
        QRectF drawn;
        {
            QtSurface drawing(image);
            draw(drawing);
            drawn = drawing.Touched();
        }
        QtSurface counting(QtSurface::BoundsOnly{});
        draw(counting);
        EXPECT_EQ(counting.Touched(), drawn);
    }
}
