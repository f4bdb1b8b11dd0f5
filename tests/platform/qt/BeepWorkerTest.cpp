#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/qt/BeepWorker.h"

namespace {

using namespace std::chrono_literals;

// What the worker did, observed from the test's thread.
class Outcome {
public:
    void Played() { Note(m_played); }
    void FellBack() { Note(m_fellBack); }
    // Waits (generously) until `n` beeps have sounded one way or the other.
    bool WaitFor(int n) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_played + m_fellBack >= n; });
    }
    // Waits until the `n`th beep has been played (when playing works) or has fallen back.
    bool WaitForFallBacksOrPlays(int n, bool playing) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s,
                                  [&] { return (playing ? m_played : m_fellBack) >= n; });
    }
    int played() {
        std::lock_guard lock(m_mutex);
        return m_played;
    }
    int fellBack() {
        std::lock_guard lock(m_mutex);
        return m_fellBack;
    }

private:
    void Note(int& counter) {
        {
            std::lock_guard lock(m_mutex);
            ++counter;
        }
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_played = 0;
    int m_fellBack = 0;
};

}  // namespace

TEST(BeepWorker, SoundsThroughTheServerOrFallsBack) {
    const struct {
        const char* name;
        bool opens;
        bool plays;
        int played, fellBack;
    } cases[] = {
        {"server answers", true, true, 3, 0},
        {"no server", false, true, 0, 3},
        // No sound device: one try, then the fallback for good.
        {"server cannot play the sound", true, false, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        {
            BeepWorker worker([&] { return c.opens; },
                              [&] {
                                  outcome.Played();
                                  return c.plays;
                              },
                              [&] { outcome.FellBack(); });
            // One beep at a time: beeps asked for while one sounds fold into it.
            for (int beep = 1; beep <= 3; ++beep) {
                worker.Beep();
                ASSERT_TRUE(outcome.WaitForFallBacksOrPlays(beep, c.plays && c.opens));
            }
        }
        EXPECT_EQ(outcome.played(), c.played);
        EXPECT_EQ(outcome.fellBack(), c.fellBack);
    }
}

// The keystroke asks for the beep while the server is still being reached: the request returns
// at once (else the connection below would never be let through and would time out) and the
// beep sounds once the connection stands.
TEST(BeepWorker, BeepDoesNotWaitForTheConnection) {
    Outcome outcome;
    std::promise<void> connect;
    std::future<void> connected = connect.get_future();
    bool connectTimedOut = false;
    BeepWorker worker(
        [&] {
            connectTimedOut = connected.wait_for(10s) == std::future_status::timeout;
            return true;
        },
        [&] {
            outcome.Played();
            return true;
        },
        [&] { outcome.FellBack(); });
    worker.Beep();
    connect.set_value();
    ASSERT_TRUE(outcome.WaitFor(1));
    EXPECT_FALSE(connectTimedOut);
    EXPECT_EQ(outcome.played(), 1);
}

// A run without a wrong key never starts the worker, so nothing of the sound library is loaded.
TEST(BeepWorker, ConnectsOnlyAtTheFirstBeep) {
    for (const bool beeps : {false, true}) {
        SCOPED_TRACE(beeps ? "one beep" : "no beep");
        std::atomic<int> opened = 0;
        Outcome outcome;
        {
            BeepWorker worker(
                [&] {
                    ++opened;
                    return true;
                },
                [&] {
                    outcome.Played();
                    return true;
                },
                [&] { outcome.FellBack(); });
            if (beeps) {
                worker.Beep();
                ASSERT_TRUE(outcome.WaitFor(1));
            }
        }
        EXPECT_EQ(opened, beeps ? 1 : 0);
    }
}

// Once the beep cannot sound, the worker has nothing left to do and ends: the later beeps fall
// back on the thread that asks for them.
TEST(BeepWorker, EndsOnceItCannotSound) {
    const struct {
        const char* name;
        bool opens;
    } cases[] = {{"no server", false}, {"server cannot play the sound", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        std::mutex mutex;
        std::vector<std::thread::id> fellBackOn;
        BeepWorker worker([&] { return c.opens; }, [] { return false; },
                          [&] {
                              {
                                  std::lock_guard lock(mutex);
                                  fellBackOn.push_back(std::this_thread::get_id());
                              }
                              outcome.FellBack();
                          });
        for (int beep = 1; beep <= 3; ++beep) {
            worker.Beep();
            ASSERT_TRUE(outcome.WaitForFallBacksOrPlays(beep, false));
        }
        std::lock_guard lock(mutex);
        ASSERT_EQ(fellBackOn.size(), 3u);
        EXPECT_NE(fellBackOn[0], std::this_thread::get_id());
        EXPECT_EQ(fellBackOn[1], std::this_thread::get_id());
        EXPECT_EQ(fellBackOn[2], std::this_thread::get_id());
    }
}
