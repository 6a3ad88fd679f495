// SPDX-License-Identifier: GPL-3.0-or-later
// "spruce": leaves, firs and mushrooms in spruce teal, amber and bark brown on pale birch cards;
// the erasers on the dark forest floor.

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <QLinearGradient>
#include <QTransform>

namespace art {

namespace {

const QColor ink(30, 38, 24);

const kit::Tone& toneOf(int colour) {
    static const kit::Tone tones[3] = {
        kit::toneOf(QColor(30, 140, 165)), // spruce teal
        kit::toneOf(QColor(245, 205, 60)), // amber
        kit::toneOf(QColor(60, 30, 14)),   // bark
    };
    return tones[colour];
}

QPainterPath leaf(QPointF c, qreal size) {
    // A pointed oval along the diagonal, tip to the upper right.
    const qreal half = size * 0.6;
    const qreal bulge = size * 0.44;
    QPainterPath path;
    path.moveTo(-half, 0);
    path.quadTo(0, -bulge, half, 0);
    path.quadTo(0, bulge, -half, 0);
    path.closeSubpath();
    return QTransform().translate(c.x(), c.y()).rotate(-45).map(path);
}

QPainterPath fir(QPointF c, qreal size) {
    // Three tiers on a short trunk.
    QPainterPath path;
    const qreal top = c.y() - size * 0.56;
    const qreal tier = size * 0.3;
    for (int i = 0; i < 3; ++i) {
        const qreal apex = top + i * tier * 0.78;
        const qreal half = size * (0.25 + 0.14 * i);
        QPainterPath t;
        t.moveTo(c.x(), apex);
        t.lineTo(c.x() + half, apex + tier * 1.25);
        t.lineTo(c.x() - half, apex + tier * 1.25);
        t.closeSubpath();
        path = path.united(t);
    }
    const qreal trunk = size * 0.16;
    const qreal foot = top + 2 * tier * 0.78 + tier * 1.25;
    QPainterPath stem;
    stem.addRect(QRectF(c.x() - trunk / 2, foot - 1, trunk, size * 0.2 + 1));
    return path.united(stem).simplified();
}

QPainterPath mushroom(QPointF c, qreal size) {
    // A wide dome on a stout stem.
    const qreal w = size * 1.08;
    const qreal capBase = c.y() + size * 0.02;
    QPainterPath cap;
    cap.moveTo(c.x() - w / 2, capBase);
    cap.cubicTo(c.x() - w / 2, c.y() - size * 0.62, c.x() + w / 2, c.y() - size * 0.62,
                c.x() + w / 2, capBase);
    cap.quadTo(c.x(), capBase + size * 0.1, c.x() - w / 2, capBase);
    cap.closeSubpath();
    QPainterPath stem;
    stem.addRoundedRect(QRectF(c.x() - size * 0.16, capBase - 1, size * 0.32, size * 0.46), 2, 2);
    return cap.united(stem).simplified();
}

QPainterPath shapePath(int shape, QPointF c, qreal size) {
    switch (shape) {
    case 0:
        return leaf(c, size);
    case 1:
        return fir(c, size);
    default:
        return mushroom(c, size);
    }
}

void paintSymbol(QPainter& p, int shape, int colour, QPointF c, qreal size) {
    const QPainterPath path = shapePath(shape, c, size);
    kit::paintSymbol(p, path, toneOf(colour), ink, 1.2);
    if (shape == 0) {
        // The leaf's midrib, in the outline's ink so all three colours share it.
        const QTransform t = QTransform().translate(c.x(), c.y()).rotate(-45);
        p.save();
        p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(t.map(QPointF(-size * 0.6, 0)), t.map(QPointF(size * 0.42, 0)));
        p.restore();
    }
}

void paintFace(QPainter& p) {
    QLinearGradient bark(0, 0, CellSize, CellSize);
    bark.setColorAt(0.0, QColor(250, 250, 240));
    bark.setColorAt(1.0, QColor(234, 238, 222));
    kit::paintCardBlank(p, QColor(214, 222, 200), bark, QColor(150, 160, 130));
    // Birch marks along the edges: faint, so they are part of every face and never a symbol.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 212, 194));
    for (const QRectF& mark : {QRectF(8, 4.5, 7, 1.2), QRectF(40, 4.5, 9, 1.2),
                               QRectF(12, 54.3, 10, 1.2), QRectF(44, 54.3, 6, 1.2)})
        p.drawRoundedRect(mark, 0.6, 0.6);
}

void paintEraserCard(QPainter& p, int which) {
    paintFace(p);
    QLinearGradient floor(0, 0, 0, CellSize);
    floor.setColorAt(0.0, QColor(40, 88, 52));
    floor.setColorAt(1.0, QColor(20, 56, 34));
    // Small firs in rows; tiled as the cover they make a wood.
    kit::paintBack(p, which, floor, QColor(16, 40, 24), QColor(246, 246, 230), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(88, 140, 84, 120));
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col)
                p.drawPath(fir(QPointF(9 + col * 10.5 + (row % 2) * 5, 10 + row * 10), 7));
    });
}

} // namespace

Skin spruceSkin() {
    return {QStringLiteral("spruce.png"), paintFace, paintSymbol, paintEraserCard};
}

} // namespace art
