// What assistive technology reads of the frame, through Qt's own accessibility interfaces, on
// the offscreen platform with the real view and the shipped layouts. Offscreen, no assistive
// technology is ever active, so what the view tells as keys arrive (a wrong key, the caret
// moving) is read over a real accessibility bus in tests/e2e/AccessibilityBusTest.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/KeyvaneView.h"
#include "platform/Shell.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtViewWindow.h"
#include "platform/qt/ViewAccessible.h"
#include "shell/CommandIds.h"
#include "shell/FrameSettings.h"
#include "shell/MainFrame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace fs = std::filesystem;

namespace {

// Keeps the tests from starting programs or waiting for a folder dialog: opening reports success
// without doing anything, and browsing answers that no folder was chosen.
class NoShell : public Shell {
public:
    bool Open(const std::string&) override { return true; }
    std::optional<std::string> BrowseForFolder(const std::u16string&, const std::string&) override {
        return std::nullopt;
    }
};

class AccessibilityTest : public ::testing::Test {
protected:
    // When the layouts are missing, the skip returns before the frame exists and the test body
    // does not run, so nothing touches the null frame.
    void SetUp() override {
        if (!fs::exists(fs::path(OT_PROGRAM_DIR) / "1" / "lesson1.txt"))
            GTEST_SKIP() << "the layouts are not beside " << OT_PROGRAM_DIR;
        closer.setInterval(20);
        // A modal dialog runs its own event loop and would hold the test up for ever. Timers fire
        // in that loop too, so the dialog is closed within about 20 ms. The timer starts before
        // the frame is built, so that it also covers dialogs shown during construction.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start();
        // Stored before the frame is constructed, so the settings are in place when it starts; the
        // image folder is a temporary one of this test.
        FrameSettings settings;
        settings.imagesFolder = pictures.Path().string();
        StoreFrameSettings(settings, std::nullopt);
        frame = std::make_unique<CMainFrame>(LtrbRect{10, 20, 810, 620}, shell,
                                             std::string(OT_PROGRAM_DIR) + "/");
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // The focused state that the first test reads depends on this.
        frame->ViewWindow().setFocus();
        // Wrong keys are typed here: no beep, whose sound library stays loaded.
        frame->View().SetSound(false);
    }

    // Runs a real event loop for 50 ms, so that timers falling due in that time fire as well as
    // posted events. The time is fixed: work that takes longer is not waited for.
    static void RunLoop() {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asks Qt anew on each call. Qt keeps the interface in its cache and owns it, so callers must
    // not delete it.
    QAccessibleInterface* View() const {
        return QAccessible::queryAccessibleInterface(&frame->ViewWindow());
    }
    // The end offset -1 asks for everything up to the end of the text.
    QString Text() const { return View()->textInterface()->text(0, -1); }
    int Caret() const { return View()->textInterface()->cursorPosition(); }
    // The whole text is converted before the first key is sent, so a line that changes while it is
    // being typed does not alter the keys still to come.
    void Type(const std::u16string& text) {
        QTest::keyClicks(&frame->ViewWindow(), ToQString(text));
    }

    // Members are destroyed in reverse order, so the frame goes first, while the shell it was
    // given, the settings and the folder still exist.
    TempHive hive;
    TempDir pictures;
    NoShell shell;
    QTimer closer;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(AccessibilityTest, TheLineIsTheTextAndTheCaretFollowsTheRightKeys) {
    CKeyvaneView& view = frame->View();
    // The exercise is on screen right after the start, without a command having been sent.
    ASSERT_EQ(view.State().Mode(), ModeSequential);
    QAccessibleInterface* iface = View();
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), "Typing exercise");
    EXPECT_TRUE(iface->state().focused);
    // Its one child tells of wrong keys, and is hidden while there is none.
    ASSERT_EQ(iface->childCount(), 1);
    QAccessibleInterface* notice = iface->child(0);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    // The link has to hold in both directions, since a screen reader walks the tree up as well as
    // down.
    EXPECT_EQ(notice->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(notice), 0);
    EXPECT_TRUE(notice->state().invisible);

    const std::u16string line = view.State().ExerciseLine();
    // Makes sure that the first three characters can be typed and that a fourth, at offset 3,
    // exists to be examined.
    ASSERT_GT(line.size(), 4u);
    EXPECT_EQ(Text(), ToQString(line));
    EXPECT_EQ(iface->textInterface()->characterCount(), int(line.size()));
    EXPECT_EQ(Caret(), 0);

    Type(line.substr(0, 3));
    // Offsets count from 0, so after three right keys the caret stands before the fourth
    // character. The end of a range is exclusive: text(3, 4) is that one character.
    EXPECT_EQ(Caret(), 3);
    EXPECT_EQ(iface->textInterface()->text(3, 4), ToQString(line.substr(3, 1)));
    // Each character where it is drawn, on the screen, for a magnifier following the caret.
    QAccessibleTextInterface* text = iface->textInterface();
    const QRect next = text->characterRect(3);
    ASSERT_FALSE(next.isEmpty());
    EXPECT_GT(next.x(), text->characterRect(2).x());
    EXPECT_TRUE(
        frame->ViewWindow().rect().contains(frame->ViewWindow().mapFromGlobal(next.center())));
    // The way back from a point to an offset has to agree with characterRect: the middle of
    // character 3 gives 3 again.
    EXPECT_EQ(text->offsetAtPoint(next.center()), 3);
    // The offset just past the last character is a valid place for the caret, but no character is
    // drawn there.
    EXPECT_TRUE(text->characterRect(int(line.size())).isEmpty());

