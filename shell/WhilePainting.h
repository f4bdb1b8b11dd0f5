#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <future>
#include <utility>

// What `work` gives, run on a thread of its own while the windows keep painting; the user's
// input waits until it is done, so nothing can be asked of what the work is using meanwhile.
// For calls that may wait on a server.
template <class Work>
auto WhilePainting(Work work) {
    auto running = std::async(std::launch::async, std::move(work));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (running.wait_for(std::chrono::seconds(0)) == std::future_status::ready) loop.quit();
    });
    poll.start(20);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    return running.get();
}
