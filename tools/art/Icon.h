// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's icon: four cards on a teal plate, three with the default skin's circle, square
// and triangle, the fourth with a gold diamond. One description in a 256 x 256 box is painted
// at every size the desktop asks for and written as an SVG, so the scalable icon and the
// pictures stay the same drawing.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace art::icon {

inline constexpr int DesignSize = 256;

// One filled shape: a rounded rectangle or an ellipse in box, or a polygon. The fill runs from
// fillTop at the top of the shape's box to fillBottom at its bottom; no stroke when strokeWidth
// is 0.
struct Element {
    enum class Kind { RoundedRect, Ellipse, Polygon };
    Kind kind;
    QRectF box;
    qreal radius = 0;
    QPolygonF points;
    QColor fillTop;
    QColor fillBottom;
    QColor stroke;
    qreal strokeWidth = 0;
};

// Back to front.
QList<Element> design();

// The icon painted at size x size pixels, transparent around the plate.
QImage paint(int size);

// The icon as an SVG document with a 256 x 256 view box.
QString svg();

} // namespace art::icon
