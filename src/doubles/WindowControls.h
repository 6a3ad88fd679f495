// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For tests about a control's look (where it lies, its font, its colour, what it draws, which
// control the pointer meets) and for the harnesses that time a control's own event path: the
// main window's controls by their names. Whatever else they ask of the window goes through its
// front door and its snapshot. The program never includes it.

#include "frmGame.h"

struct WindowControlsView {
    // Every control is there once asked for: what the program may make only after the first
    // frame is made now.
    static const frmGameControls& Of(const frmGame& window) {
        const_cast<frmGame&>(window).MakeAllControls();
        return window;
    }
};

inline const frmGameControls& Controls(const frmGame& window) {
    return WindowControlsView::Of(window);
}
