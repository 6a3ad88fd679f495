// SPDX-License-Identifier: GPL-3.0-or-later
// "sweets": hearts, bonbons and gumdrops in cherry, lemon and grape on sugar-pink cards; the
// erasers on candy stripes.

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <QLinearGradient>

namespace art {

namespace {

const QColor ink(56, 22, 46);

const kit::Tone& toneOf(int colour) {
    static const kit::Tone tones[3] = {
        kit::toneOf(QColor(220, 60, 90)),  // cherry
        kit::toneOf(QColor(255, 225, 80)), // lemon
        kit::toneOf(QColor(40, 10, 70)),   // grape
    };
    return tones[colour];
}

QPainterPath bonbon(QPointF c, qreal size) {
    // A round sweet with its wrapper twisted on either side.
    const qreal s = size;
    QPainterPath body;
    body.addEllipse(c, s * 0.33, s * 0.33);
    QPainterPath ends;
    for (int side : {-1, 1}) {
        ends.moveTo(c.x() + side * s * 0.24, c.y());
        ends.lineTo(c.x() + side * s * 0.52, c.y() - s * 0.28);
        ends.quadTo(c.x() + side * s * 0.45, c.y(), c.x() + side * s * 0.52, c.y() + s * 0.28);
        ends.closeSubpath();
    }
    ends.setFillRule(Qt::WindingFill);
    return body.united(ends).simplified();
}

QPainterPath gumdrop(QPointF c, qreal size) {
    // A sugared dome on a flat foot.
    const qreal s = size;
    const qreal foot = c.y() + s * 0.42;
    QPainterPath path;
    path.moveTo(c.x() - s * 0.5, foot);
    path.cubicTo(c.x() - s * 0.5, c.y() - s * 0.7, c.x() + s * 0.5, c.y() - s * 0.7,
                 c.x() + s * 0.5, foot);
    path.closeSubpath();
    return path;
}

QPainterPath shapePath(int shape, QPointF c, qreal size) {
    switch (shape) {
    case 0:
        return kit::heartPath(c, size * 1.04);
    case 1:
        return bonbon(c, size);
    default:
        return gumdrop(c, size);
    }
}

void paintSymbol(QPainter& p, int shape, int colour, QPointF c, qreal size) {
    const QPainterPath path = shapePath(shape, c, size);
    kit::paintSymbol(p, path, toneOf(colour), ink, 1.2, QColor(120, 40, 80, 40));
    kit::paintGlint(p, path, 200);
}

void paintFace(QPainter& p) {
    QLinearGradient sugar(0, 0, 0, CellSize);
    sugar.setColorAt(0.0, QColor(255, 242, 247));
    sugar.setColorAt(1.0, QColor(250, 228, 238));
    kit::paintCardBlank(p, QColor(240, 214, 226), sugar, QColor(200, 140, 168));
    // Sprinkles along the edge, light enough to stay part of the face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(242, 204, 220));
    for (int i = 0; i < 12; ++i) {
        const qreal t = (i + 0.5) / 12 * 4;
        const int side = int(t);
        const qreal f = (t - side) * 46 + 7;
        const QPointF at = side == 0   ? QPointF(f, 5)
                           : side == 1 ? QPointF(55, f)
                           : side == 2 ? QPointF(60 - f, 55)
                                       : QPointF(5, 60 - f);
        p.drawEllipse(at, 1.1, 1.1);
    }
}

void paintEraserCard(QPainter& p, int which) {
    paintFace(p);
    // Diagonal stripes at a pitch that divides the cell, so the tiled cover runs on seamlessly;
    // they run up to the panel's edge, so the edge is drawn again over them.
    const QColor sugar(255, 246, 250);
    kit::paintBack(
        p, which, sugar, QColor(150, 40, 90), sugar,
        [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(232, 88, 140));
            for (int k = -6; k < 6; ++k) {
                QPainterPath stripe;
                const qreal x = k * 10.0;
                stripe.moveTo(x, 60);
                stripe.lineTo(x + 5, 60);
                stripe.lineTo(x + 65, 0);
                stripe.lineTo(x + 60, 0);
                stripe.closeSubpath();
                p.drawPath(stripe);
            }
        },
        true);
}

} // namespace

Skin sweetsSkin() {
    return {QStringLiteral("sweets.png"), paintFace, paintSymbol, paintEraserCard};
}

} // namespace art
