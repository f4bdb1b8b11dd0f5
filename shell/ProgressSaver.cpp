#include "shell/ProgressSaver.h"

#include <pthread.h>

#include <utility>

#include "platform/Hive.h"

ProgressSaver::ProgressSaver(Hive* hive) {
    // The connection is opened, and the file checked, on the thread: the frame is made meanwhile.
    if (hive) m_thread = std::thread(&ProgressSaver::Work, this, hive);
}

ProgressSaver::~ProgressSaver() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void ProgressSaver::Save(CAccountList accounts) {
    if (!m_thread.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop) return;
        m_waiting = std::move(accounts);
    }
    m_changed.notify_all();
}

void ProgressSaver::Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_busy && !m_waiting; });
}

void ProgressSaver::Work(Hive* shared) {
    pthread_setname_np(pthread_self(), "progress-saver");  // its name in ps and the benchmarks
    const std::unique_ptr<Hive> hive = shared->Reopen();
    // The current user's hive belongs to the thread: this one writes through its own connection.
    if (hive) SetCurrentUserHive(hive.get());
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!hive) {
        // Nothing can be saved: what waits is dropped, and so is all that comes.
        m_stop = true;
        m_waiting.reset();
        m_changed.notify_all();
        return;
    }
    while (true) {
        m_changed.wait(lock, [&] { return m_stop || m_waiting; });
        if (m_stop) break;
        CAccountList accounts = std::move(*m_waiting);
        m_waiting.reset();
        m_busy = true;
        lock.unlock();
        hive->Transaction([&] {
            accounts.SaveAll();
            return ERROR_SUCCESS;
        });
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
    SetCurrentUserHive(nullptr);
}
