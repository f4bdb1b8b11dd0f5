#include "shell/Run.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <ctime>
#include <future>
#include <memory>
#include <vector>

#include "display/TextLine.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtSurface.h"
#include "platform/sqlite/SqliteHive.h"
#include "shell/FrameSettings.h"
#include "shell/HiveMessages.h"
#include "shell/MainFrame.h"
#include "shell/WindowRect.h"

namespace {

// Termination signals are turned into a normal close: the handler only writes to a pipe, and
// the event loop reads it and closes the frame, so settings and accounts are saved.
int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

bool WatchTerminationSignals() {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    return true;
}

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
    const std::string programFolder = ProgramFolder();
    // Qt's first font reads the whole font configuration, the slowest part of the start after
    // Qt's own; fontconfig can read it before Qt is there to ask.
    std::future<void> fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
    // The progress file opens (on a first start: is made) while Qt starts; neither needs the other.
    std::future<OpenedHive> opening = std::async(std::launch::async, [] {
        return SqliteHive::OpenOrSetAside(DefaultHivePath(), std::time(nullptr));
    });
    // The menus stay in the window, where their prompts reach the status bar. Asking the desktop
    // for a menu bar of its own would also connect to the session bus while the window is built,
    // and without a bus the library forks a launcher for one from this threaded process.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // Then Qt lists the fonts and opens the menus' and the lesson's, and the icon is read, on a
    // thread while the window is built: the window finds them ready when it first needs them.
    std::future<std::vector<QImage>> fontsAndIcon =
        std::async(std::launch::async, [&fontConfiguration, programFolder] {
            fontConfiguration.wait();
            QFontMetrics(QGuiApplication::font()).height();
            QFontMetrics(MakeQFont(LineFont())).height();
            return CMainFrame::ReadIconImages(programFolder);
        });
    // The frame decides the exit code itself when it closes.
    QApplication::setQuitOnLastWindowClosed(false);

    MessageHandler previousHandler = SetMessageHandler(ShowOwnerlessMessage);
    // Without a hive the program still runs, on defaults, and saves nothing: a hive that cannot
    // be opened is left as it is rather than written over. Only a file that is no database or a
    // damaged one is moved aside for a new hive, as on a first start.
    OpenedHive start = opening.get();
    if (const std::u16string text = HiveStartMessage(start); !text.empty()) ShowMessage(text);
    const std::unique_ptr<SqliteHive> hive = std::move(start.hive);
    Hive* previousHive = SetCurrentUserHive(hive.get());
    QtShell shell;

    const LtrbRect outer = ChooseWindowRect(ReadStoredWindowRect(), ScreenSize(), ScreenAreas());
    std::unique_ptr<CMainFrame> frame;
    try {
        frame = std::make_unique<CMainFrame>(outer, shell, programFolder);
    } catch (...) {
        SetMessageHandler(std::move(previousHandler));
        SetCurrentUserHive(previousHive);
        return 0;
    }
    CMainFrame* const f = frame.get();
    f->SetOnClosed([] { QCoreApplication::exit(1); });

    std::unique_ptr<QSocketNotifier> signalNotifier;
    if (WatchTerminationSignals()) {
        signalNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, f, [f] {
            char drain[16];
            while (::read(g_signalPipe[0], drain, sizeof drain) > 0) {
            }
            f->close();
        });
    }
    // The end of the desktop session closes the frame as the close box does.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, f,
                     [f](QSessionManager&) { f->close(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, f, [f] {
        if (!f->Closed()) f->close();
    });

    frame->SetIconImages(fontsAndIcon.get());
    shell.SetDialogParent(frame.get());
    frame->show();
    int code = QApplication::exec();
    if (frame->Closed()) code = 1;

    // The view's destructor saves the accounts into the hive, so the frame goes first.
    frame.reset();
    signalNotifier.reset();
    if (const std::u16string text = HiveExitMessage(hive.get()); !text.empty()) ShowMessage(text);
    SetMessageHandler(std::move(previousHandler));
    SetCurrentUserHive(previousHive);
    return code;
}
