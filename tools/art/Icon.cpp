// SPDX-License-Identifier: GPL-3.0-or-later
#include "Icon.h"

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

namespace art::icon {

namespace {

using Kind = Element::Kind;

// Describes the icon once, as a list of filled and outlined shapes in a square of DesignSize
// units, and renders that list in two ways: as pixels at a requested size and as SVG text. The
// list runs from back to front, and both renderers walk it in that order, so a later shape covers
// an earlier one. A new kind of shape or a new property has to be handled in both, or the two
// pictures drift apart. A stroke width of 0 means no outline in either.
Element rounded(const QRectF& box, qreal radius, const QColor& top, const QColor& bottom,
                const QColor& stroke = {}, qreal strokeWidth = 0) {
    return {Kind::RoundedRect, box, radius, {}, top, bottom, stroke, strokeWidth};
}

Element ellipse(const QRectF& box, const QColor& top, const QColor& bottom, const QColor& stroke,
                qreal strokeWidth) {
    return {Kind::Ellipse, box, 0, {}, top, bottom, stroke, strokeWidth};
}

// The box is derived from the points because the painted gradient runs from the box's top to its
// bottom, whatever the shape.
Element polygon(const QPolygonF& points, const QColor& top, const QColor& bottom,
                const QColor& stroke, qreal strokeWidth) {
    return {Kind::Polygon, points.boundingRect(), 0, points, top, bottom, stroke, strokeWidth};
}

// Turns a centre and a size into a rectangle: 58 x 58 around (78, 78) starts at (49, 49).
QRectF around(QPointF centre, qreal width, qreal height) {
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

// The symbols of the default skin, one of each kind, in the skin's three colours, with the
// gold of the window's trophy for the fourth.
void addSymbols(QList<Element>& out, const QPointF (&centres)[4]) {
    // Strokes are centred on the edge, so each symbol grows by 1.5 units on every side: the circle
    // of 58 measures 61 across, well inside its card of 88.
    constexpr qreal Stroke = 3;
    const kit::Tone round = kit::toneOf(seaColours[0]);
    const kit::Tone square = kit::toneOf(seaColours[1]);
    const kit::Tone pointed = kit::toneOf(seaColours[2]);
    out << ellipse(around(centres[0], 58, 58), round.light, round.main, round.dark, Stroke);
    out << rounded(around(centres[1], 52, 52), 7, square.light, square.main, square.dark, Stroke);
    const QPointF b = centres[2];
    // The offsets are measured from the card's centre, with the tip 30 above and the base 26
    // below, so the triangle is 64 wide and 56 high.
    out << polygon(QPolygonF({b + QPointF(0, -30), b + QPointF(32, 26), b + QPointF(-32, 26)}),
                   pointed.light, pointed.main, pointed.dark, Stroke);
    const QPointF d = centres[3];
    out << polygon(QPolygonF({d + QPointF(0, -34), d + QPointF(26, 0), d + QPointF(0, 34),
                              d + QPointF(-26, 0)}),
                   QColor(255, 224, 136), palette::goldDark, QColor(120, 78, 18), Stroke);
}

// This form has no alpha, which is why each colour in the SVG is accompanied by a separate
// opacity.
QString colourText(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// Six significant digits without trailing zeros, and a decimal point in every locale, as SVG
// requires: 78 stays "78" and an alpha of 70 out of 255 becomes "0.27451".
QString number(qreal value) {
    return QString::number(value, 'g', 6);
}

QString opacity(const QColor& colour) {
    return number(colour.alphaF());
}

} // namespace

QList<Element> design() {
    QList<Element> out;
    // The plate, lifted off the desktop by a soft shadow, lit from the top.
    out << rounded(QRectF(14, 20, 228, 228), 46, QColor(0, 0, 0, 70), QColor(0, 0, 0, 40));
    // The outline of 4 is centred on the edge, so the plate reaches from 10 to 246 in both
    // directions.
    out << rounded(QRectF(12, 12, 232, 232), 46, palette::tealLight, palette::tealDeep,
                   palette::tealDeep, 4);
    // A gloss over the upper part of the plate: white that fades to nothing at y = 124, so it ends
    // without a visible edge.
    out << rounded(QRectF(22, 20, 212, 104), 38, QColor(255, 255, 255, 64),
                   QColor(255, 255, 255, 0));

    // Four cards in a square, as on the board.
    const QRectF cards[4] = {
        {34, 34, 88, 88}, {134, 34, 88, 88}, {34, 134, 88, 88}, {134, 134, 88, 88}};
    // Shadows come before the cards so that each card covers its own. Shifted by 3 and 5, they end
    // at 125 and 127 for the first card, inside the gap of 12 that runs from 122 to 134.
    for (const QRectF& card : cards)
        out << rounded(card.translated(3, 5), 14, QColor(0, 0, 0, 80), QColor(0, 0, 0, 80));
    for (const QRectF& card : cards)
        out << rounded(card, 14, QColor(255, 255, 252), QColor(222, 230, 222), QColor(30, 56, 54),
                       3);
    // The centres lie at 78 and 178 on both axes, so symbols follow if the cards are moved.
    const QPointF centres[4] = {cards[0].center(), cards[1].center(), cards[2].center(),
                                cards[3].center()};
    addSymbols(out, centres);
    return out;
}

QImage paint(int size) {
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    prepare(p);
    // From here on everything is in design units. Stroke widths and gradients scale along with the
    // shapes, so at half of DesignSize the plate's outline of 4 is 2 pixels wide.
    p.scale(qreal(size) / DesignSize, qreal(size) / DesignSize);
    for (const Element& e : design()) {
        QLinearGradient fill(e.box.topLeft(), e.box.bottomLeft());
        fill.setColorAt(0, e.fillTop);
        fill.setColorAt(1, e.fillBottom);
        p.setBrush(fill);
        // The other branch is needed: the pen of the previous shape would otherwise remain, and a
        // QPen of width 0 still draws a hairline.
        if (e.strokeWidth > 0)
            p.setPen(QPen(e.stroke, e.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p.setPen(Qt::NoPen);
        switch (e.kind) {
        case Kind::RoundedRect:
            p.drawRoundedRect(e.box, e.radius, e.radius);
            break;
        case Kind::Ellipse:
            p.drawEllipse(e.box);
            break;
        case Kind::Polygon:
            p.drawPolygon(e.points);
            break;
        }
    }
    // Painting ends before the image is handed back, not only when the painter goes out of scope.
    p.end();
    return image;
}

QString svg() {
    QString text;
    QTextStream out(&text);
    // Fetched once and used for two passes, first the gradients and then the shapes. The index
    // ties them together: shape 3 is filled by the gradient "fill3", so both loops must count
    // alike.
    const QList<Element> elements = design();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << DesignSize << "\" height=\""
        << DesignSize << "\" viewBox=\"0 0 " << DesignSize << ' ' << DesignSize << "\">\n"
        << "  <defs>\n";
    // A gradient's default units are the shape's own box, as the painter's gradient above.
    for (int i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        out << "    <linearGradient id=\"fill" << i << "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
            << "<stop offset=\"0\" stop-color=\"" << colourText(e.fillTop) << "\" stop-opacity=\""
            << opacity(e.fillTop) << "\"/>"
            << "<stop offset=\"1\" stop-color=\"" << colourText(e.fillBottom)
            << "\" stop-opacity=\"" << opacity(e.fillBottom) << "\"/></linearGradient>\n";
    }
    out << "  </defs>\n";
    for (int i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        out << "  ";
        switch (e.kind) {
        case Kind::RoundedRect:
            // Only rx is written; SVG then takes the same value for ry, which matches the
            // painter's equal radii.
            out << "<rect x=\"" << number(e.box.x()) << "\" y=\"" << number(e.box.y())
                << "\" width=\"" << number(e.box.width()) << "\" height=\""
                << number(e.box.height()) << "\" rx=\"" << number(e.radius) << '"';
            break;
        case Kind::Ellipse:
            // SVG wants a centre and half-axes instead of a box: the circle's box of 58 at (49,
            // 49) becomes cx 78, cy 78 and radii of 29.
            out << "<ellipse cx=\"" << number(e.box.center().x()) << "\" cy=\""
                << number(e.box.center().y()) << "\" rx=\"" << number(e.box.width() / 2)
                << "\" ry=\"" << number(e.box.height() / 2) << '"';
            break;
        case Kind::Polygon: {
            out << "<polygon points=\"";
            // Points are separated by spaces, with none before the first: the triangle gives
            // "78,148 110,204 46,204". The last point is not joined to the first here, since an
            // SVG polygon closes itself.
            for (int k = 0; k < e.points.size(); ++k)
                out << (k ? " " : "") << number(e.points[k].x()) << ',' << number(e.points[k].y());
            out << '"';
            break;
        }
        }
        out << " fill=\"url(#fill" << i << ")\"";
        // Without a stroke attribute SVG draws no outline, as the painter does with no pen. The
        // round joins match the painter's pen.
        if (e.strokeWidth > 0)
            out << " stroke=\"" << colourText(e.stroke) << "\" stroke-opacity=\""
                << opacity(e.stroke) << "\" stroke-width=\"" << number(e.strokeWidth)
                << "\" stroke-linejoin=\"round\"";
        out << "/>\n";
    }
    out << "</svg>\n";
    return text;
}

} // namespace art::icon
