#include "platform/qt/BeepWorker.h"

#include <pthread.h>

#include <utility>

BeepWorker::BeepWorker(std::function<bool()> open, std::function<bool()> play,
                       std::function<void()> fallback)
    : m_open(std::move(open)), m_play(std::move(play)), m_fallback(std::move(fallback)) {}

BeepWorker::~BeepWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void BeepWorker::Beep() {
    {
        std::unique_lock lock(m_mutex);
        if (m_unusable) {
            lock.unlock();
            m_fallback();
            return;
        }
        m_pending = true;
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void BeepWorker::Run() {
    pthread_setname_np(pthread_self(), "beep");  // its name in ps and in the benchmarks
    bool usable = m_open();
    bool owed = false;  // a beep that did not play
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (!usable) {
            // From now on Beep falls back by itself; beeps asked for meanwhile fold into this.
            m_unusable = true;
            const bool pending = std::exchange(m_pending, false);
            lock.unlock();
            if (owed || pending) m_fallback();
            return;
        }
        m_wake.wait(lock, [this] { return m_pending || m_stop; });
        if (m_stop) return;
        m_pending = false;
        lock.unlock();
        if (!m_play()) {
            usable = false;
            owed = true;
        }
    }
}
