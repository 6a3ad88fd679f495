// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyMap.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace KeyMap {

namespace {
// The place of P on a PC keyboard (evdev's KEY_P, 25) as X11 and Wayland number keys.
constexpr quint32 XkbKeycodeOfP = 25 + 8;
} // namespace

ScanCodes PlatformScanCodes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))
               ? ScanCodes::Xkb
               : ScanCodes::Unknown;
}

int16_t VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return VirtualKeys::Escape;
    case Qt::Key_Space:
        return VirtualKeys::Space;
    case Qt::Key_Left:
        return VirtualKeys::Left;
    case Qt::Key_Up:
        return VirtualKeys::Up;
    case Qt::Key_Right:
        return VirtualKeys::Right;
    case Qt::Key_Down:
        return VirtualKeys::Down;
    case Qt::Key_Pause:
        return VirtualKeys::Pause;
    case Qt::Key_PageUp:
        return VirtualKeys::PageUp;
    case Qt::Key_PageDown:
        return VirtualKeys::PageDown;
    case Qt::Key_Plus:
        return VirtualKeys::Plus;
    case Qt::Key_Minus:
        return VirtualKeys::Minus;
    case Qt::Key_Equal:
        return VirtualKeys::Equals;
    default:
        break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return int16_t(VirtualKeys::LetterA + qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return int16_t(VirtualKeys::Digit0 + qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return int16_t(VirtualKeys::F1 + qtKey - Qt::Key_F1);
    }
    return 0;
}

int16_t VirtualKey(const QKeyEvent& event, ScanCodes scanCodes) {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad && event.key() == Qt::Key_Plus) return VirtualKeys::KeypadPlus;
    if (keypad && event.key() == Qt::Key_Minus) return VirtualKeys::KeypadMinus;
    const int16_t code = VirtualKey(event.key());
    // A Latin letter counts by its letter only: on Dvorak the key in P's place types L, and the
    // player's P lies elsewhere.
    if (code == 0 && scanCodes == ScanCodes::Xkb && event.nativeScanCode() == XkbKeycodeOfP) {
        return VirtualKeys::P;
    }
    return code;
}

int16_t VirtualKey(const QKeyEvent& event) {
    return VirtualKey(event, PlatformScanCodes());
}

int16_t ShiftState(const QKeyEvent& event) {
    Qt::KeyboardModifiers held = event.modifiers();
    // Where plus lies on the equals key, Shift is what types it: Ctrl+plus is Ctrl+plus
    // whether the layout needs Shift for it or not.
    if (event.key() == Qt::Key_Plus) held &= ~Qt::ShiftModifier;
    return int16_t((held & Qt::ShiftModifier ? 1 : 0) | (held & Qt::ControlModifier ? 2 : 0) |
                   (held & Qt::AltModifier ? 4 : 0));
}

} // namespace KeyMap
