// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hears the X server destroy a window of ours that nobody asked to close (xdotool windowclose,
// a window manager that crashed, some session tools): Qt sends no close event then, and the
// program would go on with no window.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

class X11WindowGone final : public QAbstractNativeEventFilter {
public:
    // Runs `gone` once, as the server's notice arrives (inside the handling of X events), when
    // the server destroys the X window `window` has at that time. Off X11 nothing ever happens.
    X11WindowGone(QWidget& window, std::function<void()> gone);
    ~X11WindowGone() override;
    X11WindowGone(const X11WindowGone&) = delete;
    X11WindowGone& operator=(const X11WindowGone&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> gone_;
};
