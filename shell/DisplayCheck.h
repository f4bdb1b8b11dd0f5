#pragma once

#include <string>

struct xcb_connection_t;

// Without a display the application would abort as it starts, with the log left open and the
// progress file already made; so the start asks first. QT_QPA_PLATFORM names the platforms Qt
// tries in turn: xcb needs an X server answering on $DISPLAY, a Wayland platform a compositor on
// $WAYLAND_DISPLAY, and any other platform (offscreen, vnc...) is left to Qt. Unset, either an X
// server or a compositor will do.
//
// The X connection that answered is held until Release: an X server that resets when its last
// client leaves (a bare Xvfb) would otherwise be resetting just as Qt connects.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when a display can be opened; else why not, in words for standard error.
    const std::string& WhyNot() const { return m_whyNot; }
    // Once Qt holds a connection of its own.
    void Release();

private:
    xcb_connection_t* m_connection = nullptr;
    std::string m_whyNot;
};
