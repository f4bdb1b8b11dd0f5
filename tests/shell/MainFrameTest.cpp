// The frame on Qt's offscreen platform with the real view, the shipped layouts and a hive on a
// temporary file.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "course/Account.h"
#include "display/TextFile.h"
#include "display/TextLine.h"
#include "engine/KeyvaneView.h"
#include "platform/Files.h"
#include "platform/RegKey.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "platform/pg/ClassClient.h"
#include "platform/qt/QtPicture.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtViewWindow.h"
#include "platform/sqlite/HistoryRecorder.h"
#include "shell/ClassStatus.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/FrameSettings.h"
#include "shell/MainFrame.h"
#include "shell/WindowRect.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingLineHistory.h"
#include "tests/support/StoreFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"
#include "tests/texts/Zip.h"
#include "texts/TextPositions.h"

namespace fs = std::filesystem;

namespace {

class FakeShell : public Shell {
public:
    std::vector<std::string> opened;
    bool opens = true;  // whether the desktop has an opener
    std::optional<std::string> folder;
    std::vector<std::string> browsedFrom;
    bool Open(const std::string& what) override {
        opened.push_back(what);
        return opens;
    }
    std::optional<std::string> BrowseForFolder(const std::u16string&,
                                               const std::string& start) override {
        browsedFrom.push_back(start);
        return folder;
    }
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(OT_PROGRAM_DIR) / "1" / "lesson1.txt"))
            GTEST_SKIP() << "the layouts are not beside " << OT_PROGRAM_DIR;
        // A message box from the view would wait for a person; close any that opens.
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start();
        FrameSettings settings;
        settings.imagesFolder = pictures.Path().string();
        StoreFrameSettings(settings, std::nullopt);
        frame = std::make_unique<CMainFrame>(LtrbRect{10, 20, 810, 620}, shell,
                                             std::string(OT_PROGRAM_DIR) + "/");
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->ViewWindow().setFocus();
    }

    // Runs the event loop as the program does, waiting for events between them.
    static void RunLoop() {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }

    bool Checked(int id) const { return frame->Action(id) && frame->Action(id)->isChecked(); }

    TempHive hive;
    TempDir pictures;
    FakeShell shell;
    QTimer closer;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, CtrlVTypesTheCopiedTextOnlyWhileNoLineIsBeingTyped) {
    CKeyvaneView& view = frame->View();
    QApplication::clipboard()->setText(QStringLiteral("Words \u201Cpasted\u201D here."));
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(view.TextRunning()) << "pasted over the line being typed";

    view.SetLesson(1);  // measured: its line ends on the result screen
    QTest::keyClicks(&frame->ViewWindow(), ToQString(view.Practice().ExerciseLine()));
    ASSERT_EQ(view.Practice().Mode(), ModeResult);
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(view.TextRunning());
    // The US keyboard's straight quotes in place of the curly ones.
    EXPECT_EQ(view.Practice().ExerciseLine(), u"Words \"pasted\" here.");
    EXPECT_EQ(view.State().EntryTitle(), u"Pasted text");
    // Its place is kept under the account at once, under the hash of what was pasted.
    const auto kept = TextPositions(std::u16string(kApplicationKey) + u"\\0")
                          .Load(TextKeyName("Words \u201Cpasted\u201D here."));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->lineIndex, 0);
    EXPECT_EQ(kept->lineCount, 1);
}

