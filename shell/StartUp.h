#pragma once

#include <QImage>
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"

class CMainFrame;
class Hive;
class QSocketNotifier;

// The current user's hive for as long as the guard lives; the one before comes back after it.
class CurrentUserHiveGuard {
public:
    explicit CurrentUserHiveGuard(Hive* hive);
    ~CurrentUserHiveGuard();
    CurrentUserHiveGuard(const CurrentUserHiveGuard&) = delete;
    CurrentUserHiveGuard& operator=(const CurrentUserHiveGuard&) = delete;

private:
    Hive* m_previous;
};

// Ownerless messages go to `handler` for as long as the guard lives.
class MessageHandlerGuard {
public:
    explicit MessageHandlerGuard(MessageHandler handler);
    ~MessageHandlerGuard();
    MessageHandlerGuard(const MessageHandlerGuard&) = delete;
    MessageHandlerGuard& operator=(const MessageHandlerGuard&) = delete;

private:
    MessageHandler m_previous;
};

// What the first frame will ask for and is slow to get, fetched on threads of their own so that
// it is ready when the frame wants it: the font configuration from the start (Qt's first font
// reads all of it, the slowest part of the start after Qt's own), then, once the application
// exists, Qt's font list with the menus' and the lesson's fonts, the window icon's images, and
// the connection to the session bus (the first widget's accessibility update waits for it; with
// no bus, the D-Bus library first tries to launch one). Waits for its threads when it goes, so
// it must go before the application.
class StartUpPrefetch {
public:
    StartUpPrefetch();
    StartUpPrefetch(const StartUpPrefetch&) = delete;
    StartUpPrefetch& operator=(const StartUpPrefetch&) = delete;

    // Once the application exists.
    void FetchFontsAndIcon(const std::string& programFolder);
    void ConnectSessionBus();
    // The icon's images; waits for them.
    std::vector<QImage> TakeIconImages();

private:
    // The second waits for the first, and ends (is waited for) before it.
    std::future<void> m_fontConfiguration;
    std::future<std::vector<QImage>> m_fontsAndIcon;
    std::future<void> m_sessionBus;
};

// SIGTERM, SIGINT and SIGHUP close the frame as its close box does, so that settings and
// accounts are saved: the handler only writes to a pipe, which the event loop reads. Once the
// object has gone, a signal is still taken but only fills the pipe, so that it cannot cut the
// exit save short; the pipe stays open to the end of the process for that.
class TerminationSignals {
public:
    // Closes `frame` on a signal from now on; does nothing when the pipe could not be made.
    explicit TerminationSignals(CMainFrame& frame);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    static void OnSignal(int);
    // A handler can reach only static storage.
    static std::atomic<int> s_writeEnd;

    std::unique_ptr<QSocketNotifier> m_notifier;
};
