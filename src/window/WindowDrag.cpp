// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowDrag.h"

#include "X11Pointer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget& window, ButtonProbe held, MoveCanceller cancel)
    : window_(window), held_(held ? std::move(held) : X11Pointer::ButtonHeld),
      cancel_(cancel ? std::move(cancel) : X11Pointer::CancelMove) {
    watch_.setInterval(WatchInterval);
    connect(&watch_, &QTimer::timeout, this, &WindowDrag::WatchButton);
    window_.installEventFilter(this);
}

bool WindowDrag::OnBackground(QPoint at) const {
    return window_.rect().contains(at) && window_.childAt(at) == nullptr;
}

std::optional<bool> WindowDrag::Held() const {
    return held_(button_);
}

void WindowDrag::Press(const QMouseEvent& event) {
    if (Moving()) return;
    button_ = event.button();
    // The server says whether the button is still down; where it cannot be asked, the press
    // being handled is taken as the button's word.
    const std::optional<bool> held = Held();
    if (!held.value_or(true)) return;
    QWindow* handle = window_.windowHandle();
    if (button_ == Qt::LeftButton && handle && handle->startSystemMove()) {
        // The manager takes the pointer; it is told only of a left button. Where the buttons
        // cannot be watched the move is the platform's alone, and nothing is left to end.
        if (!held) return End();
        kind_ = Kind::Managed;
    } else {
        kind_ = Kind::ByHand;
        offset_ = event.globalPosition().toPoint() - window_.pos();
    }
    if (held) watch_.start();
}

void WindowDrag::Move(const QMouseEvent& event) {
    if (kind_ != Kind::ByHand) return;
    if (!(event.buttons() & button_)) {
        End(); // its release went elsewhere
        return;
    }
    window_.move(event.globalPosition().toPoint() - offset_);
}

void WindowDrag::Release(const QMouseEvent& event) {
    if (!Moving() || event.button() != button_) return;
    // A release that reaches the window never reached the manager: its move would go on.
    if (kind_ == Kind::Managed) cancel_(window_.windowHandle());
    End();
}

void WindowDrag::WatchButton() {
    if (!Moving() || Held().value_or(true)) return;
    // The button is up: a manager that still moves the window missed its release.
    if (kind_ == Kind::Managed) cancel_(window_.windowHandle());
    End();
}

void WindowDrag::End() {
    kind_ = Kind::None;
    button_ = Qt::NoButton;
    watch_.stop();
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || !Moving()) return false;
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // A manager takes the keyboard while it moves a window, which looks like a focus loss:
        // only a move whose button is up ends.
        if (kind_ == Kind::Managed && Held().value_or(false)) break;
        if (kind_ == Kind::Managed) cancel_(window_.windowHandle());
        End();
        break;
    default:
        break;
    }
    return false;
}