TEST_F(MainFrameTest, AFileThatCannotBeTypedGivesItsMessageAndNothingElse) {
    CKeyvaneView& view = frame->View();
    const std::u16string lesson = view.State().EntryTitle();
    TempDir files;
    fs::create_directory(files.Path() / "folder");
    const std::string huge = files.Write("huge.txt", "");
    fs::resize_file(huge, (std::uintmax_t(64) << 20) + 1);  // sparse: nothing is written
    // A book's pictures take it past the lesson files' 16 MiB; its text is one line.
    const std::string container =
        "<container><rootfiles><rootfile full-path=\"b.opf\"/></rootfiles></container>";
    const std::string package =
        "<package><metadata><dc:title>Pictured</dc:title></metadata><manifest><item id=\"c\" "
        "href=\"c.xhtml\"/><item id=\"p\" href=\"p.png\"/></manifest><spine><itemref "
        "idref=\"c\"/></spine></package>";
    const std::string book =
        files.Write("pictured.epub", RawZip({{"META-INF/container.xml", container},
                                             {"b.opf", package},
                                             {"p.png", std::string(17u << 20, '\x89')},
                                             {"c.xhtml", "<p>\u201COpen,\u201D she said.</p>"}}));

    std::vector<std::string> said;
    closer.stop();
    QTimer recorder;
    recorder.setInterval(10);
    QObject::connect(&recorder, &QTimer::timeout, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said.push_back(box->text().toStdString());
            box->close();
        }
    });
    recorder.start();
    const struct {
        std::string file;
        std::string bytes;  // written unless empty and the file is there
        const char* message;
    } refused[] = {
        {"folder", "", "folder is a folder, not a text."},
        {"huge.txt", "", "huge.txt is larger than 64 MiB: it is not opened."},
        {"picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "picture.png is not a text: it holds bytes that no text holds."},
        {"empty.txt", "", "empty.txt holds no text to type."},
        {"broken.epub", "PK\x03\x04 no more of a zip",
         "broken.epub is damaged: it could not be read as a book."},
        {"gone.txt", "", "error reading file: gone.txt"},
    };
    files.Write("empty.txt", "");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        if (!c.bytes.empty()) files.Write(c.file, c.bytes);
        said.clear();
        frame->OpenTextFile((files.Path() / c.file).string());
        RunLoop();
        EXPECT_EQ(said, std::vector<std::string>{c.message});
        EXPECT_FALSE(view.TextRunning());
        EXPECT_EQ(view.State().EntryTitle(), lesson);
    }

    said.clear();
    frame->OpenTextFile(book);
    RunLoop();
    ASSERT_TRUE(view.TextRunning());
    EXPECT_EQ(view.State().EntryTitle(), u"Pictured");
    EXPECT_EQ(view.Practice().ExerciseLine(), u"\"Open,\" she said.");
    EXPECT_EQ(said, std::vector<std::string>{
                        "2 typographic characters became ones your keyboard types."});
    // Said once: opened again, it goes on without a word.
    said.clear();
    frame->OpenTextFile(book);
    RunLoop();
    EXPECT_TRUE(view.TextRunning());
    EXPECT_EQ(said, std::vector<std::string>{});
    recorder.stop();
    closer.start();
}

TEST_F(MainFrameTest, KeysOfTheAcceleratorTableNeverReachTheView) {
    CKeyvaneView& view = frame->View();
    ASSERT_EQ(view.Practice().Mode(), ModeSequential);
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier},
        {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier},
        {Qt::Key_F6, Qt::NoModifier},     {Qt::Key_F6, Qt::ShiftModifier},
        {Qt::Key_F9, Qt::NoModifier},     {Qt::Key_F11, Qt::NoModifier},
    };
    for (const Key& k : keys) {
        QTest::keyClick(&frame->ViewWindow(), k.key, k.modifiers);
        EXPECT_EQ(view.Practice().Keystrokes().Count(), 0)
            << QKeySequence(k.key | k.modifiers).toString().toStdString();
        // Ctrl+O opens the file dialog, which the closer shuts; the frame is given its window's
        // activation back, as the window manager gives it on the desktop.
        if (!frame->isActiveWindow()) {
            frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
            frame->ViewWindow().setFocus();
        }
    }
    // The same way in, an ordinary key does arrive.
    const QString first = QString(QChar(view.Practice().ExerciseLine().at(0)));
    QTest::keyClicks(&frame->ViewWindow(), first);
    EXPECT_EQ(view.Practice().Keystrokes().Count(), 1);
    EXPECT_EQ(view.Practice().TypedText(), first.toStdU16String());
}

TEST_F(MainFrameTest, FunctionKeysToggleThePanelsAndMoveThePictureOn) {
    CKeyvaneView& view = frame->View();
    ASSERT_TRUE(Checked(ID_VIEW_KEYBOARD));
    ASSERT_TRUE(Checked(ID_VIEW_IMAGE));
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_F2);
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_F3);
    EXPECT_FALSE(view.Painter().KeyboardShown());
    EXPECT_FALSE(view.Painter().PictureShown());
    EXPECT_FALSE(Checked(ID_VIEW_KEYBOARD));
    EXPECT_FALSE(Checked(ID_VIEW_IMAGE));

    // The folder is empty: the start and each F4 move the index on by one.
    EXPECT_EQ(frame->Settings().imageIndex, 1u);
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_F4);
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_F4);
    EXPECT_EQ(frame->Settings().imageIndex, 3u);
    EXPECT_EQ(view.Practice().Keystrokes().Count(), 0);
}

