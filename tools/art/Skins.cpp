#include "Skins.h"

#include "ArtStyle.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

// Card layout shared by the skins. The active card's red frame is drawn in mask mode over the
// outer four pixels of a cell, so every skin keeps that ring light (the frame then shows red)
// and its symbols well inside (8..52).
constexpr qreal Centre = 30.0;
constexpr qreal Spread = 12.0;
constexpr qreal SymbolSize = 20.0;

// One symbol in the middle; two side by side; three as a pyramid; four as a square.
QList<QPointF> symbolCentres(int quantity, qreal spread = Spread) {
    const qreal lo = Centre - spread;
    const qreal hi = Centre + spread;
    switch (quantity) {
    case 1:
        return {{Centre, Centre}};
    case 2:
        return {{lo, Centre}, {hi, Centre}};
    case 3:
        return {{Centre, lo}, {lo, hi}, {hi, hi}};
    default:
        return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
    }
}

int shapeOf(int card) {
    return card / 12;
}
int colourOf(int card) {
    return card % 3;
}
int quantityOf(int card) {
    return (card / 3) % 4 + 1;
}

struct Tone {
    QColor light;
    QColor main;
    QColor dark;
};

// A glossy token: soft shadow, diagonal gradient, dark outline and a glint on the upper left.
void paintToken(QPainter& p, const QPainterPath& path, const Tone& tone, const QColor& shadow) {
    const QRectF box = path.boundingRect();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawPath(path.translated(0.7, 1.4));

    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0.0, tone.light);
    fill.setColorAt(0.5, tone.main);
    fill.setColorAt(1.0, mix(tone.main, tone.dark, 0.6));
    p.setBrush(fill);
    p.setPen(QPen(tone.dark, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);

    p.setClipPath(path, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    QRadialGradient glint(box.left() + box.width() * 0.36, box.top() + box.height() * 0.3,
                          box.width() * 0.32);
    glint.setColorAt(0.0, QColor(255, 255, 255, 190));
    glint.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(glint);
    p.drawRect(box);
    p.restore();
}

// A rubber block seen slightly from above, tilted, centred on the origin; the three erasers
// differ in material: pink rubber, red-and-blue for pencil and ink, white vinyl in a sleeve.
void paintEraserBlock(QPainter& p, int which) {
    const QRectF body(-15, -7.5, 30, 15);
    p.save();
    p.rotate(-30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(roundedRect(body.translated(1.5, 2.5), 3.5));

    const QPainterPath shape = roundedRect(body, 3.5);
    const QPen outline(QColor(40, 30, 40), 1.1);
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

void paintEraserMotif(QPainter& p, int which, const QColor& crumbs) {
    QRadialGradient halo(Centre, Centre, 20);
    halo.setColorAt(0.0, QColor(255, 255, 240, 90));
    halo.setColorAt(1.0, QColor(255, 255, 240, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(Centre, Centre), 20, 20);

    p.save();
    p.translate(Centre, Centre + 1);
    p.scale(1.15, 1.15);
    paintEraserBlock(p, which);
    p.restore();

    // Crumbs rubbed off the eraser.
    p.setPen(Qt::NoPen);
    p.setBrush(crumbs);
    for (const QPointF& crumb : {QPointF(42, 44), QPointF(46, 41), QPointF(39, 47.5)})
        p.drawEllipse(crumb, 1.2, 1.2);
}

// ---------------------------------------------------------------------------------------------
// "sea": glossy circles, squares and triangles on ivory cards; the erasers on a sea-green panel.

// Red, green and blue of clearly different lightness, so that they stay apart for red-green
// colour blindness and under the light grey that dims an occupied square.
const Tone seaTones[3] = {
    {QColor(250, 118, 104), QColor(212, 42, 46), QColor(128, 16, 24)},
    {QColor(150, 228, 120), QColor(58, 172, 64), QColor(22, 104, 36)},
    {QColor(120, 168, 250), QColor(40, 88, 210), QColor(18, 40, 128)},
};

const QColor seaTableColour(218, 227, 222);

QPainterPath seaShape(int shape, QPointF c, qreal size) {
    QPainterPath path;
    switch (shape) {
    case 0:
        path.addEllipse(c, size / 2, size / 2);
        break;
    case 1: {
        // A square looks larger than a circle of the same width; shrink it to balance them.
        const qreal side = size * 0.88;
        path.addRoundedRect(QRectF(c.x() - side / 2, c.y() - side / 2, side, side), 2.2, 2.2);
        break;
    }
    default: {
        const qreal w = size * 1.04;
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

void paintSeaFace(QPainter& p, bool withCorners) {
    if (withCorners) p.fillRect(QRectF(0, 0, CellSize, CellSize), seaTableColour);
    const QPainterPath face = roundedRect(QRectF(1.5, 1.5, 57, 57), 6);
    QLinearGradient gradient(0, 0, 0, CellSize);
    gradient.setColorAt(0.0, QColor(255, 255, 252));
    gradient.setColorAt(1.0, QColor(236, 240, 234));
    p.setPen(QPen(QColor(146, 162, 154), 1.0));
    p.setBrush(gradient);
    p.drawPath(face);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawPath(roundedRect(QRectF(2.5, 2.5, 55, 55), 5));
}

void paintSeaCell(QPainter& p, int card) {
    if (card >= 36) {
        paintSeaEraser(p, card - 36, true);
        return;
    }
    paintSeaFace(p, true);
    for (const QPointF& c : symbolCentres(quantityOf(card)))
        paintSeaSymbol(p, shapeOf(card), colourOf(card), c, SymbolSize);
}

// ---------------------------------------------------------------------------------------------
// "velvet": jewels (diamond, heart, star) on midnight velvet inside a gold rim.

const Tone velvetTones[3] = {
    {QColor(255, 170, 150), QColor(240, 70, 70), QColor(120, 14, 30)},
    {QColor(190, 255, 170), QColor(70, 206, 96), QColor(14, 96, 44)},
    {QColor(170, 210, 255), QColor(66, 130, 250), QColor(20, 44, 150)},
};

QPainterPath velvetShape(int shape, QPointF c, qreal size) {
    QPainterPath path;
    const qreal s = size;
    switch (shape) {
    case 0: // diamond
        path.moveTo(c.x(), c.y() - s * 0.56);
        path.lineTo(c.x() + s * 0.42, c.y());
        path.lineTo(c.x(), c.y() + s * 0.56);
        path.lineTo(c.x() - s * 0.42, c.y());
        path.closeSubpath();
        break;
    case 1: // heart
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
        break;
    default: { // five-pointed star
        const qreal outer = s * 0.58;
        const qreal inner = outer * 0.45;
        const QPointF centre(c.x(), c.y() + s * 0.05);
        for (int k = 0; k < 10; ++k) {
            const qreal r = k % 2 == 0 ? outer : inner;
            const qreal a = qDegreesToRadians(-90.0 + 36.0 * k);
            const QPointF point = centre + QPointF(r * qCos(a), r * qSin(a));
            if (k == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        path.closeSubpath();
        break;
    }
    }
    return path;
}

void paintVelvetFace(QPainter& p) {
    // The rim is light, so the active card's mask-drawn frame shows red on it.
    p.fillRect(QRectF(0, 0, CellSize, CellSize), QColor(226, 214, 188));
    QLinearGradient rim(0, 0, CellSize, CellSize);
    rim.setColorAt(0.0, QColor(255, 236, 170));
    rim.setColorAt(0.5, QColor(226, 182, 92));
    rim.setColorAt(1.0, QColor(246, 214, 140));
    p.setPen(QPen(QColor(150, 110, 40), 1.0));
    p.setBrush(rim);
    p.drawPath(roundedRect(QRectF(1.5, 1.5, 57, 57), 6));

    const QRectF inner(5.5, 5.5, 49, 49);
    QRadialGradient velvet(Centre - 6, Centre - 8, 40);
    velvet.setColorAt(0.0, QColor(70, 52, 104));
    velvet.setColorAt(1.0, QColor(30, 20, 52));
    p.setPen(QPen(QColor(110, 76, 30), 1.0));
    p.setBrush(velvet);
    p.drawPath(roundedRect(inner, 3.5));
}

void paintVelvetEraser(QPainter& p, int which) {
    paintVelvetFace(p);
    // A lattice of small gold dots; tiled as the cover it reads as a quilted lid.
    p.save();
    p.setClipPath(roundedRect(QRectF(6, 6, 48, 48), 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 140, 60));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            p.drawEllipse(QPointF(9 + col * 7 + (row % 2) * 3.5, 9 + row * 7), 0.9, 0.9);
    p.restore();
    paintEraserMotif(p, which, QColor(255, 230, 170, 220));
}

void paintVelvetCell(QPainter& p, int card) {
    if (card >= 36) {
        paintVelvetEraser(p, card - 36);
        return;
    }
    paintVelvetFace(p);
    const Tone& tone = velvetTones[colourOf(card)];
    // The velvet inside the rim is smaller than a sea card's face: smaller, closer jewels.
    for (const QPointF& c : symbolCentres(quantityOf(card), 11.5)) {
        const QPainterPath path = velvetShape(shapeOf(card), c, 18);
        // A faint glow lifts the jewels off the dark cloth.
        p.setPen(QPen(QColor(tone.light.red(), tone.light.green(), tone.light.blue(), 60), 3.0,
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        paintToken(p, path, tone, QColor(0, 0, 0, 90));
    }
}

} // namespace

void paintSeaSymbol(QPainter& p, int shape, int colour, QPointF centre, qreal size) {
    paintToken(p, seaShape(shape, centre, size), seaTones[colour], QColor(40, 60, 50, 50));
}

void paintSeaEraser(QPainter& p, int which, bool withCorners) {
    paintSeaFace(p, withCorners);
    const QPainterPath panel = roundedRect(QRectF(5.5, 5.5, 49, 49), 4);
    QLinearGradient back(0, 0, CellSize, CellSize);
    back.setColorAt(0.0, QColor(52, 128, 132));
    back.setColorAt(1.0, QColor(22, 70, 86));
    p.setPen(QPen(QColor(16, 48, 56), 1.0));
    p.setBrush(back);
    p.drawPath(panel);

    // Waves; tiled as the cover they join up into a calm sea.
    p.save();
    p.setClipPath(panel);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 34), 1.3));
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
    p.restore();
    paintEraserMotif(p, which, QColor(255, 246, 230, 200));
}

const QList<Skin>& skins() {
    static const QList<Skin> list{
        {QStringLiteral("sea.png"), paintSeaCell},
        {QStringLiteral("velvet.png"), paintVelvetCell},
    };
    return list;
}

QImage paintSheet(const Skin& skin) {
    QImage sheet = filledImage(CellSize * SheetColumns, CellSize * SheetRows, Qt::white);
    QPainter p(&sheet);
    prepare(p);
    for (int card = 0; card < CardCount; ++card) {
        p.save();
        p.translate(CellSize * (card % SheetColumns), CellSize * (card / SheetColumns));
        p.setClipRect(QRectF(0, 0, CellSize, CellSize));
        skin.paintCell(p, card);
        p.restore();
    }
    p.end();
    return sheet.convertToFormat(QImage::Format_RGB32);
}

} // namespace art
