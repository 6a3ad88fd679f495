#include "PlayerAway.h"

#include <QEvent>
#include <QWidget>

bool PlayerLeftWindow(const QWidget& window, const QEvent& change) {
    switch (change.type()) {
    case QEvent::WindowStateChange:
        return window.isMinimized();
    case QEvent::ActivationChange:
        // A window being closed or hidden loses the keyboard too, but nobody left it.
        return window.isVisible() && !window.isActiveWindow();
    default:
        return false;
    }
}