TEST_F(MainFrameTest, CommandsByIdAndTheIdlePass) {
    CKeyvaneView& view = frame->View();
    frame->OnCommand(ID_LESSON_13);
    EXPECT_EQ(view.Progress().LessonIndex(), 12);
    // No direct call: after a key the title and the marks follow once the loop runs dry.
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_F9);
    RunLoop();
    const std::u16string title = view.Progress().CurrentAccount().GetLevel(12).title;
    EXPECT_EQ(frame->windowTitle().toStdU16String(), u"Orvanta Tavrin : " + title);
    EXPECT_TRUE(Checked(ID_LESSON_13));
    EXPECT_TRUE(Checked(ID_LAYOUT_STANDARD));

    // Choosing the checked item again: Qt takes its mark off, and the pass must put it back
    // although the view's entry has not changed.
    frame->Action(ID_LESSON_13)->trigger();
    frame->OnIdle();
    EXPECT_TRUE(Checked(ID_LESSON_13));
    EXPECT_EQ(view.Progress().LessonIndex(), 12);

    frame->OnCommand(ID_LAYOUT_2);
    frame->OnIdle();
    EXPECT_EQ(view.Progress().LayoutPath(), u"2");
    EXPECT_FALSE(Checked(ID_LAYOUT_STANDARD));
    EXPECT_FALSE(Checked(ID_LAYOUT_DVORAK));
    EXPECT_TRUE(Checked(ID_LAYOUT_2));

    frame->OnCommand(ID_IMPROVING_200);
    frame->OnIdle();
    EXPECT_EQ(view.Progress().LessonIndex(), 24);
    EXPECT_TRUE(Checked(ID_IMPROVING_200));
    EXPECT_FALSE(Checked(ID_LESSON_13));

    frame->OnCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->statusBar()->isHidden());
    EXPECT_FALSE(Checked(ID_VIEW_STATUS_BAR));
    frame->OnCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_TRUE(Checked(ID_VIEW_STATUS_BAR));

    frame->OnCommand(ID_HELP_CONTENTS);
    EXPECT_EQ(shell.opened,
              std::vector<std::string>{std::string(OT_PROGRAM_DIR) + "/Documentation.html"});
}

TEST_F(MainFrameTest, MouseMovesAloneStartNoIdlePass) {
    RunLoop();
    const QString before = frame->windowTitle();
    frame->OnCommand(ID_LESSON_3);
    for (int x = 10; x < 200; x += 10) QTest::mouseMove(&frame->ViewWindow(), QPoint(x, 50));
    RunLoop();
    EXPECT_EQ(frame->windowTitle(), before);
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_F9);
    RunLoop();
    EXPECT_NE(frame->windowTitle(), before);
}

// Qt sends an input method's text as an event of its own, not one from the window system.
TEST_F(MainFrameTest, ALineTypedThroughAnInputMethodStartsTheIdlePass) {
    CKeyvaneView& view = frame->View();
    RunLoop();
    frame->OnCommand(ID_LESSON_3);
    const std::u16string line = view.Practice().ExerciseLine();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromStdU16String(line));
    QApplication::sendEvent(&frame->ViewWindow(), &commit);
    RunLoop();
    EXPECT_NE(view.Practice().ExerciseLine(), line) << "the line was typed through";
    const std::u16string title = view.Progress().CurrentAccount().GetLevel(2).title;
    EXPECT_EQ(frame->windowTitle().toStdU16String(), u"Orvanta Tavrin : " + title);
    EXPECT_TRUE(Checked(ID_LESSON_3));
    EXPECT_FALSE(Checked(ID_LESSON_1));
}

// File -> Other Keyboard... with the keyboard searched for and Enter: a folder that cannot be
// written says so and leaves the layout, the entry and the line as they were; one that can is
// built and taken, the entry and its line kept.
TEST_F(MainFrameTest, AnOtherKeyboardIsTakenOnlyWhenItsCourseIsBuilt) {
    CKeyvaneView& view = frame->View();
    frame->OnCommand(ID_LESSON_3);
    RunLoop();
    const int lesson = view.Progress().LessonIndex();
    const int line = view.Practice().LineIndex();
    std::vector<std::string> said;
    closer.stop();
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&said] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            said.push_back(box->text().toStdString());
            box->close();
        } else if (modal && modal->findChild<QLineEdit*>()) {
            modal->findChild<QLineEdit*>()->setText(QStringLiteral("us(colemak)"));
            QTest::keyClick(modal->findChild<QLineEdit*>(), Qt::Key_Return);
        }
    });
    driver.start();
    const std::string saved = EnvironmentValue("XDG_DATA_HOME");
    TempDir data;
    // A file where the data folder would be: no folder can be made in it, even by root.
    setenv("XDG_DATA_HOME", data.Write("a-file", "").c_str(), 1);
    frame->OnCommand(ID_LAYOUT_OTHER);
    RunLoop();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("No course could be built for the keyboard", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("The current layout stays."), std::string::npos) << said[0];
    EXPECT_EQ(view.Progress().LayoutPath(), u"1");
    EXPECT_EQ(view.Progress().LessonIndex(), lesson);
    EXPECT_EQ(view.Practice().LineIndex(), line);

    said.clear();
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    frame->OnCommand(ID_LAYOUT_OTHER);
    RunLoop();
    EXPECT_EQ(said, std::vector<std::string>{});
    EXPECT_EQ(view.Progress().LayoutPath(), u"xkb:us(colemak)");
    EXPECT_EQ(view.Progress().LessonIndex(), lesson);
    EXPECT_TRUE(fs::exists(data.Path() / "orvanta-tavrin/keyboards/us(colemak)/lesson3.txt"));
    // Colemak's top row: q w f p g.
    ASSERT_GE(view.Painter().Keys().size(), 2u);
    EXPECT_EQ(view.Painter().Keys()[1][2].unshifted, u"f");
    driver.stop();
    closer.start();
    if (saved.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST_F(MainFrameTest, PictureFolderChoiceAndCancel) {
    TempDir other;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) other.Write(name, "not a picture");
    shell.folder = other.Path().string();
    frame->OnCommand(ID_VIEW_IMAGES_FOLDER);
    EXPECT_EQ(shell.browsedFrom, std::vector<std::string>{pictures.Path().string()});
    EXPECT_EQ(frame->Settings().imagesFolder, other.Path().string());
    EXPECT_EQ(frame->Settings().imageIndex, 2u);
    EXPECT_NE(frame->ShownPicture(), nullptr);

    shell.folder.reset();
    frame->OnCommand(ID_VIEW_IMAGES_FOLDER);
    EXPECT_EQ(frame->Settings().imagesFolder, other.Path().string());
    EXPECT_EQ(frame->Settings().imageIndex, 0u);
}

