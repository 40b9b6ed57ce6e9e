// The windows on the X server: other programs' windows that belong to ours, and activation
// requests to the window manager.
#include "platform/ui/internal/x11_windows.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace korva::platform::ui::x11 {

namespace {

xcb_connection_t* connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Atoms are asked of the server once.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    static std::map<std::string, xcb_atom_t> known;
    if (auto it = known.find(name); it != known.end()) return it->second;
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    if (a != XCB_ATOM_NONE) known[name] = a;
    return a;
}

// The window values of a window's property (none when it has none or is gone).
std::vector<uint32_t> windows(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}

uint32_t transientFor(xcb_connection_t* c, uint32_t w) {
    const std::vector<uint32_t> v = windows(c, w, XCB_ATOM_WM_TRANSIENT_FOR);
    return v.empty() ? 0 : v.front();
}

bool isOurs(const std::vector<uint32_t>& ours, uint32_t w) {
    return std::find(ours.begin(), ours.end(), w) != ours.end();
}

}  // namespace

uint32_t outsideWindowOver(const std::vector<uint32_t>& ours) {
    xcb_connection_t* c = connection();
    if (!c || ours.empty()) return 0;
    const xcb_window_t root = rootOf(c);
    // From the bottom to the top.
    const std::vector<uint32_t> stacked = windows(c, root, atom(c, "_NET_CLIENT_LIST_STACKING"));
    const uint32_t active = activeWindow();
    // The one that belongs to ours through most windows of its own program (a dialog over that
    // program's progress window, not the progress window), the highest of them.
    uint32_t chosen = 0;
    int chosenSteps = 0;
    for (uint32_t w : stacked) {
        if (isOurs(ours, w)) continue;
        uint32_t owner = transientFor(c, w);
        int steps = 1;
        for (; owner != 0 && !isOurs(ours, owner) && steps < 16; ++steps)
            owner = transientFor(c, owner);
        if (owner == 0 || !isOurs(ours, owner)) continue;
        if (w == active) return w;
        if (steps >= chosenSteps) {
            chosen = w;
            chosenSteps = steps;
        }
    }
    return chosen;
}

uint32_t activeWindow() {
    xcb_connection_t* c = connection();
    if (!c) return 0;
    const std::vector<uint32_t> v = windows(c, rootOf(c), atom(c, "_NET_ACTIVE_WINDOW"));
    return v.empty() ? 0 : v.front();
}

void requestActivation(uint32_t window, uint32_t current) {
    xcb_connection_t* c = connection();
    if (!c || window == 0) return;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;  // a pager's request
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = current;
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

uint32_t serverTime() {
    if (!connection()) return 0;
    // Kept for the program's life: a window that is never mapped, whose property changes are
    // told to this connection alone.
    static xcb_connection_t* own = nullptr;
    static xcb_window_t clock = 0;
    if (!own) {
        const char* display = std::getenv("DISPLAY");
        own = xcb_connect(display, nullptr);
        if (xcb_connection_has_error(own)) return 0;
        clock = xcb_generate_id(own);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(own, XCB_COPY_FROM_PARENT, clock, rootOf(own), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &mask);
    }
    if (xcb_connection_has_error(own)) return 0;
    xcb_change_property(own, XCB_PROP_MODE_APPEND, clock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(own);
    while (xcb_generic_event_t* e = xcb_wait_for_event(own)) {
        const bool notice = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        const uint32_t time = notice ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
        std::free(e);
        if (notice) return time;
    }
    return 0;
}

void sync() {
    xcb_connection_t* c = connection();
    if (!c) return;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace korva::platform::ui::x11
