// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random games through the real main window's handlers, headless: the pointer over the squares,
// clicks, keys, pauses, both timers, the menu and the name entry, the invariants checked after
// every step and the high-score table after every entry.

#include "SoakFigures.h"

#include <cstdint>

class Invariants;

// Needs a QApplication.
SoakFigures RunWindowSoak(int64_t games, uint64_t seed, Invariants& invariants);
