#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// One thread that runs the program's background jobs one at a time, in the order they were
// posted: work that must not hold up a keystroke (saving the progress, writing the typing history)
// and that gains nothing from running beside itself. A job may also be posted to run after a
// delay, for a retry, and such a job can be cancelled. The thread starts with the first job and,
// with nothing due, sleeps without a timeout. Each user keeps its own state; the worker knows
// nothing of what its jobs do. A job must not wait for the worker it runs on (Call from a job
// would never return). Destruction runs every job already due, drops the delayed ones and ends
// the thread, so each user ends its own work (Call) while the worker lasts.
class SerialWorker {
public:
    using Job = std::function<void()>;
    using Ticket = std::uint64_t;  // names a delayed job; never 0

    // `threadName` is the thread's name in ps and the benchmarks (15 characters at most).
    explicit SerialWorker(std::string threadName);
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Post(Job job);
    // Runs `job` once `delay` has passed, after the jobs due by then.
    Ticket PostAfter(std::chrono::milliseconds delay, Job job);
    // A delayed job that has not begun never runs. From a job of this worker the answer is
    // exact; elsewhere the job may have begun already, and ends as it would have.
    void Cancel(Ticket ticket);
    // Runs `job` on the worker after every job posted before it, and returns once it has run;
    // what it throws is thrown here.
    void Call(Job job);

private:
    using Clock = std::chrono::steady_clock;
    void Start();
    void Run();

    const std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_due;
    // Delayed jobs by when they are due, then by ticket, so that two with one time keep their
    // order.
    std::map<std::pair<Clock::time_point, Ticket>, Job> m_later;
    Ticket m_lastTicket = 0;
    bool m_stop = false;
    std::thread m_thread;
};
