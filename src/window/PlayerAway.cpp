// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayerAway.h"

#include <QEvent>
#include <QWidget>

bool PlayerLeftWindow(const QWidget& window, const QEvent& change) {
    // A window being closed or hidden loses the keyboard too (and a window manager may call it
    // minimised), but nobody left it.
    if (window.isHidden()) return false;
    switch (change.type()) {
    case QEvent::WindowStateChange:
        return window.isMinimized();
    case QEvent::ActivationChange:
        return !window.isActiveWindow();
    default:
        return false;
    }
}