TEST_F(MainFrameTest, ClosingStoresTheSettingsOnceAndMinimisedKeepsTheRectangle) {
    QTest::keyClick(&frame->ViewWindow(), Qt::Key_F2);
    frame->close();
    EXPECT_TRUE(frame->Closed());
    auto rect = ReadStoredWindowRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->data.size(), 16u);
    const std::string firstRect = rect->data;

    FrameSettings loaded;
    LoadFrameSettings(loaded, "/unused/");
    EXPECT_EQ(loaded.showKeyboard, 0);
    EXPECT_EQ(loaded.imageIndex, 1u);

    // A second frame, closed while minimised, writes everything but the rectangle.
    frame.reset();
    frame = std::make_unique<CMainFrame>(LtrbRect{300, 300, 500, 500}, shell,
                                         std::string(OT_PROGRAM_DIR) + "/");
    frame->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isMinimized(); }));
    frame->OnCommand(ID_VIEW_NEXT_IMAGE);
    frame->close();
    EXPECT_EQ(ReadStoredWindowRect()->data, firstRect);
    LoadFrameSettings(loaded, "/unused/");
    EXPECT_EQ(loaded.imageIndex, 3u);
}

// The saves while the trainer runs write the accounts only: the frame's values, the rectangle
// among them, wait for the exit, so that a frame closed while minimised keeps the rectangle of
// the close before.
TEST_F(MainFrameTest, SavesWhileRunningLeaveTheFramesValuesToTheExit) {
    frame->close();
    const std::string firstRect = ReadStoredWindowRect().value().data;
    frame.reset();
    frame = std::make_unique<CMainFrame>(LtrbRect{300, 300, 900, 800}, shell,
                                         std::string(OT_PROGRAM_DIR) + "/");
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    CKeyvaneView& view = frame->View();
    RunLoop();
    frame->OnCommand(ID_LESSON_3);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromStdU16String(view.Practice().ExerciseLine()));
    QApplication::sendEvent(&frame->ViewWindow(), &commit);
    const int entry = view.Progress().CurrentAccount().levelId;
    const int reached = view.Progress().CurrentAccount().GetLevel(entry).lineIndex;
    // The line moved the progress; the idle pass saves it on the saver's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        CAccountList stored;
        return stored.LoadAll() && stored.At(0).levelId == entry &&
               stored.At(0).GetLevel(entry).lineIndex == reached;
    }));
    EXPECT_EQ(ReadStoredWindowRect().value().data, firstRect);

    frame->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isMinimized(); }));
    frame->close();
    EXPECT_EQ(ReadStoredWindowRect().value().data, firstRect);
}

// The view never gets smaller than the keyboard and the line need, as far as the screen allows;
// in that room every line of every shipped lesson and test lies whole, its box's ends included.
TEST_F(MainFrameTest, TheViewKeepsRoomForTheKeyboardAndEveryLine) {
    const QSize room = frame->screen()->availableGeometry().size() - QSize(16, 120);
    const Size least = SmallestView({room.width(), room.height()});
    frame->resize(100, 100);
    RunLoop();
    EXPECT_GE(frame->ViewWindow().width(), least.width);
    EXPECT_GE(frame->ViewWindow().height(), least.height);

    const std::unique_ptr<Surface> measuring = frame->ViewWindow().MeasuringSurface();
    int lines = 0;
    for (const char* folder : {"0", "1", "2", "3", "4"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(OT_PROGRAM_DIR) / folder)) {
            if (entry.path().filename() == "Keys.txt") continue;
            for (const std::u16string& line :
                 DecodeLines(ReadWholeFile(entry.path().string()).bytes)) {
                CTextLine laidOut;
                laidOut.Layout(kSmallestView, *measuring, line);
                ++lines;
                EXPECT_TRUE(laidOut.textArea.left >= 0 &&
                            laidOut.textArea.right <= kSmallestView.width)
                    << entry.path() << ": " << ToUtf8(line) << " from " << laidOut.textArea.left
                    << " to " << laidOut.textArea.right;
            }
        }
    }
    EXPECT_GT(lines, 5 * 1000);
}

