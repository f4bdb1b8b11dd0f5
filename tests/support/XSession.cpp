/*
 * Runs a virtual X server for the life of one object and talks to it over a single xcb connection.
 * The constructor starts the server, reads the display number it reports, and only then connects.
 * The connection is stored once it has proved good, so each query tests it first and gives an
 * empty result after a failed start. The queries wait for their replies and free them before
 * returning.
 */
#include "tests/support/XSession.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

using namespace std::chrono_literals;

XSession::XSession() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // -displayfd needs the write end to survive the spawn; the read end stays with us.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-br", "-noreset"},
        std::vector<std::string>{"PATH=" + EnvironmentValue("PATH")});
    ::close(fds[1]);
    // Xvfb writes its number and a newline once it accepts connections, so this read also waits
    // for readiness. With our write end closed above, a server that dies ends the read instead of
    // blocking it. The reply "99" makes the display ":99".
    std::string number;
    char ch = 0;
    while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(fds[0]);
    if (number.empty()) return;
    m_display = ":" + number;
    xcb_connection_t* connection = xcb_connect(m_display.c_str(), nullptr);
    // xcb_connect returns an object even on failure, and that object still has to be released with
    // xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    m_connection = connection;
    m_root = screen->root;
    m_width = screen->width_in_pixels;
    m_height = screen->height_in_pixels;
}

XSession::~XSession() {
    if (m_connection) xcb_disconnect(m_connection);
    if (m_server) {
        m_server->Signal(SIGTERM);
        if (!m_server->Wait(5s)) m_server->Signal(SIGKILL), m_server->Wait(5s);
    }
}

QImage XSession::Screenshot() const {
    if (!m_connection) return {};
    const auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                      std::uint16_t(m_width), std::uint16_t(m_height), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    if (!reply) return {};
    // Depth 24 comes as 32 bits a pixel, blue green red pad: the layout of RGB32.
    const int length = xcb_get_image_data_length(reply);
    QImage image;
    // A short reply leaves the image null. The QImage only wraps the reply's buffer, so the deep
    // copy must be made before the free below.
    if (length >= m_width * m_height * 4) {
        image =
            QImage(xcb_get_image_data(reply), m_width, m_height, m_width * 4, QImage::Format_RGB32)
                .copy();
    }
    std::free(reply);
    return image;
}

bool XSession::WindowManagerRunning() const {
    if (!m_connection) return false;
    // Asked, not tried: taking the redirect for a moment could make a starting manager give up.
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr);
    if (!reply) return false;
    const bool managed = reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    std::free(reply);
    return managed;
}

std::vector<std::uint32_t> XSession::WindowProperty(std::uint32_t window,
                                                    const std::string& name) const {
    if (!m_connection) return {};
    // The 1 asks for an existing atom only, so looking up an unknown name gives XCB_ATOM_NONE and
    // creates nothing on the server.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, std::uint16_t(name.size()), name.c_str()),
        nullptr);
    if (!atom) return {};
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    if (property == XCB_ATOM_NONE) return {};
    // The length is in 32-bit units: far more than any window property holds.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 24),
        nullptr);
    if (!reply) return {};
    std::vector<std::uint32_t> values;
    if (reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes: 12 bytes make 3 values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

QImage XSession::SettledScreenshot() const {
    QImage last = Screenshot();
    // Gives up after 100 pauses, some 6 seconds, and returns the latest picture even if the screen
    // still changes.
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(60ms);
        QImage next = Screenshot();
        if (next == last) break;
        last = std::move(next);
    }
    return last;
}
