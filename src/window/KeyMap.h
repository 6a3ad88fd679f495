// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From Qt's key events to the virtual-key codes the game's key handler takes.

#include "VirtualKeys.h"

#include <cstdint>

class QKeyEvent;

namespace KeyMap {

// What a key event's native scan code says about the key's place on the keyboard.
enum class ScanCodes {
    Unknown, // the platform's scan codes are not known here (offscreen, tests)
    Xkb,     // X11 and Wayland: the key's evdev code + 8, whatever the layout
};
// The scan codes of the platform the application runs on.
ScanCodes PlatformScanCodes();

// The virtual-key code of a Qt key, or 0 for a key the game has no code for.
int16_t VirtualKey(int qtKey);
// The code of a key event. A key that types no Latin letter or digit (any key of a Cyrillic or
// Greek layout) in the place of P is P: the pause key stays where the player's hands know it.
// Esc, the space bar and the arrows are the same keys on every layout. The keypad's plus and
// minus have codes of their own.
int16_t VirtualKey(const QKeyEvent& event, ScanCodes scanCodes);
int16_t VirtualKey(const QKeyEvent& event);
// The Shift, Ctrl and Alt keys held with a key event, as the key handler's flags (1, 2, 4); the
// Shift that typed a plus sign does not count.
int16_t ShiftState(const QKeyEvent& event);

} // namespace KeyMap