TEST_F(MainFrameTest, SoundAndWrongKeyMarksEndTheViewMenuAndAreStored) {
    std::vector<std::u16string> view;
    for (const MenuItem& item : MenuItems())
        if (item.menu == 3) view.push_back(item.text ? item.text : u"-");
    // Only the daily goal, added later, comes after them.
    ASSERT_GE(view.size(), 3u);
    EXPECT_EQ(view[view.size() - 3], u"So&und");
    EXPECT_EQ(view[view.size() - 2], u"Mark &Wrong Keys");
    EXPECT_EQ(view.back(), u"Daily &Goal...");

    // The defaults: the beep on, no marks.
    CKeyvaneView& shown = frame->View();
    EXPECT_TRUE(Checked(ID_VIEW_SOUND));
    EXPECT_FALSE(Checked(ID_VIEW_MARK_WRONG_KEYS));
    EXPECT_TRUE(shown.State().SoundOn());
    EXPECT_FALSE(shown.State().WrongKeysMarked());

    frame->Action(ID_VIEW_SOUND)->trigger();
    frame->Action(ID_VIEW_MARK_WRONG_KEYS)->trigger();
    EXPECT_FALSE(Checked(ID_VIEW_SOUND));
    EXPECT_TRUE(Checked(ID_VIEW_MARK_WRONG_KEYS));
    EXPECT_FALSE(shown.State().SoundOn());
    EXPECT_TRUE(shown.State().WrongKeysMarked());
    frame->close();

    FrameSettings loaded;
    LoadFrameSettings(loaded, "/unused/");
    EXPECT_EQ(loaded.sound, 0);
    EXPECT_EQ(loaded.markWrongKeys, 1);

    // The next start reads them back.
    frame.reset();
    frame = std::make_unique<CMainFrame>(LtrbRect{10, 20, 810, 620}, shell,
                                         std::string(OT_PROGRAM_DIR) + "/");
    EXPECT_FALSE(Checked(ID_VIEW_SOUND));
    EXPECT_TRUE(Checked(ID_VIEW_MARK_WRONG_KEYS));
    EXPECT_FALSE(frame->View().Practice().SoundOn());
    EXPECT_TRUE(frame->View().Practice().WrongKeysMarked());
}

TEST_F(MainFrameTest, AboutIsModalWithItsDefaultOkButton) {
    closer.stop();
    std::string seen;
    QTimer::singleShot(50, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about) return;
        auto* ok = about->findChild<QPushButton*>();
        seen = about->windowTitle().toStdString() + " / " +
               (ok ? ok->text().toStdString() + (ok->isDefault() ? " default" : "") : "no button");
        // Enter ends it, as the default button's click.
        QTest::keyClick(about, Qt::Key_Return);
    });
    QTimer::singleShot(3000, [] {
        if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
    });
    frame->OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(seen, "About / OK default");
}

TEST_F(MainFrameTest, HelpWithoutAnOpenerSaysWhereTheGuideAndTheHomePageAre) {
    closer.stop();
    const std::string guide = std::string(OT_PROGRAM_DIR) + "/Documentation.html";
    const struct {
        int id;
        bool opens;
        std::string opened, said;
    } cases[] = {
        {ID_HELP_CONTENTS, false, guide,
         "The guide could not be opened. Open this file in a web browser:\n" + guide},
        {ID_HELP_HOME_PAGE, false, kHomePageAddress,
         "The home page could not be opened. Open this address in a web browser:\n" +
             std::string(kHomePageAddress)},
        {ID_HELP_CONTENTS, true, guide, "no box"},
        {ID_HELP_HOME_PAGE, true, kHomePageAddress, "no box"},
    };
    for (const auto& c : cases) {
        shell.opened.clear();
        shell.opens = c.opens;
        std::string seen = "no box";
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->text().toStdString();
                box->close();
            }
        });
        frame->OnCommand(c.id);
        RunLoop();
        EXPECT_EQ(shell.opened, std::vector<std::string>{c.opened});
        EXPECT_EQ(seen, c.said);
    }
}

TEST_F(MainFrameTest, StatusBarPromptsWhileTheMenuIsOpen) {
    QStatusBar* bar = frame->statusBar();
    QLabel* ready = bar->findChild<QLabel*>();
    ASSERT_NE(ready, nullptr);
    auto shown = [&] {
        return bar->currentMessage().isEmpty() && ready->isVisible()
                   ? ready->text().toStdString()
                   : "[" + bar->currentMessage().toStdString() + "]";
    };
    EXPECT_EQ(shown(), "Ready");
    // Alt+F opens File on its first layout item, which has no prompt: the bar goes blank.
    QTest::keyClick(frame.get(), Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shown(), "[ ]");
    // Down over the other layout items and the separator to Exit.
    for (const MenuItem& item : MenuItems()) {
        if (item.id == ID_APP_EXIT) break;
        if (item.menu == 0 && item.id != 0) QTest::keyClick(menu, Qt::Key_Down);
    }
    EXPECT_EQ(shown(), "[Quit the application; prompts to save documents]");
    QTest::keyClick(menu, Qt::Key_Escape);
    if (QWidget* open = QApplication::activePopupWidget()) QTest::keyClick(open, Qt::Key_Escape);
    EXPECT_EQ(shown(), "Ready");
}

