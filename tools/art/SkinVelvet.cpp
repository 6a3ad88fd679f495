// SPDX-License-Identifier: GPL-3.0-or-later
// "velvet": the card room's diamonds, clubs and hearts as rose, gold and jet jewels on ivory
// cards with a gilt line; the erasers on midnight velvet quilted with gold.

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

const QColor ink(38, 20, 30);

const kit::Tone& toneOf(int colour) {
    static const kit::Tone tones[3] = {
        kit::toneOf(QColor(232, 110, 136)), // rose
        kit::toneOf(QColor(250, 225, 110)), // gold
        kit::toneOf(QColor(22, 22, 32)),    // jet
    };
    return tones[colour];
}

QPainterPath club(QPointF c, qreal size) {
    const qreal s = size;
    const qreal r = s * 0.22;
    QPainterPath path;
    path.addEllipse(QPointF(c.x(), c.y() - s * 0.26), r, r);
    path.addEllipse(QPointF(c.x() - s * 0.25, c.y() + s * 0.08), r, r);
    path.addEllipse(QPointF(c.x() + s * 0.25, c.y() + s * 0.08), r, r);
    path.addRect(QRectF(c.x() - s * 0.1, c.y() - s * 0.2, s * 0.2, s * 0.34));
    QPainterPath foot;
    foot.moveTo(c.x(), c.y() + s * 0.02);
    foot.lineTo(c.x() + s * 0.2, c.y() + s * 0.52);
    foot.lineTo(c.x() - s * 0.2, c.y() + s * 0.52);
    foot.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path.united(foot).simplified();
}

QPainterPath shapePath(int shape, QPointF c, qreal size) {
    switch (shape) {
    case 0:
        return kit::diamondPath(c, size * 1.04);
    case 1:
        return club(c, size);
    default:
        return kit::heartPath(c, size * 1.04);
    }
}

void paintSymbol(QPainter& p, int shape, int colour, QPointF c, qreal size) {
    const QPainterPath path = shapePath(shape, c, size);
    kit::paintSymbol(p, path, toneOf(colour), ink, 1.2, QColor(40, 0, 20, 45));
    kit::paintGlint(p, path, 190);
}

void paintIvory(QPainter& p) {
    QLinearGradient ivory(0, 0, CellSize, CellSize);
    ivory.setColorAt(0.0, QColor(255, 252, 242));
    ivory.setColorAt(1.0, QColor(244, 238, 222));
    kit::paintCardBlank(p, QColor(226, 214, 188), ivory, QColor(150, 110, 40));
}

void paintFace(QPainter& p) {
    paintIvory(p);
    // The gilt line stays outside the symbols' area.
    p.setPen(QPen(QColor(212, 176, 96), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(QRectF(5.5, 5.5, 49, 49), 3.5));
}

void paintEraserCard(QPainter& p, int which) {
    paintIvory(p);
    QRadialGradient velvet(kit::Centre - 6, kit::Centre - 8, 40);
    velvet.setColorAt(0.0, QColor(96, 30, 64));
    velvet.setColorAt(1.0, QColor(44, 12, 32));
    // A lattice of small gold dots; tiled as the cover it reads as a quilted lid.
    kit::paintBack(p, which, velvet, QColor(110, 76, 30), QColor(255, 250, 236), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 140, 110));
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                p.drawEllipse(QPointF(9 + col * 7 + (row % 2) * 3.5, 9 + row * 7), 0.9, 0.9);
    });
}

} // namespace

Skin velvetSkin() {
    return {QStringLiteral("velvet.png"), paintFace, paintSymbol, paintEraserCard};
}

} // namespace art
