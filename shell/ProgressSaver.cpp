#include "shell/ProgressSaver.h"

#include <utility>

#include "platform/Hive.h"

ProgressSaver::ProgressSaver(Hive* hive) {
    std::unique_ptr<Hive> own = hive ? hive->Reopen() : nullptr;
    if (own) m_thread = std::thread(&ProgressSaver::Work, this, std::move(own));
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

void ProgressSaver::Save(Values values) {
    if (!m_thread.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = std::move(values);
    }
    m_changed.notify_all();
}

void ProgressSaver::Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_busy && !m_waiting; });
}

void ProgressSaver::Work(std::unique_ptr<Hive> hive) {
    // The current user's hive belongs to the thread: this one writes through its own connection.
    SetCurrentUserHive(hive.get());
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [&] { return m_stop || m_waiting; });
        if (m_stop) break;
        Values values = std::move(*m_waiting);
        m_waiting.reset();
        m_busy = true;
        lock.unlock();
        hive->Transaction([&] {
            StoreFrameSettings(values.settings, values.outerRect);
            values.accounts.SaveAll();
            return ERROR_SUCCESS;
        });
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
    SetCurrentUserHive(nullptr);
}