// A typed line that the history does not take is said once in the status bar, with the reason;
// once the history takes it after all, the bar shows "Ready" again.
TEST_F(MainFrameTest, TheStatusBarSaysWhyTypedLinesAreNotKept) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    fs::create_directories(path + "/in-the-way");
    HistoryRecorder history(path, 1, 1800000000);
    frame->SayHistoryTrouble(history);
    QStatusBar* bar = frame->statusBar();
    QLabel* ready = bar->findChild<QLabel*>();
    ASSERT_NE(ready, nullptr);
    FinishedLine line;
    line.layout = u"1";
    line.text = u"asdf";
    history.LineFinished(line);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->currentMessage().isEmpty(); }, 20000));
    EXPECT_EQ(bar->currentMessage().toStdString(),
              "Typed lines are not being kept in the history: " + path +
                  ": cannot open the history file (unable to open database file). They are "
                  "held in memory and tried again.");
    fs::remove_all(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentMessage().isEmpty(); }, 20000));
    EXPECT_TRUE(ready->isVisible());
    EXPECT_EQ(history.Dropped(), 0);
}

TEST(ClassStatus, SaysTheClassAndWhatWaits) {
    const struct {
        ClassState state;
        std::u16string said;
    } cases[] = {
        {{false, "7b", 3, true}, u""},
        {{true, "7b", 0, false}, u"Class 7b"},
        {{true, "7b", 1, false}, u"Class 7b: 1 line waiting"},
        {{true, "7b", 12, false}, u"Class 7b: 12 lines waiting"},
        {{true, "7b", 12, true}, u"Class 7b: offline"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassStatusText(c.state), c.said) << ToUtf8(c.said);
}

// A joined class is shown in the status bar with its state, and the File menu offers to leave it
// in place of joining one; leaving takes both back. The server here cannot be reached.
TEST_F(MainFrameTest, TheStatusBarShowsTheClassAndTheFileMenuOffersToLeaveIt) {
    TempDir dir;
    const std::string file = dir.File("class.sqlite3");
    {
        StoreProblem problem;
        const auto queue = ClassQueue::Open(file, problem);
        ASSERT_TRUE(queue) << ProblemText(problem);
        ASSERT_TRUE(
            queue->Join({"host=" + dir.File("no-server"), "anna", "7b", dir.File("pass")}, 0));
    }
    QAction* join = frame->Action(ID_FILE_JOIN_CLASS);
    QAction* leave = frame->Action(ID_FILE_LEAVE_CLASS);
    QLabel* label = frame->statusBar()->findChild<QLabel*>(QStringLiteral("class-status"));
    ASSERT_NE(label, nullptr);
    // Without a class client nothing is offered.
    EXPECT_FALSE(join->isEnabled());
    EXPECT_FALSE(leave->isVisible());
    EXPECT_TRUE(label->isHidden());

    SerialWorker worker("test-class");
    ClassClient client(worker, file);
    frame->SetClassClient(&client);
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->text() == "Class 7b"; }, 20000));
    EXPECT_FALSE(label->isHidden());
    EXPECT_FALSE(join->isVisible());
    EXPECT_TRUE(leave->isVisible());

    FinishedLine line;
    line.layout = u"1";
    line.text = u"asdf";
    client.LineFinished(line);
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->text() == "Class 7b: offline"; }, 20000));

    leave->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->isHidden(); }, 20000));
    EXPECT_TRUE(join->isVisible() && join->isEnabled());
    EXPECT_FALSE(leave->isVisible());
    frame->SetClassClient(nullptr);
}

// A closed menu lets its window (and the window's pixels) go; opened again it is made anew and
// its items work as before, from the keyboard as from the mouse.
TEST_F(MainFrameTest, AClosedMenuLetsItsWindowGoAndOpensAgain) {
    CKeyvaneView& view = frame->View();
    QAction* lessons = frame->menuBar()->actions().at(1);
    QMenu* menu = lessons->menu();
    ASSERT_NE(menu, nullptr);
    const auto open = [&] {
        frame->menuBar()->setActiveAction(lessons);
        return QApplication::activePopupWidget() == menu &&
               QTest::qWaitForWindowExposed(menu->windowHandle());
    };
    ASSERT_TRUE(open());
    QTest::keyClick(menu, Qt::Key_Escape);
    RunLoop();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->windowHandle(), nullptr) << "the closed menu's window is kept";

    for (int lesson : {1, 3}) {
        ASSERT_TRUE(open()) << "lesson " << lesson;
        // The first Down comes to the first item.
        for (int i = 0; i <= lesson; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        RunLoop();
        EXPECT_EQ(view.Progress().LessonIndex(), lesson);
        EXPECT_EQ(menu->windowHandle(), nullptr);
    }
}

}  // namespace

