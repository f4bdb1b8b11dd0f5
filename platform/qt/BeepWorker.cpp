#include "platform/qt/BeepWorker.h"

#include <utility>

BeepWorker::BeepWorker(std::function<bool()> open, std::function<bool()> play,
                       std::function<void()> fallback)
    : m_open(std::move(open)),
      m_play(std::move(play)),
      m_fallback(std::move(fallback)),
      m_thread([this] { Run(); }) {}

BeepWorker::~BeepWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BeepWorker::Beep() {
    {
        std::lock_guard lock(m_mutex);
        m_pending = true;
    }
    m_wake.notify_one();
}

void BeepWorker::Run() {
    bool usable = m_open();
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_pending || m_stop; });
            if (m_stop) return;
            m_pending = false;
        }
        if (usable && !m_play()) usable = false;
        if (!usable) m_fallback();
    }
}
