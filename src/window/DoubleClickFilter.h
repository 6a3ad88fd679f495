// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform reports a double click as press, release, double-click press, release: its
// second click repeats the first one and is no click of its own. On the board it would lock the
// card dealt meanwhile on square 12, which the player never aimed at, or pause and resume at
// once; so the double-click press and the release that follows it do not count.

#include <cstdint>

class DoubleClickFilter {
public:
    // A press of a mouse button (1 left, 2 right, 4 middle); `doubleClick` when the platform
    // reports it as the second press of a double click. True when the press counts.
    bool Press(int16_t button, bool doubleClick);
    // A release; false for the one that ends a double click.
    bool Release(int16_t button);

private:
    uint16_t inDoubleClick_ = 0; // the buttons held down by a double click's second press
};
