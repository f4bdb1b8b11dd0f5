/*
 * Finds out, by connecting, whether one of the platforms Qt would try has a display behind it. The
 * constructor walks the list from Platforms and stops at the first that answers or that it has no
 * test for. Each failed attempt adds its reason, and the joined text is stored only when the whole
 * list has failed. A Wayland socket is closed again at once, while an X connection stays open
 * until Release or the destructor.
 */
#include "shell/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The connection of an X server that takes one, authorisation included; null when none does.
xcb_connection_t* ConnectToXServer(const std::string& display, std::string& why) {
    if (display.empty()) {
        why = "DISPLAY is not set";
        return nullptr;
    }
    // xcb_connect returns an object even when it fails, so the error code decides here and not a
    // null test; the failed object still has to go through xcb_disconnect to be freed.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) == 0) return connection;
    xcb_disconnect(connection);
    why = "no X server answers on " + display;
    return nullptr;
}

// A compositor's socket that takes a connection, found as the Wayland client library finds it.
bool CompositorAnswers(std::string& why) {
    // A socket handed down by the compositor itself.
    if (!Variable("WAYLAND_SOCKET").empty()) return true;
    std::string name = Variable("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    std::string path = name;
    // The default above keeps the name non-empty, as front() requires. With XDG_RUNTIME_DIR
    // "/run/user/1000", "wayland-0" becomes "/run/user/1000/wayland-0"; an absolute name is used
    // as it stands.
    if (name.front() != '/') {
        const std::string runtime = Variable("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            why = "XDG_RUNTIME_DIR is not set for the Wayland display " + name;
            return false;
        }
        path = runtime + "/" + name;
    }
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    bool answers = false;
    // Strictly less, because the copy takes the terminating null too; a longer path counts as not
    // answering.
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        answers = fd >= 0 &&
                  ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) ::close(fd);
    }
    if (!answers) why = "no Wayland compositor answers on " + path;
    return answers;
}

std::vector<std::string> Platforms() {
    const std::string asked = Variable("QT_QPA_PLATFORM");
    if (asked.empty()) return {"xcb", "wayland"};
    std::vector<std::string> platforms;
    std::size_t from = 0;
    while (from <= asked.size()) {
        // For "wayland;xcb" the first end is 7 and the second, with no semicolon left, is the size
        // 11; `from` then becomes 12 and ends the loop.
        const std::size_t end = std::min(asked.find(';', from), asked.size());
        std::string entry = asked.substr(from, end - from);
        // "name:options"
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty()) platforms.push_back(entry);
        from = end + 1;
    }
    return platforms;
}

}  // namespace

DisplayCheck::DisplayCheck() {
    std::string reasons;
    for (const std::string& platform : Platforms()) {
        std::string why;
        if (platform == "xcb") {
            m_connection = ConnectToXServer(Variable("DISPLAY"), why);
            if (m_connection) return;
        } else if (platform.rfind("wayland", 0) == 0) {
            if (CompositorAnswers(why)) return;
        } else {
            return;
        }
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    m_whyNot = "no display could be opened (" + reasons + ")";
}

DisplayCheck::~DisplayCheck() {
    Release();
}

void DisplayCheck::Release() {
    if (m_connection) xcb_disconnect(m_connection);
    // Cleared so that the destructor does nothing after an explicit Release.
    m_connection = nullptr;
}
