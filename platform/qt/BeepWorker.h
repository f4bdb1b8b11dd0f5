#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs the error beep on a thread of its own, so that the keystroke that asks for it never
// waits: neither for the sound server's connection (which can take seconds when the server is
// slow or missing) nor for finding and decoding the sound file. The thread starts with the first
// beep, so that a run without wrong keys neither has it nor loads what `open` loads. `open` runs
// once, first, on the worker; afterwards each wake-up plays one beep through `play`. When `open`
// fails, or once `play` has failed, this beep and every later one go to `fallback` and the
// worker ends: a machine without a working sound device fails every time, and each try costs
// time and writes the sound library's complaints to standard error. Beeps then call `fallback`
// on the caller's thread, so it must return at once. Beeps asked for while the worker is busy
// fold into one, so a burst of wrong keys does not queue up a burst of sounds.
class BeepWorker {
public:
    BeepWorker(std::function<bool()> open, std::function<bool()> play,
               std::function<void()> fallback);
    // Drops beeps not yet played and waits for the worker to end.
    ~BeepWorker();
    BeepWorker(const BeepWorker&) = delete;
    BeepWorker& operator=(const BeepWorker&) = delete;

    void Beep();

private:
    void Run();

    std::function<bool()> m_open;
    std::function<bool()> m_play;
    std::function<void()> m_fallback;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_pending = false;
    bool m_stop = false;
    bool m_unusable = false;  // the worker has ended for good; beeps fall back at once
    std::thread m_thread;
};
