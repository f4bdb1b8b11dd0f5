// The background worker: one job at a time in the order posted, delayed jobs after those due,
// cancelled ones never, a call that returns once its job has run, and no thread until there is
// work.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/SerialWorker.h"

using namespace std::chrono_literals;

namespace {

// Jobs append to a text; each checks that no other job runs beside it.
struct Journal {
    std::mutex mutex;
    std::string text;
    std::atomic<int> running{0};
    SerialWorker::Job Job(const std::string& name) {
        return [this, name] {
            if (running.fetch_add(1) != 0) Add("!overlap ");
            std::this_thread::sleep_for(1ms);
            Add(name);
            running.fetch_sub(1);
        };
    }
    void Add(const std::string& s) {
        const std::lock_guard lock(mutex);
        text += s;
    }
    std::string Text() {
        const std::lock_guard lock(mutex);
        return text;
    }
};

std::size_t ThreadsOfThisProcess() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(SerialWorker, RunsJobsOneAtATimeInTheOrderPostedFromAnyThread) {
    Journal journal;
    SerialWorker worker("test-worker");
    worker.Post(journal.Job("a"));
    std::thread other([&] { worker.Call(journal.Job("b")); });
    other.join();
    worker.Post(journal.Job("c"));
    worker.Call(journal.Job("d"));
    EXPECT_EQ(journal.Text(), "abcd");
}

TEST(SerialWorker, DelayedJobsComeAfterThoseDueAndCancelledOnesNever) {
    Journal journal;
    std::promise<void> late;
    {
        SerialWorker worker("test-worker");
        const SerialWorker::Ticket never = worker.PostAfter(10ms, journal.Job("never"));
        worker.PostAfter(20ms, [&] {
            journal.Add("late");
            late.set_value();
        });
        worker.PostAfter(10ms, journal.Job("soon "));
        worker.Cancel(never);
        worker.Post(journal.Job("now "));
        late.get_future().wait();
        // Destruction runs what is due and drops what is not.
        worker.PostAfter(1h, journal.Job(" an hour later"));
        worker.Post(journal.Job(" last"));
    }
    EXPECT_EQ(journal.Text(), "now soon late last");
}

TEST(SerialWorker, ACallRunsOnTheWorkerAndGivesBackWhatItsJobThrew) {
    SerialWorker worker("test-worker");
    std::string name(16, '\0');
    worker.Call([&] { pthread_getname_np(pthread_self(), name.data(), name.size()); });
    EXPECT_EQ(name.c_str(), std::string("test-worker"));
    EXPECT_THROW(worker.Call([] { throw std::runtime_error("no"); }), std::runtime_error);
    bool ran = false;
    worker.Call([&] { ran = true; });
    EXPECT_TRUE(ran) << "the worker ended with the exception";
}

TEST(SerialWorker, HasNoThreadUntilTheFirstJob) {
    const std::size_t before = ThreadsOfThisProcess();
    SerialWorker worker("test-worker");
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    worker.Call([] {});
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
}

}  // namespace
