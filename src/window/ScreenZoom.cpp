// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenZoom.h"

#include <QApplication>
#include <QBackingStore>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace ScreenZoom {
namespace {

int current = 100;

void Scale(QScreen* screen) {
    QHighDpiScaling::setScreenFactor(screen, current / 100.0);
}

// A shown window keeps its native pixels until it is given its size again, and Qt skips a
// resize to the size it believes the widget has: the native window and its backing store are
// resized directly, then everything is painted afresh.
void Refit(QWidget& window) {
    QWindow* native = window.windowHandle();
    if (!native) return;
    native->resize(window.size());
    if (QBackingStore* store = window.backingStore()) store->resize(window.size());
    window.update();
    for (QWidget* child : window.findChildren<QWidget*>()) child->update();
}

} // namespace

int Percent() {
    return current;
}

void SetPercent(int percent) {
    if (percent == current || !qGuiApp) return;
    current = percent;
    static const bool watching = [] {
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, &Scale);
        return true;
    }();
    Q_UNUSED(watching);
    for (QScreen* screen : QGuiApplication::screens()) Scale(screen);
    // The application's highest ratio, which picture choices read, is kept from its first use.
    QGuiApplicationPrivate::resetCachedDevicePixelRatio();
    // The style keeps the pictures of its controls, drawn for the old ratio, and the font cache
    // engines hinted for the old scaling, whose glyphs measure and draw a little otherwise.
    QPixmapCache::clear();
    QFontCache::instance()->clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) Refit(*window);
    }
}

QRect NativeAvailableArea(const QScreen& screen) {
    return screen.handle()->availableGeometry();
}

double NativeScale(const QScreen& screen, int percent) {
    return QHighDpiScaling::factor(&screen) * percent / current;
}

QRect NativeFrame(const QWindow& window) {
    const QPlatformWindow* platform = window.handle();
    if (!platform) return {};
    return platform->geometry().marginsAdded(platform->frameMargins());
}

void MoveNativeFrame(QWindow& window, QPoint topLeft) {
    QPlatformWindow* platform = window.handle();
    if (!platform) return;
    const QMargins frame = platform->frameMargins();
    QRect geometry = platform->geometry();
    geometry.moveTopLeft(topLeft + QPoint(frame.left(), frame.top()));
    platform->setGeometry(geometry);
}

} // namespace ScreenZoom
