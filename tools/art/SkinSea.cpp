// SPDX-License-Identifier: GPL-3.0-or-later
// "sea", the default skin: glossy circles, squares and triangles on ivory cards in sea blue,
// sand yellow and deep navy; the erasers on a sea-green back with waves.

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <QLinearGradient>

namespace art {

namespace {

const QColor table(218, 227, 222);
const QColor ink(22, 34, 52);
const QColor medallion(250, 250, 244);

const kit::Tone& toneOf(int colour) {
    static const kit::Tone tones[3] = {
        kit::toneOf(seaColours[0]),
        kit::toneOf(seaColours[1]),
        kit::toneOf(seaColours[2]),
    };
    return tones[colour];
}

QPainterPath shapePath(int shape, QPointF c, qreal size) {
    QPainterPath path;
    switch (shape) {
    case 0:
        path.addEllipse(c, size / 2, size / 2);
        break;
    case 1: {
        // A square looks larger than a circle of the same width; shrink it to balance them.
        const qreal side = size * 0.88;
        path.addRoundedRect(QRectF(c.x() - side / 2, c.y() - side / 2, side, side), 1.2, 1.2);
        break;
    }
    default: {
        const qreal w = size * 1.06;
        const qreal h = size * 0.94;
        // Lowered a little from the box centre so that it sits optically in the middle.
        const qreal top = c.y() - h * 0.6;
        path.moveTo(c.x(), top);
        path.lineTo(c.x() + w / 2, top + h);
        path.lineTo(c.x() - w / 2, top + h);
        path.closeSubpath();
        break;
    }
    }
    return path;
}

void paintFace(QPainter& p, bool withCorners) {
    QLinearGradient gradient(0, 0, 0, CellSize);
    gradient.setColorAt(0.0, QColor(255, 255, 252));
    gradient.setColorAt(1.0, QColor(236, 240, 234));
    if (withCorners) {
        kit::paintCardBlank(p, table, gradient, QColor(146, 162, 154));
    } else {
        p.setPen(QPen(QColor(146, 162, 154), 1.0));
        p.setBrush(gradient);
        p.drawPath(roundedRect(QRectF(1.5, 1.5, 57, 57), 6));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawPath(roundedRect(QRectF(2.5, 2.5, 55, 55), 5));
}

void paintCardFace(QPainter& p) {
    paintFace(p, true);
}

void paintEraserCard(QPainter& p, int which) {
    paintSeaEraser(p, which, true);
}

} // namespace

void paintSeaSymbol(QPainter& p, int shape, int colour, QPointF centre, qreal size) {
    const QPainterPath path = shapePath(shape, centre, size);
    kit::paintSymbol(p, path, toneOf(colour), ink, size > 12 ? 1.3 : 0.9);
    kit::paintGlint(p, path);
}

void paintSeaEraser(QPainter& p, int which, bool withCorners) {
    paintFace(p, withCorners);
    QLinearGradient back(0, 0, CellSize, CellSize);
    back.setColorAt(0.0, QColor(52, 128, 132));
    back.setColorAt(1.0, QColor(22, 70, 86));
    // Waves; tiled as the cover they join up into a calm sea.
    kit::paintBack(p, which, back, QColor(16, 48, 56), medallion, [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.3));
        for (int row = 0; row < 8; ++row) {
            QPainterPath wave;
            const qreal y = 9 + row * 6.5;
            wave.moveTo(0, y);
            for (int k = 0; k < 5; ++k) {
                const qreal x = k * 15.0;
                wave.cubicTo(x + 3.75, y - 2.6, x + 11.25, y - 2.6, x + 15, y);
            }
            p.drawPath(wave);
        }
    });
}

Skin seaSkin() {
    return {QStringLiteral("sea.png"), paintCardFace, paintSeaSymbol, paintEraserCard};
}

} // namespace art
