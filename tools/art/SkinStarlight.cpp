// SPDX-License-Identifier: GPL-3.0-or-later
// "starlight": moons, sparkles and clouds in indigo, gold and azure on pale moonlit cards; the
// erasers on the starry night sky.

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

// Draws one card skin as plain functions that paintSheet() calls through the pointers in a Skin.
// For a playing card, paintFace() lays the ground and paintSymbol() then adds each symbol,
// building its path at the given centre and passing it to the kit with a tone and the shared ink.
// An eraser card starts from the same face and has the night sky painted over it.
const QColor ink(24, 26, 56);

const kit::Tone& toneOf(int colour) {
    static const kit::Tone tones[3] = {
        kit::toneOf(QColor(38, 18, 84)),   // indigo
        kit::toneOf(QColor(252, 222, 80)), // gold
        kit::toneOf(QColor(76, 156, 240)), // azure
    };
    // The colour is the array index itself, so it must lie in 0 to 2, the range that Skin sets for
    // its symbol painters.
    return tones[colour];
}

QPainterPath moon(QPointF c, qreal size) {
    // A crescent opening to the upper right.
    const qreal r = size * 0.52;
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    QPainterPath bite;
    // The bite's centre lies about 0.62 r from the disc's and its radius is 0.8 r, so it reaches
    // 1.42 r and breaks through the rim. That opens the crescent; a bite that stayed within r
    // would leave a ring.
    bite.addEllipse(c + QPointF(r * 0.5, -r * 0.36), r * 0.8, r * 0.8);
    return disc.subtracted(bite).simplified();
}

QPainterPath sparkle(QPointF c, qreal size) {
    return kit::starPath(c, 4, size * 0.54, size * 0.19);
}

QPainterPath cloud(QPointF c, qreal size) {
    const qreal s = size;
    QPainterPath path;
    path.addRoundedRect(QRectF(c.x() - s * 0.56, c.y() - s * 0.02, s * 1.12, s * 0.36), s * 0.18,
                        s * 0.18);
    QPainterPath puffs;
    puffs.addEllipse(QPointF(c.x() - s * 0.26, c.y() + s * 0.02), s * 0.25, s * 0.25);
    puffs.addEllipse(QPointF(c.x() + s * 0.06, c.y() - s * 0.14), s * 0.33, s * 0.33);
    puffs.addEllipse(QPointF(c.x() + s * 0.34, c.y() + s * 0.06), s * 0.2, s * 0.2);
    // The puffs overlap, and under the default odd-even rule their overlaps would turn into holes.
    puffs.setFillRule(Qt::WindingFill);
    return path.united(puffs).simplified();
}

QPainterPath shapePath(int shape, QPointF c, qreal size) {
    switch (shape) {
    case 0:
        return moon(c, size);
    case 1:
        return sparkle(c, size);
    default:
        return cloud(c, size);
    }
}

void paintSymbol(QPainter& p, int shape, int colour, QPointF c, qreal size) {
    kit::paintSymbol(p, shapePath(shape, c, size), toneOf(colour), ink, 1.2,
                     QColor(20, 20, 60, 40));
}

void paintFace(QPainter& p) {
    QLinearGradient moonlight(0, 0, 0, CellSize);
    moonlight.setColorAt(0.0, QColor(236, 240, 252));
    moonlight.setColorAt(1.0, QColor(220, 226, 244));
    kit::paintCardBlank(p, QColor(206, 212, 232), moonlight, QColor(156, 162, 196));
}

void paintEraserCard(QPainter& p, int which) {
    paintFace(p);
    QRadialGradient sky(kit::Centre - 8, kit::Centre - 10, 44);
    sky.setColorAt(0.0, QColor(40, 52, 110));
    sky.setColorAt(1.0, QColor(12, 16, 46));
    // Stars of three sizes; tiled as the cover they fill the sky.
    kit::paintBack(p, which, sky, QColor(10, 12, 36), QColor(236, 240, 252), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 220, 200));
        const QPointF stars[] = {{9, 11},  {19, 7}, {31, 10}, {46, 8},  {51, 17}, {8, 24},
                                 {51, 31}, {9, 40}, {50, 45}, {14, 51}, {27, 52}, {41, 51}};
        // The radius cycles with the index through 0.6, 0.95 and 1.3, so reordering the list
        // changes which stars are large.
        for (int i = 0; i < int(std::size(stars)); ++i)
            p.drawEllipse(stars[i], 0.6 + (i % 3) * 0.35, 0.6 + (i % 3) * 0.35);
    });
}

} // namespace

Skin starlightSkin() {
    return {QStringLiteral("starlight.png"), paintFace, paintSymbol, paintEraserCard};
}

} // namespace art
