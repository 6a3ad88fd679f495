// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every skin's cards are built from: the attributes a cell shows, where its symbols go, how
// a symbol is filled and outlined, the light edge every card keeps, and the erasers.
//
// Two drawings of the game decide the rules here. The active card's red frame is drawn in mask
// mode (pixel AND pen) over the outer four pixels of a cell, so that edge is light on every card.
// Over an occupied square the active card is shaded by a light grey in mask mode, which keeps of
// each colour channel only the bits the grey has: with the game's grey 0xC0 that is the two high
// bits, so every channel falls into one of four bands (0, 64, 128, 192). Card faces are light in
// every channel (they turn an even grey), outlines are dark in every channel (they stay black),
// and the colours of a symbol stay within one band per channel, so a shaded symbol is one flat
// colour with a black outline on grey instead of stripes.

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <functional>

namespace art::kit {

inline constexpr qreal Centre = 30.0;

inline int shapeOf(int card) {
    return card / 12;
}
inline int colourOf(int card) {
    return card % 3;
}
inline int quantityOf(int card) {
    return (card / 3) % 4 + 1;
}

// One symbol in the middle; two side by side; three as a pyramid; four as a square.
QList<QPointF> symbolCentres(int quantity, qreal spread);

// A colour with a lighter and a darker companion that share its four-band value in every channel.
struct Tone {
    QColor light;
    QColor main;
    QColor dark;
};
Tone toneOf(const QColor& main);

// A symbol: a soft shadow, a fill from the tone's light corner to its dark one, and an outline.
void paintSymbol(QPainter& p, const QPainterPath& path, const Tone& tone, const QColor& ink,
                 qreal inkWidth, const QColor& shadow = QColor(0, 0, 0, 40));
// A small soft highlight on the upper left of a glossy symbol.
void paintGlint(QPainter& p, const QPainterPath& path, int alpha = 170);

// Shapes shared by more than one skin, centred on c and about `size` across; a star's first
// point is straight up.
QPainterPath starPath(QPointF c, int points, qreal outer, qreal inner);
QPainterPath heartPath(QPointF c, qreal size);
QPainterPath diamondPath(QPointF c, qreal size);

// The cell's corners in the table colour and a rounded card face with a one-pixel rim; `face`
// is the brush of the face.
void paintCardBlank(QPainter& p, const QColor& table, const QBrush& face, const QColor& rim);
// The inside of a card back, a rounded panel well within the light edge, filled with `fill` inside
// a one-pixel `edge`; returns the panel, for the pattern a skin draws clipped to it.
QPainterPath paintBackPanel(QPainter& p, const QBrush& fill, const QColor& edge);

// Eraser `which` (0 to 2): on a light medallion, a rubber block seen slightly from above, tilted;
// the three differ in material: pink rubber, red-and-blue for pencil and ink, white vinyl in a
// sleeve.
void paintEraser(QPainter& p, int which, const QColor& medallion, const QColor& rim);

// An eraser card's back over a face already drawn: the back panel filled with `fill` inside a
// one-pixel `edge`, the skin's `pattern` clipped to the panel, and eraser `which` on a
// `medallion` rimmed in `edge`. A pattern that reaches the panel's edge covers the inner half of
// that line, so `edgeOverPattern` draws the line once more after the pattern.
void paintBack(QPainter& p, int which, const QBrush& fill, const QColor& edge,
               const QColor& medallion, const std::function<void(QPainter&)>& pattern,
               bool edgeOverPattern = false);

} // namespace art::kit
