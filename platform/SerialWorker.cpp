/*
 * Passes jobs from callers to one thread through two containers guarded by one mutex: a queue of
 * due jobs and a map of delayed ones. Run moves delayed jobs into the queue as their time comes,
 * and is the only place that takes jobs out to run them.
 */
#include "platform/SerialWorker.h"

#include <pthread.h>

#include <exception>
#include <future>

SerialWorker::SerialWorker(std::string threadName) : m_name(std::move(threadName)) {}

SerialWorker::~SerialWorker() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    // The lock is released by now, since Run needs it to finish. Without a first job there is no
    // thread to join.
    if (m_thread.joinable()) m_thread.join();
}

void SerialWorker::Start() {
    // Called with m_mutex held, so two first posts cannot both make a thread.
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
}

void SerialWorker::Post(Job job) {
    {
        const std::lock_guard lock(m_mutex);
        m_due.push_back(std::move(job));
        Start();
    }
    m_wake.notify_one();
}

SerialWorker::Ticket SerialWorker::PostAfter(std::chrono::milliseconds delay, Job job) {
    Ticket ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        ticket = ++m_lastTicket;
        m_later.emplace(std::pair(Clock::now() + delay, ticket), std::move(job));
        Start();
    }
    m_wake.notify_one();
    return ticket;
}

void SerialWorker::Cancel(Ticket ticket) {
    const std::lock_guard lock(m_mutex);
    for (auto it = m_later.begin(); it != m_later.end(); ++it) {
        if (it->first.second != ticket) continue;
        m_later.erase(it);
        return;
    }
}

void SerialWorker::Call(Job job) {
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    // The captures by reference need get() below to keep this frame alive until the job has ended.
    Post([&] {
        try {
            job();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    ended.get();
}

void SerialWorker::Run() {
    pthread_setname_np(pthread_self(), m_name.c_str());
    std::unique_lock lock(m_mutex);
    while (true) {
        // Delayed jobs whose time has come join the queue behind what is already due.
        const Clock::time_point now = Clock::now();
        while (!m_later.empty() && m_later.begin()->first.first <= now) {
            m_due.push_back(std::move(m_later.begin()->second));
            m_later.erase(m_later.begin());
        }
        if (!m_due.empty()) {
            Job job = std::move(m_due.front());
            m_due.pop_front();
            lock.unlock();
            // Run unlocked, so that a job may itself call Post, PostAfter or Cancel, which take
            // the lock.
            job();
            lock.lock();
            continue;
        }
        // Tested only once the queue is empty; tested earlier, it would drop due jobs.
        if (m_stop) return;
        if (m_later.empty())
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, m_later.begin()->first.first);
    }
}
