// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinKit.h"

#include "ArtStyle.h"
#include "Skins.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>

namespace art::kit {

// Holds the drawing steps that skins share, all in the coordinates of one card cell. A symbol is
// built by placing centres, making a path around each, and passing it with a tone to paintSymbol,
// with paintGlint on top if wanted. A back is layered by paintBack over a finished face: panel,
// clipped pattern, then eraser. Several helpers leave their pen and brush set on the painter, so
// code that draws afterwards must set its own.
QList<QPointF> symbolCentres(int quantity, qreal spread) {
    const qreal lo = Centre - spread;
    const qreal hi = Centre + spread;
    switch (quantity) {
    case 1:
        return {{Centre, Centre}};
    case 2:
        return {{lo, Centre}, {hi, Centre}};
    case 3:
        // With a spread of 10 the centres are (30, 20), (20, 40) and (40, 40).
        return {{Centre, lo}, {lo, hi}, {hi, hi}};
    // Also catches any quantity outside 1 to 4, though quantityOf gives only those four for cards
    // from 0 up.
    default:
        return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
    }
}

// For (40, 140, 225) the light tone is (63, 166, 251) and the dark one (14, 130, 199). Red would
// rise to 66 and green fall to 114, so both are held at their band's limits. The main colour
// passes through unchanged.
Tone toneOf(const QColor& main) {
    // Each channel moves only within its band of 64, so the shading flattens the tone to one
    // colour instead of cutting it into stripes.
    const auto shifted = [&main](int by) {
        const auto channel = [by](int v) {
            // The two high bits give the band's lowest value: 0, 64, 128 or 192.
            const int band = v & 0xC0;
            return std::clamp(v + by, band + 2, band + 63);
        };
        return QColor(channel(main.red()), channel(main.green()), channel(main.blue()));
    };
    return {shifted(26), main, shifted(-26)};
}

void paintSymbol(QPainter& p, const QPainterPath& path, const Tone& tone, const QColor& ink,
                 qreal inkWidth, const QColor& shadow) {
    const QRectF box = path.boundingRect();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // Drawn first and without a pen, so only its lower right rim shows past the symbol.
    p.drawPath(path.translated(0.6, 1.2));
    // The gradient blends between colours of the same band, so the steps in between stay in that
    // band too.
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0.0, tone.light);
    fill.setColorAt(0.45, tone.main);
    fill.setColorAt(1.0, tone.dark);
    p.setBrush(fill);
    p.setPen(QPen(ink, inkWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void paintGlint(QPainter& p, const QPainterPath& path, int alpha) {
    const QRectF box = path.boundingRect();
    p.save();
    // Intersecting keeps a clip the caller has already set; replacing it would let the glint spill
    // outside.
    p.setClipPath(path, Qt::IntersectClip);
    // Well inside the outline, so it never cuts a point or a lobe off a shaded symbol.
    QRadialGradient glint(box.left() + box.width() * 0.38, box.top() + box.height() * 0.34,
                          box.width() * 0.16);
    glint.setColorAt(0.0, QColor(255, 255, 255, alpha));
    glint.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glint);
    // Filling the whole box is enough: past its radius the gradient continues with its last stop,
    // which is fully transparent.
    p.drawRect(box);
    p.restore();
}

QPainterPath starPath(QPointF c, int points, qreal outer, qreal inner) {
    QPainterPath path;
    // Outer and inner corners alternate, starting with an outer one at -90 degrees, which is up
    // because y grows downwards. Five points give ten corners, 36 degrees apart.
    for (int k = 0; k < 2 * points; ++k) {
        const qreal r = k % 2 == 0 ? outer : inner;
        const qreal a = qDegreesToRadians(-90.0 + 180.0 / points * k);
        const QPointF point = c + QPointF(r * qCos(a), r * qSin(a));
        if (k == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Runs from the bottom tip up the left side to the notch, then back down the right. The right half
// mirrors the left, so a number changed in one half needs the same change in the other.
QPainterPath heartPath(QPointF c, qreal s) {
    QPainterPath path;
    path.moveTo(c.x(), c.y() + s * 0.5);
    path.cubicTo(c.x() - s * 0.2, c.y() + s * 0.3, c.x() - s * 0.56, c.y() + s * 0.08,
                 c.x() - s * 0.52, c.y() - s * 0.2);
    path.cubicTo(c.x() - s * 0.48, c.y() - s * 0.52, c.x() - s * 0.08, c.y() - s * 0.56, c.x(),
                 c.y() - s * 0.24);
    path.cubicTo(c.x() + s * 0.08, c.y() - s * 0.56, c.x() + s * 0.48, c.y() - s * 0.52,
                 c.x() + s * 0.52, c.y() - s * 0.2);
    path.cubicTo(c.x() + s * 0.56, c.y() + s * 0.08, c.x() + s * 0.2, c.y() + s * 0.3, c.x(),
                 c.y() + s * 0.5);
    path.closeSubpath();
    return path;
}

// Narrower than it is tall: 0.84 of the size across and the full size from top to bottom.
QPainterPath diamondPath(QPointF c, qreal s) {
    QPainterPath path;
    path.moveTo(c.x(), c.y() - s * 0.5);
    path.lineTo(c.x() + s * 0.42, c.y());
    path.lineTo(c.x(), c.y() + s * 0.5);
    path.lineTo(c.x() - s * 0.42, c.y());
    path.closeSubpath();
    return path;
}

void paintCardBlank(QPainter& p, const QColor& table, const QBrush& face, const QColor& rim) {
    p.fillRect(QRectF(0, 0, CellSize, CellSize), table);
    p.setPen(QPen(rim, 1.0));
    p.setBrush(face);
    // The half-pixel inset puts the one-unit rim exactly on the second pixel from each side,
    // leaving the outermost pixel in the table colour.
    p.drawPath(roundedRect(QRectF(1.5, 1.5, 57, 57), 6));
}

namespace {

// The edge line covers units 5 to 6 from each side, so the outer five stay light and the red frame
// never meets the panel.
QPainterPath backPanel() {
    return roundedRect(QRectF(5.5, 5.5, 49, 49), 4);
}

} // namespace

QPainterPath paintBackPanel(QPainter& p, const QBrush& fill, const QColor& edge) {
    const QPainterPath panel = backPanel();
    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill);
    p.drawPath(panel);
    return panel;
}

namespace {

// Draws around the origin, so the caller must first move the painter to the block's centre. The
// shadow's offset turns with the block: (1.5, 2.5) becomes about (2.5, 1.4), still to the lower
// right.
void paintEraserBlock(QPainter& p, int which) {
    const QRectF body(-15, -7.5, 30, 15);
    p.save();
    p.rotate(-30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(roundedRect(body.translated(1.5, 2.5), 3.5));

    const QPainterPath shape = roundedRect(body, 3.5);
    const QPen outline(QColor(40, 30, 40), 1.2);
    const QPainterPath shine = roundedRect(QRectF(-13, -6, 26, 3.5), 1.7);
    switch (which) {
    case 0: {
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0.0, QColor(255, 184, 196));
        g.setColorAt(0.45, QColor(240, 120, 148));
        g.setColorAt(1.0, QColor(196, 70, 104));
        p.setBrush(g);
        p.setPen(outline);
        p.drawPath(shape);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawPath(shine);
        break;
    }
    case 1: {
        QLinearGradient red(body.topLeft(), body.bottomLeft());
        red.setColorAt(0.0, QColor(250, 124, 112));
        red.setColorAt(1.0, QColor(178, 36, 40));
        QLinearGradient blue(body.topLeft(), body.bottomLeft());
        blue.setColorAt(0.0, QColor(124, 164, 250));
        blue.setColorAt(1.0, QColor(30, 64, 170));
        p.setPen(Qt::NoPen);
        // Each half is the full shape clipped at x = 0, which keeps the outer ends rounded and the
        // seam straight. The restore lifts the first clip before the other half is drawn.
        p.save();
        p.setClipRect(QRectF(-20, -10, 20, 20));
        p.setBrush(red);
        p.drawPath(shape);
        p.restore();
        p.save();
        p.setClipRect(QRectF(0, -10, 20, 20));
        p.setBrush(blue);
        p.drawPath(shape);
        p.restore();
        // Without this the outline's drawPath would fill the shape again and cover both colours.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
        p.drawLine(QPointF(0, -7.5), QPointF(0, 7.5));
        p.setPen(outline);
        p.drawPath(shape);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 100));
        p.drawPath(shine);
        break;
    }
    default: {
        QLinearGradient white(body.topLeft(), body.bottomLeft());
        white.setColorAt(0.0, QColor(255, 255, 255));
        white.setColorAt(1.0, QColor(206, 212, 214));
        p.setBrush(white);
        p.setPen(outline);
        p.drawPath(shape);
        // The sleeve stands 0.8 out above and below the block and ends 1.5 before its right end,
        // so vinyl shows on both sides.
        const QRectF sleeve(-4, -8.3, 17.5, 16.6);
        QLinearGradient yellow(sleeve.topLeft(), sleeve.bottomLeft());
        yellow.setColorAt(0.0, QColor(255, 214, 90));
        yellow.setColorAt(1.0, QColor(222, 150, 24));
        p.setBrush(yellow);
        p.drawRect(sleeve);
        p.setPen(QPen(QColor(40, 30, 40, 200), 1.6));
        for (qreal x : {-0.5, 3.0, 6.5}) p.drawLine(QPointF(x, -5), QPointF(x, 5));
        break;
    }
    }
    p.restore();
}

} // namespace

void paintEraser(QPainter& p, int which, const QColor& medallion, const QColor& rim) {
    // The medallion keeps the block readable on every back, busy or dark.
    p.save();
    p.setPen(QPen(rim, 1.4));
    p.setBrush(medallion);
    p.drawEllipse(QPointF(Centre, Centre), 20.5, 20.5);

    p.translate(Centre, Centre + 1);
    // Scaled up, the block's half diagonal is about 18.4; with the shift of 1 it still fits inside
    // the medallion's radius of 20.5.
    p.scale(1.1, 1.1);
    paintEraserBlock(p, which);
    p.restore();

    // Crumbs rubbed off the eraser.
    p.setPen(Qt::NoPen);
    // Placed after the restore because the crumbs are given in cell coordinates; they lie on the
    // lower right of the medallion.
    p.setBrush(QColor(90, 80, 90, 200));
    for (const QPointF& crumb : {QPointF(40.5, 43), QPointF(44, 39.5), QPointF(37, 46)})
        p.drawEllipse(crumb, 1.1, 1.1);
}

// The pattern must hold a callable, as calling an empty std::function throws. It may change pen,
// brush or transform freely, since the painter's state is restored after it.
void paintBack(QPainter& p, int which, const QBrush& fill, const QColor& edge,
               const QColor& medallion, const std::function<void(QPainter&)>& pattern,
               bool edgeOverPattern) {
    const QPainterPath panel = paintBackPanel(p, fill, edge);
    p.save();
    p.setClipPath(panel);
    pattern(p);
    p.restore();
    if (edgeOverPattern) {
        p.setPen(QPen(edge, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(panel);
    }
    // Comes last so that the medallion covers the pattern behind the eraser.
    paintEraser(p, which, medallion, edge);
}

} // namespace art::kit
