/*
 * Asks a running X server which keyboard it uses, and stamps the installed keyboard descriptions.
 * X11Keyboard connects, reads the rules-names property of the root window and hands its bytes,
 * with the group found by ActiveGroup, to KeyboardFromRulesNames. Connection, replies and xkb
 * objects are held by smart pointers, so each early return frees what was obtained so far.
 * XkbDataStamp needs no X server and works from the file system alone.
 */
#include "platform/xkb/XkbDesktop.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "platform/DesktopKeyboard.h"

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
struct FreeReply {
    void operator()(void* p) const { std::free(p); }  // NOLINT(*-no-malloc): xcb's replies
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The active group; the first where the server has no XKB extension to ask.
int ActiveGroup(xcb_connection_t* c) {
    // The extension must be set up on this connection before the device, keymap and state calls
    // below can use it.
    if (xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                    nullptr) == 0)
        return 0;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(c);
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES), xkb_context_unref);
    if (device < 0 || !context) return 0;
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_x11_keymap_new_from_device(context.get(), c, device, XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref);
    if (!keymap) return 0;
    const std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(
        xkb_x11_state_new_from_device(keymap.get(), c, device), xkb_state_unref);
    return state ? static_cast<int>(
                       xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE))
                 : 0;
}

}  // namespace

std::optional<KeyboardName> X11Keyboard(const std::string& display, std::string& error) {
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, and that too must be disconnected, so it
    // is owned before the error check.
    const std::unique_ptr<xcb_connection_t, Disconnect> c(
        xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber));
    if (xcb_connection_has_error(c.get()) != 0) {
        error = "no X server to ask";
        return std::nullopt;
    }
    constexpr std::string_view kName = "_XKB_RULES_NAMES";
    // The 1 asks for an existing atom only: a server where nobody set the property answers
    // XCB_ATOM_NONE, and no atom is created.
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        c.get(), xcb_intern_atom(c.get(), 1, kName.size(), kName.data()), nullptr));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
    if (!atom || atom->atom == XCB_ATOM_NONE || screen == nullptr) {
        error = "the X server names no keyboard";
        return std::nullopt;
    }
    // The property is five short names: a few kilobytes hold any of them.
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        c.get(), xcb_get_property(c.get(), 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024),
        nullptr));
    // A missing property comes back as a reply with format 0, so the format is checked as well as
    // the pointer.
    if (!property || property->format != 8) {
        error = "the X server names no keyboard";
        return std::nullopt;
    }
    // This view points into `property`, which must live until the names are parsed.
    const std::string_view bytes(static_cast<const char*>(xcb_get_property_value(property.get())),
                                 xcb_get_property_value_length(property.get()));
    auto name = KeyboardFromRulesNames(bytes, ActiveGroup(c.get()));
    if (!name) error = "the X server names no keyboard";
    return name;
}

std::string XkbDataStamp() {
    // Where libxkbcommon looks for them, unless told otherwise as it is told.
    const char* root = std::getenv("XKB_CONFIG_ROOT");
    const std::filesystem::path rules =
        std::filesystem::path(root != nullptr && *root != 0 ? root : XKB_DATA_ROOT) / "rules" /
        "evdev.xml";
    // With an error code a missing file yields an empty stamp instead of an exception.
    std::error_code ec;
    const auto size = std::filesystem::file_size(rules, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(rules, ec);
    if (ec) return {};
    // The stamp is for comparing with an earlier one: the clock's epoch is the library's own, so
    // the number is no calendar time.
    return std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}
