/*
 * Holds the helpers that live around the event loop: two guards that swap a process-wide setting
 * and put it back, background fetches of slow resources, and a bridge from signals to the frame.
 * Guards of one kind must end in the reverse order of their making, or an outdated setting comes
 * back.
 */
#include "shell/StartUp.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <csignal>

#include "display/TextLine.h"
#include "platform/Hive.h"
#include "platform/qt/QtSurface.h"
#include "shell/MainFrame.h"

CurrentUserHiveGuard::CurrentUserHiveGuard(Hive* hive) : m_previous(SetCurrentUserHive(hive)) {}

CurrentUserHiveGuard::~CurrentUserHiveGuard() {
    SetCurrentUserHive(m_previous);
}

MessageHandlerGuard::MessageHandlerGuard(MessageHandler handler)
    : m_previous(SetMessageHandler(std::move(handler))) {}

MessageHandlerGuard::~MessageHandlerGuard() {
    SetMessageHandler(std::move(m_previous));
}

StartUpPrefetch::StartUpPrefetch()
    : m_fontConfiguration(std::async(std::launch::async, [] { FcInit(); })) {}

void StartUpPrefetch::FetchFontsAndIcon(const std::string& programFolder) {
    // The folder is copied into the task, which may outlast the caller's string. The two heights
    // are thrown away: asking for them is what makes Qt load the fonts.
    m_fontsAndIcon = std::async(std::launch::async, [this, programFolder] {
        m_fontConfiguration.wait();
        QFontMetrics(QGuiApplication::font()).height();
        QFontMetrics(MakeQFont(LineFont())).height();
        return CMainFrame::ReadIconImages(programFolder);
    });
}

void StartUpPrefetch::ConnectSessionBus() {
    m_sessionBus = std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
}

std::vector<QImage> StartUpPrefetch::TakeIconImages() {
    // Taking the images empties the future, so a second call, like one without a fetch, gives an
    // empty list.
    return m_fontsAndIcon.valid() ? m_fontsAndIcon.get() : std::vector<QImage>();
}

std::atomic<int> TerminationSignals::s_writeEnd{-1};

void TerminationSignals::OnSignal(int) {
    const char byte = 1;
    // Only an atomic load and write() run here, as a signal handler allows. A full pipe makes the
    // write fail instead of blocking.
    [[maybe_unused]] const auto written = ::write(s_writeEnd.load(), &byte, 1);
}

TerminationSignals::TerminationSignals(CMainFrame& frame) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // Stored before the handlers are installed, so that OnSignal finds a real descriptor.
    s_writeEnd = pipe[1];
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);

    const int readEnd = pipe[0];
    m_notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &frame, [&frame, readEnd] {
        char drain[16];
        // Emptied first, or the notifier would fire again; the non-blocking read ends the loop.
        // Signals that came together end in one close.
        while (::read(readEnd, drain, sizeof drain) > 0) {
        }
        frame.close();
    });
}

TerminationSignals::~TerminationSignals() = default;
