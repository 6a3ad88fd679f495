// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <algorithm>

QPoint CentredIn(QSize size, QRect area) {
    const QPoint centred = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // A 500-wide window in an area spanning 0 to 399 gives 199 - 250 = -51, raised to 0.
    return {std::max(centred.x(), area.left()), std::max(centred.y(), area.top())};
}
