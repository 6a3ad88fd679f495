// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11WindowGone.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

X11WindowGone::X11WindowGone(QWidget& window, std::function<void()> gone)
    : window_(&window), gone_(std::move(gone)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowGone::~X11WindowGone() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool X11WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!gone_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // The window's own notice (its parent hears of it too); the id is the window's as it is now,
    // so a native window Qt itself replaced earlier does not count.
    if (destroyed->event != destroyed->window || !window_ ||
        destroyed->window != window_->internalWinId())
        return false;
    std::function<void()> gone = std::move(gone_);
    gone_ = nullptr;
    gone();
    return false;
}
