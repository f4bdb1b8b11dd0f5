#include "platform/sqlite/HistoryRecorder.h"

#include <pthread.h>

#include <utility>

HistoryRecorder::HistoryRecorder(std::string path, std::int64_t session, std::time_t now)
    : m_path(std::move(path)), m_session(session), m_thread([this, now] { Work(now); }) {}

HistoryRecorder::~HistoryRecorder() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HistoryRecorder::LineFinished(FinishedLine line) {
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(line));
    }
    m_changed.notify_all();
}

HistoryRecorder::Opening HistoryRecorder::WaitOpened() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened; });
    return m_opening;
}

void HistoryRecorder::Flush() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened && m_queue.empty() && m_writing == 0; });
}

int HistoryRecorder::Dropped() {
    const std::lock_guard lock(m_mutex);
    return m_dropped;
}

void HistoryRecorder::Work(std::time_t now) {
    pthread_setname_np(pthread_self(), "history-writer");  // its name in ps and the benchmarks
    // Opened at once, so that a damaged file is set aside and said while the window comes up.
    HistoryStore::Start start = HistoryStore::OpenOrSetAside(m_path, now);
    std::unique_ptr<HistoryStore> store = std::move(start.store);
    const bool writable = store != nullptr;
    bool idle = false;
    {
        const std::lock_guard lock(m_mutex);
        idle = m_queue.empty() && !m_stopping;
    }
    // Until the first line is typed through, which may be never, the connection's memory (its
    // schema, statements and shared-memory index) is let go; that line opens it again.
    if (idle) store.reset();
    {
        const std::lock_guard lock(m_mutex);
        m_opening = Opening{writable,     start.status,  start.message,
                            start.keptAs, start.problem, start.fresh};
        m_opened = true;
    }
    m_changed.notify_all();

    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;
        FinishedLine line = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_writing;
        lock.unlock();
        if (writable && !store) {
            HistoryStore::Status status;
            std::string message;
            store = HistoryStore::Open(m_path, status, message);
        }
        const bool written = store && store->Append(line, m_session);
        lock.lock();
        --m_writing;
        if (!written) ++m_dropped;
        m_changed.notify_all();
    }
}