// The first picture is scaled on a thread as soon as the view has its size (no paint scales
// it), for the place the view shows it at, and painted once it is there. The icon comes from the
// files beside the program.
TEST_F(MainFrameTest, AStartFindsThePictureScaledForTheFirstPaint) {
#if defined(__SANITIZE_ADDRESS__)
    // GCC 12's leak checker reads a garbage thread-storage entry at the exit of a process that
    // decoded a JPEG on Qt's pool, and crashes ("Tracer caught signal 11"); the same process
    // without the JPEG ends cleanly. The test runs in the normal and the release builds.
    GTEST_SKIP() << "the sanitizer build's leak checker cannot end this process";
#endif
    QImage blue(1600, 1200, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString(pictures.File("blue.jpg")), "JPG", 90));
    frame.reset();
    CMainFrame started(LtrbRect{0, 0, 1000, 700}, shell, std::string(OT_PROGRAM_DIR) + "/");
    started.SetIconImages(CMainFrame::ReadIconImages(std::string(OT_PROGRAM_DIR) + "/"));
    started.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));

    const QtPicture* picture = started.ShownPicture();
    ASSERT_NE(picture, nullptr);
    // The first frame may come without the picture, which then follows in a frame of its own;
    // a slow machine may take long for the scaling. The window may pass through a size of its
    // own making on the way to the frame's, so the copy is the one for the size it comes to.
    const QtViewWindow& view = started.ViewWindow();
    const auto middle = [&view] {
        const QImage painted = view.Shown();
        return painted.pixelColor(painted.width() / 2, 5);
    };
    const auto place = [&view] {
        return PicturePlace{ViewPainter::PictureRect(view.ClientSize(), 1600, 1200), view.size(),
                            view.devicePixelRatioF()};
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return picture->Scaled() && picture->Scaled()->place == place() &&
                   view.DirtyRegion().isEmpty() && middle().blue() > 200;
        },
        60000));
    EXPECT_EQ(picture->Width(), 1600);
    // Painted: the picture's middle is blue on the screen.
    EXPECT_GT(middle().blue(), 200);
    EXPECT_LT(middle().red(), 60);
    EXPECT_EQ(started.windowIcon().availableSizes().size(), 6);
}

// The icon files are read by the folder's bytes: a program folder whose name is not UTF-8 still
// gives the window its six icon sizes.
TEST(MainFrameIcon, IsReadFromAFolderWhoseNameIsNotUtf8) {
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / "jos\xe9";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(std::filesystem::path(OT_PROGRAM_DIR) / "icons", folder / "icons");
    EXPECT_EQ(CMainFrame::ReadIconImages(folder.string() + "/").size(), 6u);
}

namespace {

// Answers the next modal input dialog with `minutes`.
void AnswerGoal(int minutes) {
    QTimer::singleShot(0, [minutes] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setIntValue(minutes);
        dialog->accept();
    });
}

// The status bar's texts that are shown.
std::vector<QString> ShownStatusTexts(CMainFrame& frame) {
    std::vector<QString> texts;
    for (const QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        if (label->isVisible()) texts.push_back(label->text());
    return texts;
}

}  // namespace

TEST_F(MainFrameTest, TheDailyGoalIsOffUntilSetThenTheStatusBarShowsTodayAgainstIt) {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local = {};
    localtime_r(&t, &local);
    if (local.tm_hour == 0 && local.tm_min < 15) GTEST_SKIP() << "today is too young";

    // Off by default: only "Ready", and nothing stored for it.
    EXPECT_EQ(ShownStatusTexts(*frame), std::vector<QString>{QStringLiteral("Ready")});

    // Twelve minutes today, a key a second, in three lines of four minutes each.
    TempDir data;
    const std::string path = data.File("history.sqlite3");
    {
        auto store = OpenStore(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 3; ++i) {
            FinishedLine line;
            line.layout = u"1";
            line.title = u"Home Row";
            line.endedUtcMs = nowMs - std::int64_t(i) * 5 * 60000;
            line.keys.assign(241, TypedKey{u'a', u'a', 1000, true});
            line.text.assign(241, u'a');
            ASSERT_TRUE(store->Append(line, 7));
        }
    }
    frame->SetHistory({path, 7, {}});
    EXPECT_EQ(ShownStatusTexts(*frame), std::vector<QString>{QStringLiteral("Ready")});

    closer.stop();
    AnswerGoal(20);
    frame->Action(ID_VIEW_DAILY_GOAL)->trigger();
    EXPECT_EQ(
        ShownStatusTexts(*frame),
        (std::vector<QString>{QStringLiteral("Ready"), QStringLiteral("Today 12 of 20 min")}));

    // Set to 0 it is off again, and the choice is kept.
    AnswerGoal(0);
    frame->Action(ID_VIEW_DAILY_GOAL)->trigger();
    EXPECT_EQ(ShownStatusTexts(*frame), std::vector<QString>{QStringLiteral("Ready")});
    AnswerGoal(20);
    frame->Action(ID_VIEW_DAILY_GOAL)->trigger();
    frame->close();
    FrameSettings loaded;
    LoadFrameSettings(loaded, "/unused/");
    EXPECT_EQ(loaded.dailyGoalMinutes, 20);
}

