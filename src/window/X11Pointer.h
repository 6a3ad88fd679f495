// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the X server knows of the pointer, asked directly: Qt's own idea of the buttons lags
// behind the server's, and during a move run by the window manager Qt hears nothing at all.

#include <Qt>
#include <optional>

class QWindow;

namespace X11Pointer {

// Whether `button` is held down at the server this moment (one round trip); nothing when the
// program does not run on X11.
std::optional<bool> ButtonHeld(Qt::MouseButton button);

// Tells the window manager to end the move it runs for `window` (_NET_WM_MOVERESIZE_CANCEL):
// the window goes back to where the move began. A manager that runs no move ignores it.
// Nothing happens off X11.
void CancelMove(QWindow* window);

} // namespace X11Pointer
