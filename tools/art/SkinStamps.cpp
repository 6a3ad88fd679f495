// SPDX-License-Identifier: GPL-3.0-or-later
// "stamps": crosses, rings and bolts stamped in vermilion, black and royal-blue ink on lined
// paper; the erasers on kraft paper with postmarks.

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <QLinearGradient>
#include <QTransform>

namespace art {

namespace {

const QColor paper(252, 249, 240);

const kit::Tone& toneOf(int colour) {
    static const kit::Tone tones[3] = {
        kit::toneOf(QColor(240, 132, 40)), // vermilion
        kit::toneOf(QColor(26, 26, 36)),   // black
        kit::toneOf(QColor(32, 76, 176)),  // royal blue
    };
    return tones[colour];
}

QPainterPath cross(QPointF c, qreal size) {
    const qreal arm = size * 0.5;
    const qreal bar = size * 0.34;
    QPainterPath a;
    a.addRoundedRect(QRectF(c.x() - arm, c.y() - bar / 2, 2 * arm, bar), 1.2, 1.2);
    QPainterPath b;
    b.addRoundedRect(QRectF(c.x() - bar / 2, c.y() - arm, bar, 2 * arm), 1.2, 1.2);
    return a.united(b).simplified();
}

QPainterPath ring(QPointF c, qreal size) {
    QPainterPath path;
    path.addEllipse(c, size / 2, size / 2);
    path.addEllipse(c, size * 0.23, size * 0.23);
    return path; // odd-even fill: the inner circle is a hole
}

QPainterPath bolt(QPointF c, qreal size) {
    // A lightning bolt, top right to bottom left.
    const qreal s = size;
    QPainterPath path;
    path.moveTo(c.x() + s * 0.12, c.y() - s * 0.56);
    path.lineTo(c.x() + s * 0.34, c.y() - s * 0.56);
    path.lineTo(c.x() + s * 0.1, c.y() - s * 0.08);
    path.lineTo(c.x() + s * 0.36, c.y() - s * 0.08);
    path.lineTo(c.x() - s * 0.3, c.y() + s * 0.58);
    path.lineTo(c.x() - s * 0.06, c.y() + s * 0.06);
    path.lineTo(c.x() - s * 0.34, c.y() + s * 0.06);
    path.closeSubpath();
    return path;
}

QPainterPath shapePath(int shape, QPointF c, qreal size) {
    switch (shape) {
    case 0:
        return cross(c, size);
    case 1:
        return ring(c, size);
    default:
        return bolt(c, size);
    }
}

void paintSymbol(QPainter& p, int shape, int colour, QPointF c, qreal size) {
    // Stamped by hand: each symbol sits a little askew, the same on the three colours of a row.
    const qreal tilt = (int(c.x() + c.y() * 3) % 7 - 3) * 1.5;
    const QPainterPath path = QTransform()
                                  .translate(c.x(), c.y())
                                  .rotate(tilt)
                                  .translate(-c.x(), -c.y())
                                  .map(shapePath(shape, c, size));
    const kit::Tone& tone = toneOf(colour);
    kit::paintSymbol(p, path, {tone.main, tone.main, tone.dark}, tone.dark, 1.0,
                     QColor(0, 0, 0, 0));
}

void paintFace(QPainter& p) {
    kit::paintCardBlank(p, QColor(226, 222, 210), paper, QColor(160, 152, 136));
    // Faint ruled lines, light enough to stay part of the paper whatever lies on it, and a
    // margin outside the symbols' area.
    p.setPen(QPen(QColor(236, 240, 250), 1.0));
    for (qreal y : {13.5, 23.5, 33.5, 43.5, 53.5}) p.drawLine(QPointF(4, y), QPointF(56, y));
    p.setPen(QPen(QColor(240, 190, 190), 1.0));
    p.drawLine(QPointF(5.5, 3), QPointF(5.5, 57));
}

void paintEraserCard(QPainter& p, int which) {
    kit::paintCardBlank(p, QColor(226, 222, 210), paper, QColor(160, 152, 136));
    QLinearGradient kraft(0, 0, CellSize, CellSize);
    kraft.setColorAt(0.0, QColor(206, 170, 120));
    kraft.setColorAt(1.0, QColor(180, 142, 96));
    // Postmark waves; tiled as the cover they run on from square to square.
    kit::paintBack(p, which, kraft, QColor(120, 90, 56), paper, [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(70, 50, 36, 80), 1.2));
        for (int row = 0; row < 5; ++row) {
            QPainterPath wave;
            const qreal y = 10 + row * 10;
            wave.moveTo(0, y);
            for (int k = 0; k < 4; ++k) {
                const qreal x = k * 15.0;
                wave.cubicTo(x + 5, y - 3, x + 10, y + 3, x + 15, y);
            }
            p.drawPath(wave);
        }
    });
}

} // namespace

Skin stampsSkin() {
    return {QStringLiteral("stamps.png"), paintFace, paintSymbol, paintEraserCard};
}

} // namespace art