TEST_F(MainFrameTest, NoDailyGoalIsStoredUntilOneIsSet) {
    frame->close();
    FrameSettings loaded;
    LoadFrameSettings(loaded, "/unused/");
    EXPECT_EQ(loaded.dailyGoalMinutes, std::nullopt);
}

namespace {

// Keys of `text` 150 ms apart, but a g after "in" at 600 ms.
std::vector<TypedKey> SlowIng(const std::u16string& text) {
    std::vector<TypedKey> keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool ing = i >= 2 && text.compare(i - 2, 3, u"ing") == 0;
        keys.push_back({text[i], text[i], i == 0 ? 1500 : ing ? 600 : 150, true});
    }
    return keys;
}

}  // namespace

TEST_F(MainFrameTest, WeakSpotsDrillTheHistorysWeakestOutsideTheCourse) {
    TempDir data;
    const std::string path = data.File("history.sqlite3");
    frame->SetHistory({path, 7, {}});
    RecordingLineHistory recorded;
    frame->SetLineHistory(&recorded);
    CKeyvaneView& view = frame->View();
    const int entry = view.State().LessonIndex();

    // F6 stays the accelerator table's, so the item does not show it.
    EXPECT_EQ(frame->Action(ID_IMPROVING_WEAK_SPOTS)->text(),
              QStringLiteral("Practise &Weak Spots"));

    // No history yet: said, and nothing drilled.
    std::u16string said;
    QTimer::singleShot(0, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = FromUtf8(box->text().toStdString());
            box->accept();
        }
    });
    closer.stop();
    frame->Action(ID_IMPROVING_WEAK_SPOTS)->trigger();
    EXPECT_EQ(said,
              u"The history of this keyboard is too short to find weak spots. Type a few more "
              u"lines first.");
    EXPECT_FALSE(view.TextRunning());
    closer.start();

    // Twelve lines with a slow "ing" on the layout in use.
    const std::int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    {
        auto store = OpenStore(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 12; ++i) {
            FinishedLine line;
            line.layout = view.State().LayoutPath();
            line.title = u"Home Row";
            line.mode = LineMode::Measured;
            line.text = u"sing a king a thing";
            line.keys = SlowIng(line.text);
            line.endedUtcMs = nowMs - (12 - i) * 60000;
            ASSERT_TRUE(store->Append(line, 7));
        }
    }
    frame->Action(ID_IMPROVING_WEAK_SPOTS)->trigger();
    ASSERT_TRUE(view.TextRunning());
    const std::u16string drill = view.Practice().ExerciseLine();
    EXPECT_EQ(drill.substr(0, 4), u"ing ") << ToUtf8(drill);
    EXPECT_NE(drill.find(u" ing"), std::u16string::npos);
    EXPECT_EQ(view.State().LessonIndex(), entry);
    RunLoop();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Orvanta Tavrin : Weak Spots");

    QTest::keyClicks(&frame->ViewWindow(), ToQString(drill));
    RunLoop();
    ASSERT_EQ(recorded.lines.size(), 1u);
    EXPECT_EQ(recorded.lines[0].mode, LineMode::WeakSpots);
    EXPECT_EQ(recorded.lines[0].title, u"Weak Spots");
    EXPECT_EQ(recorded.lines[0].entry, -1);
    EXPECT_EQ(view.Practice().Mode(), ModeResult);
    const std::string status = frame->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(status.substr(0, 5), "ing: ") << status;
    EXPECT_NE(status.find("ms now, 600 ms over the period"), std::string::npos) << status;
    // The result screen itself says it below its figures, and so does its accessible text.
    EXPECT_EQ(ToUtf8(view.State().ResultNote()), status);
    QAccessibleInterface* viewText = QAccessible::queryAccessibleInterface(&frame->ViewWindow());
    ASSERT_TRUE(viewText && viewText->textInterface());
    EXPECT_TRUE(viewText->textInterface()->text(0, -1).endsWith(
        QStringLiteral("Press any key...\n") + QString::fromStdString(status)));

    // The course's entry never moved; choosing it again leaves the drill.
    ASSERT_EQ(entry, 0);
    frame->Action(ID_LESSON_1)->trigger();
    EXPECT_FALSE(view.TextRunning());
    EXPECT_EQ(view.State().LessonIndex(), entry);
}
