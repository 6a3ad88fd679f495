// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11Pointer.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace X11Pointer {

namespace {

// The connection belongs to Qt, so nothing here may disconnect it. It is null without an
// application or off X11, and both callers check that first.
xcb_connection_t* Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : XCB_NONE;
}

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

std::optional<bool> ButtonHeld(Qt::MouseButton button) {
    xcb_connection_t* connection = Connection();
    if (!connection) return std::nullopt;
    // Waits for the server's answer. A failed query shows only as a null reply, as no error is
    // asked for.
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, Root(connection)),
                                nullptr),
        &std::free);
    if (!reply) return std::nullopt;
    uint16_t mask = 0;
    switch (button) {
    case Qt::LeftButton:
        mask = XCB_BUTTON_MASK_1;
        break;
    case Qt::MiddleButton:
        mask = XCB_BUTTON_MASK_2;
        break;
    case Qt::RightButton:
        mask = XCB_BUTTON_MASK_3;
        break;
    // Nothing, rather than false, for a button with no mask here: the caller must not read it as
    // released.
    default:
        return std::nullopt;
    }
    return (reply->mask & mask) != 0;
}

void CancelMove(QWindow* window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window) return;
    // Interned on the first call that gets this far, then kept, so later calls save the round
    // trip; a failure is kept too. The length leaves out the closing zero: 19 - 1 = 18.
    static const xcb_atom_t moveResize = [connection] {
        static const char name[] = "_NET_WM_MOVERESIZE";
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name),
                                  nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t(XCB_NONE);
    }();
    if (moveResize == XCB_NONE) return;
    constexpr uint32_t Cancel = 11; // _NET_WM_MOVERESIZE_CANCEL
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = moveResize;
    // The third value is the direction field; the position and button before and after it stay
    // zero.
    message.data.data32[2] = Cancel;
    // Goes to the root, where the window manager listens with these masks; message.window tells it
    // which window is meant.
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb only queues the event; unflushed, it could wait while the move goes on.
    xcb_flush(connection);
}

} // namespace X11Pointer
