// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window at the size the player chose (ZoomSteps), kept whole on its screen: a size the
// screen's free area cannot hold is refused, and a window that would grow past the area's edge
// moves back into it.

class QScreen;
class QSize;
class QWidget;

namespace WindowZoom {

// Whether a window of `layoutSize` (layout pixels) on `screen` fits the screen's available area
// at `percent`.
bool Fits(QSize layoutSize, const QScreen* screen, int percent);

// The kept size, or the largest step up to it that fits `screen`, applied before any window of
// `layoutSize` is drawn; returns the percentage applied.
int ApplyKept(QSize layoutSize, const QScreen* screen);

// `window` (shown or not) at `percent`, which must fit, moved back into its screen's available
// area where it would leave it. The window's pictures are the caller's to choose again.
void Apply(QWidget& window, int percent);

} // namespace WindowZoom