    // Each wrong key leaves everything as it was.
    Type(u"\x1b");
    EXPECT_EQ(Caret(), 3);
    EXPECT_EQ(Text(), ToQString(line));
}

TEST_F(AccessibilityTest, TheNextLineTheResultScreenAndTheIdleMessageAreTheText) {
    CKeyvaneView& view = frame->View();
    // Kept as a copy, because the state moves on to another line once this one has been typed.
    const std::u16string first = view.State().ExerciseLine();
    Type(first);
    RunLoop();
    // Without this, a line that never changed would be compared with itself below and prove
    // nothing.
    ASSERT_NE(view.State().ExerciseLine(), first);
    EXPECT_EQ(Text(), ToQString(view.State().ExerciseLine()));
    EXPECT_EQ(Caret(), 0);

    // A speed test's line typed through brings the result screen: its figures, then the prompt.
    frame->OnCommand(ID_IMPROVING_100);
    RunLoop();
    ASSERT_EQ(view.State().Mode(), ModeMeasured);
    EXPECT_EQ(Text(), ToQString(view.State().ExerciseLine()));
    Type(view.State().ExerciseLine());
    RunLoop();
    ASSERT_EQ(view.State().Mode(), ModeResult);
    EXPECT_TRUE(View()->textInterface()->characterRect(0).isEmpty()) << "no line laid out";
    // The expected text is joined from the state's own figures in the order shown, with a line
    // break between them. The check after it pins the actual wording of the beginning, which this
    // comparison would let change unnoticed.
    EXPECT_EQ(Text(),
              ToQString(view.State().LineSpeedText() + u"\n" + view.State().AverageSpeedText() +
                        u"\n" + view.State().ErrorsText() + u"\nPress any key..."));
    EXPECT_TRUE(Text().startsWith("Speed (last line): ")) << Text().toStdString();

    // A lesson that cannot run: the message painted in the line's place.
    view.SetLayoutPath(u"no such layout");
    frame->OnCommand(ID_LESSON_1);
    RunLoop();
    ASSERT_EQ(view.State().Mode(), ModeIdle);
    ASSERT_FALSE(view.State().IdleMessage().empty());
    EXPECT_EQ(Text(), ToQString(view.State().IdleMessage()));
    EXPECT_EQ(Caret(), 0);
}

TEST_F(AccessibilityTest, AWrongKeyIsNotPutInWordsWhileNoAssistiveTechnologyListens) {
    // The empty texts expected below hold only while nothing is listening, so the test states that
    // condition first.
    ASSERT_FALSE(QAccessible::isActive());
    const std::u16string line = frame->View().State().ExerciseLine();
    // If the line began with q, the key would be right and the test would not reach the case it is
    // for.
    ASSERT_NE(line[0], u'q');
    Type(u"q");
    EXPECT_EQ(frame->ViewWindow().WrongKeyText(), "");
    EXPECT_EQ(View()->text(QAccessible::Description), "");
    Type(line.substr(0, 2));
    // The typed text holds only the two right keys: the wrong q left no trace in it and did not
    // move the place in the line.
    EXPECT_EQ(frame->View().State().TypedText(), line.substr(0, 2));
}

// Keys that show nothing get a word, and a control character without a name of its own is given by
// its code in four hex digits, as U+0001.
TEST(SpokenCharacter, KeysWithoutAGlyphAreNamed) {
    const std::pair<char16_t, const char*> cases[] = {
        {u'a', "a"},         {u'\u00e9', "\u00e9"}, {u' ', "space"},
        {u'\t', "Tab"},      {u'\r', "Enter"},      {u'\b', "Backspace"},
        {u'\x1b', "Escape"}, {u'\x01', "U+0001"},   {u'\u00a0', "no-break space"},
    };
    // The message prints the code as a number, because some of these characters would be invisible
    // in it.
    for (const auto& [ch, spoken] : cases)
        EXPECT_EQ(SpokenCharacter(ch).toStdString(), spoken) << int(ch);
    // The expected character is the first argument and the typed one the second, the reverse of
    // their order in the sentence.
    EXPECT_EQ(WrongKeyText(u' ', u'x'), "Wrong key: x typed, space expected.");
}

TEST_F(AccessibilityTest, MenuItemNamesHoldNoTabAndTheirKeysStayShown) {
    int withKeys = 0;
    for (QAction* top : frame->menuBar()->actions()) {
        QMenu* menu = top->menu();
        ASSERT_NE(menu, nullptr);
        QAccessibleInterface* menuIface = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(menuIface, nullptr);
        // Goes through the direct children of each menu only; entries of a submenu are not
        // visited.
        for (int i = 0; i < menuIface->childCount(); ++i) {
            QAccessibleInterface* item = menuIface->child(i);
            const QString name = item->text(QAccessible::Name);
            EXPECT_FALSE(name.contains(u'\t')) << name.toStdString();
            // Counts only a plain F and one digit; a shortcut with a modifier does not match.
            if (QRegularExpression("^F[0-9]$")
                    .match(item->text(QAccessible::Accelerator))
                    .hasMatch())
                ++withKeys;
        }
    }
    // Keyboard, Image, Next Image, Statistics: each still shows its key after a tab, as the
    // menu draws the item's shortcut there.
    EXPECT_EQ(withKeys, 4);
    // The second half reads the actions themselves, so a tab left in an action's text is found
    // even where the accessible name hides it.
    for (const auto& [id, key] : std::vector<std::pair<int, QString>>{{ID_VIEW_KEYBOARD, "F2"},
                                                                      {ID_VIEW_IMAGE, "F3"},
                                                                      {ID_VIEW_NEXT_IMAGE, "F4"},
                                                                      {ID_VIEW_STATISTICS, "F5"}}) {
        QAction* action = frame->Action(id);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->text().contains(u'\t')) << action->text().toStdString();
        // Compares the shortcut in its native form, the way a user sees it written.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::NativeText), key);
    }
}
