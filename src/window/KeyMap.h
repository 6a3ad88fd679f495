#pragma once
// From Qt's key events to the virtual-key codes the game's key handler takes.

#include "VirtualKeys.h"

#include <cstdint>

class QKeyEvent;

namespace KeyMap {
// The virtual-key code of a Qt key, or 0 for a key the game has no code for.
int16_t VirtualKey(int qtKey);
int16_t VirtualKey(const QKeyEvent& event);
} // namespace KeyMap
