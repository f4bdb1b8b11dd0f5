#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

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

private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
    struct xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    int m_width = 0, m_height = 0;
};
