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
    if (const QScreen* screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

// The top-left corner that keeps `frame` inside `area`, moving it as little as possible; a frame
// larger than the area keeps its top-left corner in it.
QPoint Inside(const QRect& frame, const QRect& area) {
    const int x = std::max(std::min(frame.left(), area.right() + 1 - frame.width()), area.left());
    const int y = std::max(std::min(frame.top(), area.bottom() + 1 - frame.height()), area.top());
    return {x, y};
}

} // namespace

bool Fits(QSize layoutSize, const QScreen* screen, int percent) {
    if (!screen) return percent == ZoomSteps::Normal;
    // The available area in the layout pixels of the zoom now applied, and the window's size
    // in the same pixels at the new zoom.
    const QSize needed = layoutSize * (double(percent) / ScreenZoom::Percent());
    const QSize area = screen->availableGeometry().size();
    return needed.width() <= area.width() && needed.height() <= area.height();
}

int ApplyKept(QSize layoutSize, const QScreen* screen) {
    int percent = ZoomSteps::StepAtMost(UserSettings::ZoomPercent());
    while (percent > ZoomSteps::Normal && !Fits(layoutSize, screen, percent))
        percent = *ZoomSteps::Smaller(percent);
    ScreenZoom::SetPercent(percent);
    return percent;
}

void Apply(QWidget& window, int percent) {
    ScreenZoom::SetPercent(percent);
    const QScreen* screen = ScreenOf(window);
    QWindow* native = window.windowHandle();
    if (!screen || !native || !window.isVisible()) return;
    // The native window's place, in the new layout pixels: the widget learns its new position
    // only from the window system.
    const QRect frame(native->framePosition(), native->frameGeometry().size());
    const QPoint inside = Inside(frame, screen->availableGeometry());
    if (inside != frame.topLeft()) native->setFramePosition(inside);
}

} // namespace WindowZoom
