#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <future>
#include <utility>

// What `work` gives, run on a thread of its own while the windows keep painting; the user's
// input waits until it is done, so nothing can be asked of what the work is using meanwhile.
// For calls that may wait on a server.
template <class Work>
auto WhilePainting(Work work) {
    QEventLoop loop;
    auto running = std::async(std::launch::async, [&loop, work = std::move(work)]() mutable {
        // Told as the work ends, however it ends; queued, so a loop not yet running takes it.
        struct Done {
            QEventLoop* loop;
            ~Done() { QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection); }
        } done{&loop};
        return work();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    return running.get();
}
