#include "shell/Run.h"

#include <malloc.h>
#include <sqlite3.h>

#include <QApplication>
#include <QScreen>
#include <QSessionManager>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/KeyvaneView.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/SerialWorker.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtShell.h"
#include "platform/sqlite/HistoryRecorder.h"
#include "platform/sqlite/SqliteHive.h"
#include "shell/ClassStatus.h"
#include "shell/DisplayCheck.h"
#include "shell/HiveMessages.h"
#include "shell/InterfaceTranslation.h"
#include "shell/MainFrame.h"
#include "shell/StartUp.h"
#include "shell/WindowRect.h"

namespace {

Size ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

// What each screen leaves to windows beside panels and docks, the primary first.
std::vector<LtrbRect> ScreenAreas() {
    std::vector<LtrbRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        const LtrbRect area{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        areas.insert(screen == primary ? areas.begin() : areas.end(), area);
    }
    return areas;
}

}  // namespace

int Run(int argc, char** argv) {
    // Before anything is made: without a display there is nothing to do.
    DisplayCheck display;
    if (!display.WhyNot().empty()) {
        std::fprintf(stderr, "orvanta-tavrin: %s\n", display.WhyNot().c_str());
        return 0;
    }
    const std::string programFolder = ProgramFolder();
    // Every thread that allocates would otherwise get a heap arena of its own, which keeps its
    // pages after the thread has ended; ours allocate little and seldom at the same time.
    mallopt(M_ARENA_MAX, 2);
    // A picture's pixels are blocks of megabytes, decoded and scaled on threads and let go there.
    // Left to itself, malloc raises its threshold for a block of its own mapping to the size of
    // the first such block freed, and later ones stay in the heap once freed; fixed, every block
    // of pixels goes back to the system when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // SQLite would give each connection a page cache of 20 pages at once, whose pages it writes
    // before any is used; our files are small, so each connection takes only the pages it reads.
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    // Qt scales and converts large images on its global pool, one thread per core; after the
    // first picture the threads would sit idle for half a minute, each with its stack and its
    // own heap arena. Let each end as soon as there is no more work for it.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    // Declared first, so that it ends after every thread and object that uses it.
    std::optional<QApplication> app;
    StartUpPrefetch prefetch;
    // The progress file opens (on a first start: is made) while Qt starts; neither needs the other.
    std::future<OpenedHive> opening = std::async(std::launch::async, [] {
        return SqliteHive::OpenOrSetAside(DefaultHivePath(), std::time(nullptr));
    });
    // Saving the progress while running and writing the history, one job after another beside the
    // window; it ends after every user of it.
    SerialWorker background("background");
    // The typing history opens (and is written) on the worker; this run's lines are one session,
    // named by the time it started. Without a history the trainer runs as before.
    HistoryRecorder history(background, DefaultHistoryPath(), SteadyClock().UtcMs(),
                            std::time(nullptr));
    // The menus stay in the window, where their prompts reach the status bar. Asking the desktop
    // for a menu bar of its own would also connect to the session bus while the window is built,
    // and without a bus the library forks a launcher for one from this threaded process.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    app.emplace(argc, argv);
    display.Release();  // Qt holds a connection of its own now
    prefetch.ConnectSessionBus();
    const InterfaceTranslation translation;
    prefetch.FetchFontsAndIcon(programFolder);
    // The frame decides the exit code itself when it closes.
    QApplication::setQuitOnLastWindowClosed(false);

    const MessageHandlerGuard messages(ShowOwnerlessMessage);
    // Without a hive the program still runs, on defaults, and saves nothing: a hive that cannot
    // be opened is left as it is rather than written over. Only a file that is no database or a
    // damaged one is moved aside for a new hive, as on a first start.
    OpenedHive start = opening.get();
    if (const std::u16string text = HiveStartMessage(start); !text.empty()) ShowMessage(text);
    const std::unique_ptr<SqliteHive> hive = std::move(start.hive);
    const CurrentUserHiveGuard currentUser(hive.get());
    QtShell shell;

    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const LtrbRect outer =
        ChooseWindowRect(ReadStoredWindowRect(), ScreenSize(), ScreenAreas(),
                         wayland ? DefaultFrame::UsableArea : DefaultFrame::ScreenLessThirty);
    std::unique_ptr<CMainFrame> frame;
    try {
        frame = std::make_unique<CMainFrame>(outer, shell, programFolder, &background);
    } catch (...) {
        return 0;
    }
    CMainFrame* const f = frame.get();
    f->SetOnClosed([] { QCoreApplication::exit(1); });
    // A trainer that never joined a class opens nothing for it.
    ClassClient classes(background, DefaultClassQueuePath(), history.FilePath());
    HistoryAndClass lines(history, classes);
    f->SetLineHistory(&lines);
    f->SetClassClient(&classes);
    f->SayHistoryTrouble(history);
    f->SetHistory({history.FilePath(), history.Session(), [&history] { history.Flush(); }});
    const TerminationSignals termination(*f);
    // The end of the desktop session closes the frame as the close box does.
    QObject::connect(&*app, &QGuiApplication::commitDataRequest, f,
                     [f](QSessionManager&) { f->close(); });
    QObject::connect(&*app, &QCoreApplication::aboutToQuit, f, [f] {
        if (!f->Closed()) f->close();
    });

    frame->SetIconImages(prefetch.TakeIconImages());
    shell.SetDialogParent(f);
    frame->show();
    // A history file that had to be set aside, or one of a newer version, is said once the
    // window is up; one that cannot be written at all is not, and nothing is kept.
    QTimer::singleShot(0, f, [&history] {
        const HistoryRecorder::Opening opening = history.WaitOpened();
        if (!opening.keptAs.empty() || opening.status == HistoryStore::Status::Newer)
            ShowMessage(HistoryStartMessage(opening));
    });
    int code = QApplication::exec();
    if (frame->Closed()) code = 1;

    // The view's destructor saves the accounts into the hive, so the frame goes first.
    frame.reset();
    if (const std::u16string text = HiveExitMessage(start, hive.get()); !text.empty())
        ShowMessage(text);
    return code;
}
