// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a change of the main window means that the player has left it: the window was
// minimised, or another window took the keyboard while this one is on the screen.

class QEvent;
class QWidget;

bool PlayerLeftWindow(const QWidget& window, const QEvent& change);
