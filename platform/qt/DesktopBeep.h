#pragma once

#include <memory>

class BeepWorker;
struct ca_context;

// The desktop's "bell" event sound through libcanberra, or the windowing system's beep where no
// sound server answers. Connecting starts when the object is made; Beep() returns at once.
class DesktopBeep {
public:
    DesktopBeep();
    ~DesktopBeep();
    DesktopBeep(const DesktopBeep&) = delete;
    DesktopBeep& operator=(const DesktopBeep&) = delete;

    void Beep();

private:
    ca_context* m_context = nullptr;  // used on the worker's thread only
    std::unique_ptr<BeepWorker> m_worker;
};
