#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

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
