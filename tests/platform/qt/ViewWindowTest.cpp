/*
 * Drives a QtViewWindow on the running Qt platform and checks what passes between it and the
 * ViewEvents it serves. Key and input method events go in and come out as UTF-16 units;
 * invalidations, direct drawings and resizes go in and come out as paint counts, paint regions and
 * pixels of the shown window. The fixture first brings the window to black with nothing pending,
 * then turns the view's colour to green, so a green pixel means the view has painted there since.
 * Paints and resizes arrive through Qt's event queue, so the tests let the queue run before they
 * look at the result.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/QtViewWindow.h"
#include "tests/platform/qt/QtTestSupport.h"

namespace {

// Differs from the black of the start and from the (0,255,0) of the direct lines, so a pixel tells
// which of the three put it there.
const Color PaintColor = Color::Rgb(0, 130, 0);

// The view as its window sees it: records typed units, paints the whole client in one colour
// (so the clip shows on the screen), counts sizes.
class ViewDouble : public ViewEvents {
public:
    // Units are appended in the order they arrive; a character outside the BMP adds two.
    std::u16string typed;
    int paints = 0;
    int sizes = 0;
    // Tests change this between paints, so a pixel's colour also tells which paint made it.
    Color fill = PaintColor;

    void OnChar(char16_t ch) override { typed += ch; }
    void OnPaint(Surface& surface) override {
        ++paints;
        // Larger than the biggest window here (260x140), so only the surface's clip limits what
        // turns this colour.
        surface.FillRectangle(fill, Rect{0, 0, 10000, 10000});
    }
    void OnSize() override { ++sizes; }
};

// Collects the regions of the paint events the window receives.
class PaintSpy : public QObject {
public:
    std::vector<QRegion> regions;
    // Runs before the window gets the event. It must return false: true would swallow the paint
    // and the window would never draw.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// Handling one event can post another, such as a paint that asks for a further update, so the
// queue is run three times. It does not wait for events that have yet to arrive.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class ViewWindowTest : public testing::Test {
protected:
    // The order matters: the window must be exposed before paints reach the screen, and the spy
    // goes in last so that it records none of the preparing paints.
    void SetUp() override {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        // Start from a known screen: black, nothing pending, nothing counted.
        view.fill = Color::Rgb(0, 0, 0);
        window.InvalidateAll(true);
        Settle();
        // An empty region shows that the black paint is done. If part were still pending, it would
        // be painted green after the next line and spoil the start.
        ASSERT_TRUE(window.DirtyRegion().isEmpty());
        view.fill = PaintColor;
        view.paints = 0;
        window.installEventFilter(&spy);
    }

    QColor At(int x, int y) const { return PixelAt(window.Shown(), x, y); }

    // The window is given a pointer to the view, so the view has to be declared before it.
    ViewDouble view;
    QtViewWindow window{&view};
    PaintSpy spy;
};

// Sends only the press, straight to the widget, whatever has the focus. Delivery is synchronous,
// so what was typed can be checked on return, and the key code and text can be paired freely, as a
// platform might report them.
void SendKey(QWidget& w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&w, &press);
}

}  // namespace

// Key code, modifiers and text must be weighed together: backtab and the keypad's enter carry no
// text yet type a unit, while alt+F carries "f" and types nothing. Ctrl+alt with "@" has to get
// through although alt is down.
TEST_F(ViewWindowTest, EveryUnitOfTypedTextReachesTheView) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        // Empty means that OnChar is not called at all.
        std::u16string delivered;
    } cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", u"a"},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", u"A"},
        {"Cyrillic letter", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0436)), u"\u0436"},
        {"outside the BMP: both surrogates", Qt::Key_unknown, Qt::NoModifier,
         QString::fromUtf16(u"\U0001F600"), u"\U0001F600"},
        {"two units at once", Qt::Key_unknown, Qt::NoModifier, "ab", u"ab"},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", u"\t"},
        {"shift+tab arrives as backtab", Qt::Key_Backtab, Qt::ShiftModifier, "", u"\t"},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", u"\r"},
        {"keypad enter without text", Qt::Key_Enter, Qt::KeypadModifier, "", u"\r"},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", u"\b"},
        {"escape", Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)), u"\x1b"},
        {"ctrl+letter gives its control character", Qt::Key_A, Qt::ControlModifier,
         QString(QChar(1)), u"\x01"},
        {"AltGr character (ctrl+alt)", Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, "@",
         u"@"},
        {"alt+letter is a menu key", Qt::Key_F, Qt::AltModifier, "f", u""},
        {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", u""},
        {"function key", Qt::Key_F4, Qt::NoModifier, "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so what the previous case typed has to go first.
        view.typed.clear();
        SendKey(window, c.key, c.mods, c.text);
        EXPECT_EQ(view.typed, c.delivered);
    }
}

// The keys as X11 gives them to Qt (key, modifiers and text read from real key presses on Xvfb):
// editing and function keys type nothing, whatever their text; the control keys do type.
TEST_F(ViewWindowTest, EditingAndFunctionKeysTypeNothing) {
    // Delete comes with this character as its text, so a window that passed on whatever text it
    // got would type it. The key code has to decide, since backspace, also a control character,
    // must still be delivered.
    const QString del(QChar(0x7F));
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::u16string delivered;
    } cases[] = {
        {"delete", Qt::Key_Delete, Qt::NoModifier, del, u""},
        {"shift+delete", Qt::Key_Delete, Qt::ShiftModifier, del, u""},
        {"ctrl+delete", Qt::Key_Delete, Qt::ControlModifier, del, u""},
        {"keypad delete", Qt::Key_Delete, Qt::KeypadModifier, "", u""},
        {"clear", Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x0B)), u""},
        {"keypad 5 without num lock", Qt::Key_Clear, Qt::KeypadModifier, "", u""},
        {"insert", Qt::Key_Insert, Qt::NoModifier, "", u""},
        {"home", Qt::Key_Home, Qt::NoModifier, "", u""},
        {"end", Qt::Key_End, Qt::NoModifier, "", u""},
        {"page up", Qt::Key_PageUp, Qt::NoModifier, "", u""},
        {"page down", Qt::Key_PageDown, Qt::NoModifier, "", u""},
        {"left", Qt::Key_Left, Qt::NoModifier, "", u""},
        {"keypad up", Qt::Key_Up, Qt::KeypadModifier, "", u""},
        {"an arrow with a private text, as some platforms give", Qt::Key_Right, Qt::NoModifier,
         QString(QChar(0xF703)), u""},
        {"f1", Qt::Key_F1, Qt::NoModifier, "", u""},
        {"f12", Qt::Key_F12, Qt::NoModifier, "", u""},
        {"pause", Qt::Key_Pause, Qt::NoModifier, "", u""},
        {"print", Qt::Key_Print, Qt::NoModifier, "", u""},
        {"menu", Qt::Key_Menu, Qt::NoModifier, "", u""},
        {"a dead key alone", Qt::Key_Dead_Circumflex, Qt::NoModifier, "^", u""},
        {"shift+backspace", Qt::Key_Backspace, Qt::ShiftModifier, "\b", u"\b"},
        {"ctrl+backspace", Qt::Key_Backspace, Qt::ControlModifier, "\b", u"\b"},
        {"ctrl+tab", Qt::Key_Tab, Qt::ControlModifier, "\t", u"\t"},
        {"ctrl+return", Qt::Key_Return, Qt::ControlModifier, "\r", u"\r"},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", u"\r"},
        {"shift+escape", Qt::Key_Escape, Qt::ShiftModifier, QString(QChar(0x1B)), u"\x1b"},
        {"keypad point", Qt::Key_Period, Qt::KeypadModifier, ".", u"."},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, "5", u"5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.typed.clear();
        SendKey(window, c.key, c.mods, c.text);
        EXPECT_EQ(view.typed, c.delivered);
    }
}

TEST_F(ViewWindowTest, ComposedTextFromTheInputMethodReachesTheView) {
    // The first argument is the provisional text shown during composition; the event's commit
    // string stays empty, so there is nothing to type yet.
    QInputMethodEvent preedit(QStringLiteral("´"), {});
    QApplication::sendEvent(&window, &preedit);
    EXPECT_EQ(view.typed, u"") << "text still being composed is not typed yet";
    QInputMethodEvent commit;
    // Only the commit string is final text. "é" is a single UTF-16 unit here, so one OnChar is
    // expected for it.
    commit.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(&window, &commit);
    EXPECT_EQ(view.typed, u"é");
}

// Qt normally takes Tab and Backtab to move the focus before a widget sees them as keys. The line
// edit is there so that the focus has somewhere to go; with the view alone in its window, a lost
// Tab could pass unnoticed.
TEST_F(ViewWindowTest, TabAndShiftTabAreTypedAndKeepTheFocus) {
    QWidget top;
    auto* layout = new QHBoxLayout(&top);
    auto* other = new QLineEdit;
    ViewDouble typing;
    auto* inner = new QtViewWindow(&typing);
    layout->addWidget(other);
    layout->addWidget(inner);
    top.show();
    QApplication::setActiveWindow(&top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    inner->setFocus();
    // A widget has the focus only while its window is active, hence the wait for activation above.
    ASSERT_TRUE(inner->hasFocus());

    QTest::keyClick(inner, Qt::Key_Tab);
    QTest::keyClick(inner, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(typing.typed, u"\t\t");
    EXPECT_TRUE(inner->hasFocus());
    EXPECT_FALSE(other->hasFocus());
}

TEST_F(ViewWindowTest, DirectDrawingPaintsOnlyItsArea) {
    // As on X11, where the corner copy keeps the server's wait off the next key's path.
    window.SetSettleAfterPaint(true);
    {
        // The inner block ends the surface's life before the queue runs, so the checks see a
        // finished drawing.
        const auto surface = window.DirectSurface();
        surface->DrawLine(Color::Rgb(0, 255, 0), 100, 60, 113, 60);
    }
    Settle();
    EXPECT_EQ(view.paints, 0) << "direct drawing is no repaint";
    EXPECT_EQ(At(106, 60), QColor(0, 255, 0));
    EXPECT_EQ(At(99, 60), QColor(Qt::black));
    EXPECT_EQ(At(106, 61), QColor(Qt::black));
    EXPECT_EQ(At(0, 0), QColor(Qt::black)) << "the corner is kept as it was";
    // The copy, then the corner pixel once (so the next key's copy needs no wait), then nothing.
    ASSERT_GE(spy.regions.size(), 2u);
    // The size check above must hold first, as back() on an empty vector is undefined. The last
    // region is then removed, so that the loop can demand that no earlier one is the corner.
    EXPECT_EQ(spy.regions.back(), QRegion(QtViewWindow::SettleArea()));
    spy.regions.pop_back();
    QRegion copied;
    for (const QRegion& r : spy.regions) {
        EXPECT_NE(r, QRegion(QtViewWindow::SettleArea())) << "the corner is copied only once";
        copied += r;
    }
    // The line runs from x 100 to 113 with both ends counted, which makes 14 pixels in one row.
    EXPECT_TRUE(copied.contains(QRect(100, 60, 14, 1)));
    // Allows a margin of two pixels on each side: x 98 to 115 and y 58 to 62.
    EXPECT_TRUE(QRect(98, 58, 18, 5).contains(copied.boundingRect()))
        << "copied " << copied.boundingRect().x() << "," << copied.boundingRect().y() << " "
        << copied.boundingRect().width() << "x" << copied.boundingRect().height();
}

TEST_F(ViewWindowTest, InvalidatedAreasArePaintedOnceAndNothingElse) {
    // Both areas are invalidated before the queue runs, so they have to be met by one paint.
    window.InvalidateRect(LtrbRect{20, 10, 60, 30}, true);
    window.InvalidateRect(LtrbRect{120, 50, 150, 70}, false);
    Settle();
    EXPECT_EQ(view.paints, 1);
    EXPECT_TRUE(window.DirtyRegion().isEmpty());
    QColor painted = ToQ(PaintColor);
    EXPECT_EQ(At(20, 10), painted);
    EXPECT_EQ(At(59, 29), painted);
    EXPECT_EQ(At(120, 50), painted);
    EXPECT_EQ(At(149, 69), painted);
    // Right and bottom edges are exclusive: with {20,10,60,30}, (59,29) is painted but (60,29) and
    // (59,30) are not. (90,40) lies between the two areas, so it would turn green if they were
    // merged into their bounding box.
    for (QPoint outside : {QPoint(19, 10), QPoint(60, 29), QPoint(59, 30), QPoint(90, 40),
                           QPoint(150, 69), QPoint(0, 0)}) {
        EXPECT_EQ(At(outside.x(), outside.y()), QColor(Qt::black))
            << outside.x() << "," << outside.y();
    }

    // A paint that nobody asked for has no pixels kept for it: the view paints it.
    window.repaint();
    // repaint() paints before it returns, so no Settle is needed here.
    EXPECT_EQ(view.paints, 2);
    EXPECT_EQ(At(90, 40), painted);

    // A new colour tells this paint from the green ones before it; the two opposite corners then
    // show that it reached the whole 200x100 client.
    view.fill = Color::Rgb(0, 0, 200);
    window.InvalidateAll(true);
    Settle();
    EXPECT_EQ(view.paints, 3);
    painted = QColor(0, 0, 200);
    EXPECT_EQ(At(0, 0), painted);
    EXPECT_EQ(At(199, 99), painted);
}

// A direct drawing is drawn at the next paint, before the view repaints what was invalidated:
// where both fall, the view's paint (its present state) is what shows. A paint of more than was
// asked for comes before them and leaves the drawing to the view.
TEST_F(ViewWindowTest, DirectDrawingAndInvalidationMeetInTheOrderOfTheirTimes) {
    const struct {
        const char* name;
        bool invalidate, repaintFirst;
        // The first is the pixel (106,60) on the line; the second is (95,58), off the line but
        // inside the area that the second case invalidates.
        QColor atLine, beside;
    } cases[] = {
        {"drawing alone", false, false, QColor(0, 255, 0), QColor(Qt::black)},
        {"drawing, then its area invalidated", true, false, ToQ(PaintColor), ToQ(PaintColor)},
        {"drawing, then a paint of everything", false, true, ToQ(PaintColor), ToQ(PaintColor)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from black again, or the green of the one before would pass for a paint
        // of this one.
        view.fill = Color::Rgb(0, 0, 0);
        window.InvalidateAll(true);
        Settle();
        view.fill = PaintColor;
        {
            const auto surface = window.DirectSurface();
            surface->DrawLine(Color::Rgb(0, 255, 0), 100, 60, 113, 60);
        }
        if (c.invalidate) window.InvalidateRect(LtrbRect{90, 55, 120, 65}, true);
        // Comes while the drawing is still pending. The Settle after it shows that the line is not
        // put on top of the view's paint later.
        if (c.repaintFirst) window.repaint();
        Settle();
        EXPECT_EQ(At(106, 60), c.atLine);
        EXPECT_EQ(At(95, 58), c.beside);
    }
}

// The first area starts at x 300, beyond the width of 200. The second lies inside the client but
// has equal left and right edges, so it is empty.
TEST_F(ViewWindowTest, AreasOutsideTheClientAreAIgnored) {
    window.InvalidateRect(LtrbRect{300, 10, 400, 30}, true);
    window.InvalidateRect(LtrbRect{50, 50, 50, 80}, true);
    Settle();
    EXPECT_EQ(view.paints, 0);
}

TEST_F(ViewWindowTest, ResizeRepaintsEverything) {
    // The fixture resets only the paint count, and showing the window may already have counted a
    // size.
    view.sizes = 0;
    window.resize(260, 140);
    Settle();
    EXPECT_EQ(view.sizes, 1);
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(window.ClientSize(), (Size{260, 140}));
    EXPECT_GE(view.paints, 1);
    // The last pixel of the new size, which the old 200x100 did not have.
    EXPECT_EQ(At(259, 139), ToQ(PaintColor));
}

// The surfaces are compared with each other, not with fixed numbers, because the widths depend on
// the fonts installed.
TEST_F(ViewWindowTest, MeasuringMatchesPaintingMetrics) {
    const Font font{u"Times New Roman", 24, 0};
    const auto measuring = window.MeasuringSurface();
    const auto direct = window.DirectSurface();
    EXPECT_EQ(measuring->MeasureCharacter(u'W', font), direct->MeasureCharacter(u'W', font));
    EXPECT_EQ(measuring->MeasureString(u"Wg", font), direct->MeasureString(u"Wg", font));
    // Two surfaces that both measured nothing would agree as well; this rules that out.
    EXPECT_GT(measuring->MeasureCharacter(u'W', font).width, 0);
}

// A frame squeezed to nothing leaves the view no pixels: drawing and painting must still work.
TEST_F(ViewWindowTest, WindowWithoutPixelsTakesDrawingAndPaintsNothing) {
    window.resize(0, 0);
    Settle();
    {
        const auto surface = window.DirectSurface();
        surface->DrawLine(Color::Rgb(0, 255, 0), 0, 0, 10, 0);
        surface->DrawString(u"a", Font{u"Times New Roman", 24, 0}, PaintColor, 0, 0);
    }
    window.InvalidateRect(LtrbRect{0, 0, 10, 10}, true);
    // Reset after the resize and the drawing, so that only paints caused by what is still pending
    // are counted.
    view.paints = 0;
    Settle();
    EXPECT_EQ(view.paints, 0);

    // The window must recover once it has pixels again: the last pixel of the 50x40 client has to
    // carry the view's colour.
    window.resize(50, 40);
    Settle();
    EXPECT_EQ(At(49, 39), ToQ(PaintColor));
}
