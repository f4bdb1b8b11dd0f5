#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChildProcess;

// One Xvfb of 1280 x 1024 with a black root window, on a display number it chooses itself, so
// that sessions can run side by side.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Ok() const { return m_connection != nullptr; }
    const std::string& Display() const { return m_display; }
    // The whole screen as it is now.
    QImage Screenshot() const;
    // A screenshot once two in a row are the same (a paint may still be going on).
    QImage SettledScreenshot() const;
    // Whether some client manages the windows (redirects the root's map requests).
    bool WindowManagerRunning() const;
    // A window's property of 32-bit values, all of it (xprop cuts long ones short); empty when
    // the window has none of that name.
    std::vector<std::uint32_t> WindowProperty(std::uint32_t window, const std::string& name) const;

private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
    struct xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    int m_width = 0, m_height = 0;
};
