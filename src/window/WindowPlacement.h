// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window first appears on its screen.

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner of a window of `size` centred in `area`; a window larger than the area
// keeps its top-left corner in it, so its title and its exit control stay within reach.
QPoint CentredIn(QSize size, QRect area);
