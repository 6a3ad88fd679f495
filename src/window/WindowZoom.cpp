// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowZoom.h"

#include "ScreenZoom.h"
#include "UserSettings.h"
#include "ZoomSteps.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace WindowZoom {
namespace {

const QScreen* ScreenOf(const QWidget& window) {
    // The fallback can be null too, when no screen is connected, so callers must check the result.
    if (const QScreen* screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

// The top-left corner that keeps `frame` inside `area`, moving it as little as possible; a frame
// larger than the area keeps its top-left corner in it.
QPoint Inside(const QRect& frame, const QRect& area) {
    // QRect's right() is left + width - 1, hence the + 1. In an area spanning 0 to 1919, a
    // 400-wide frame at 1700 moves to 1920 - 400 = 1520. The maximum comes last so that the left
    // edge wins when the frame is too wide.
    const int x = std::max(std::min(frame.left(), area.right() + 1 - frame.width()), area.left());
    const int y = std::max(std::min(frame.top(), area.bottom() + 1 - frame.height()), area.top());
    return {x, y};
}

} // namespace

bool Fits(QSize layoutSize, const QScreen* screen, int percent) {
    if (!screen) return percent == ZoomSteps::Normal;
    const double scale = ScreenZoom::NativeScale(*screen, percent);
    const QSize area = ScreenZoom::NativeAvailableArea(*screen).size();
    return qRound(layoutSize.width() * scale) <= area.width() &&
           qRound(layoutSize.height() * scale) <= area.height();
}

int ApplyKept(QSize layoutSize, const QScreen* screen) {
    int percent = ZoomSteps::StepAtMost(UserSettings::ZoomPercent());
    // Normal ends the descent without being tested, so it is applied even where it does not fit,
    // and a kept size below it is taken unchecked.
    while (percent > ZoomSteps::Normal && !Fits(layoutSize, screen, percent))
        percent = *ZoomSteps::Smaller(percent);
    ScreenZoom::SetPercent(percent);
    return percent;
}

void Apply(QWidget& window, int percent) {
    ScreenZoom::SetPercent(percent);
    const QScreen* screen = ScreenOf(window);
    QWindow* native = window.windowHandle();
    // The percentage is already set by now; a hidden window, or one without a native handle, only
    // skips the move.
    if (!screen || !native || !window.isVisible()) return;
    const QRect frame = ScreenZoom::NativeFrame(*native);
    const QPoint inside = Inside(frame, ScreenZoom::NativeAvailableArea(*screen));
    if (inside != frame.topLeft()) ScreenZoom::MoveNativeFrame(*native, inside);
}

} // namespace WindowZoom
