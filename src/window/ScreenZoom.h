// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window at the player's size, drawn as a desktop's own scaling draws it: every screen of
// the program takes a scale factor on top of the desktop's, so layout pixels, fonts and the
// choice of 1x, 2x or 3x pictures follow the zoom exactly as they follow a desktop scaled by
// that much (QT_SCALE_FACTOR). Qt offers this only through its private scaling interface.

#include <QRect>

class QScreen;
class QWidget;
class QWindow;

namespace ScreenZoom {

// The zoom now applied, in percent of the desktop's own scaling.
int Percent();

// Scales every screen, and any screen that appears later, to `percent` of the desktop's own
// scaling. Every window already shown keeps its size in layout pixels, so it grows or shrinks on
// the display, and is drawn again at once at the new ratio; pictures chosen for the old ratio
// are the caller's to choose again (WindowPictures::Ratio() gives the new one).
void SetPercent(int percent);

// Where the window system places windows, in its own (device) pixels: layout pixels rounded to
// the screen would be off by one at a fractional scale.
// The screen's available area.
QRect NativeAvailableArea(const QScreen& screen);
// How many device pixels a layout pixel covers on `screen` at `percent`.
double NativeScale(const QScreen& screen, int percent);
// The frame of a shown window, and moving it there.
QRect NativeFrame(const QWindow& window);
void MoveNativeFrame(QWindow& window, QPoint topLeft);

} // namespace ScreenZoom
