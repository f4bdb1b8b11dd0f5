#pragma once

#include <memory>

class BeepWorker;

// The desktop's "bell" event sound through libcanberra, or the windowing system's beep where no
// sound server answers. The sound library is loaded, and the server reached, on the worker at
// the first beep: a run without a wrong key never loads it. Beep() returns at once.
class DesktopBeep {
public:
    DesktopBeep();
    ~DesktopBeep();
    DesktopBeep(const DesktopBeep&) = delete;
    DesktopBeep& operator=(const DesktopBeep&) = delete;

    void Beep();

private:
    struct Sound;  // used on the worker's thread only
    std::unique_ptr<Sound> m_sound;
    std::unique_ptr<BeepWorker> m_worker;
};
