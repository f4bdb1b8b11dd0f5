#pragma once

#include <string>

// Without a display the application would abort as it starts, with the log left open and the
// progress file already made; so the start asks first. Empty when the platform Qt will use can
// be reached; else why not, in words for standard error. QT_QPA_PLATFORM names the platforms Qt
// tries in turn: xcb needs an X server answering on $DISPLAY, a Wayland platform a compositor on
// $WAYLAND_DISPLAY, and any other platform (offscreen, vnc...) is left to Qt. Unset, either an X
// server or a compositor will do.
std::string WhyNoDisplay();
