// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11ServerTime.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
// Last: its macros (KeyPress, None) would clash with Qt's names. Only DisplayString is used.
#include <X11/Xlib.h>

namespace X11ServerTime {

namespace {

// The display the program's windows are on, which "-display" may have chosen over $DISPLAY: the
// clock of another server would say nothing of our events. Null: $DISPLAY's.
const char* ProgramDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    return display ? DisplayString(display) : nullptr;
}

} // namespace

std::optional<uint32_t> Now() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    xcb_connection_t* connection = xcb_connect(ProgramDisplay(), nullptr);
    const xcb_screen_t* screen = xcb_connection_has_error(connection)
                                     ? nullptr
                                     : xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    // A property changed on a window nobody sees: the server's notice of it carries its time.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, 0, nullptr);
    xcb_flush(connection);
    std::optional<uint32_t> now;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
            now = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (now) break;
    }
    // The window goes with the connection.
    xcb_disconnect(connection);
    return now;
}

} // namespace X11ServerTime
