// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shared look of every generated picture: one palette, one set of fonts, and the few
// bevel and well primitives that the frame art, the buttons and the icons are built from.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <vector>

namespace art {

namespace palette {
// The window's own background colour; flat areas of the frame art keep exactly this value.
inline const QColor base{155, 172, 162};
inline const QColor baseLight{192, 206, 198};
inline const QColor baseHighlight{226, 234, 229};
inline const QColor baseShadow{118, 136, 127};
inline const QColor baseDark{74, 92, 84};

// Title band, button rail and keys.
inline const QColor tealLight{96, 146, 140};
inline const QColor teal{58, 104, 102};
inline const QColor tealDark{36, 72, 72};
inline const QColor tealDeep{20, 44, 46};

inline const QColor cream{248, 243, 228};
inline const QColor gold{238, 186, 72};
inline const QColor goldDark{170, 116, 30};
inline const QColor green{118, 222, 92};
inline const QColor alarm{206, 62, 52};
inline const QColor ink{32, 40, 38};

// The well behind the counters: pale, so the default dark label text reads well on it.
inline const QColor lcd{228, 234, 222};
} // namespace palette

// Fonts close to the ones the window's layout was drawn for. Every family comes with a fallback
// present on every machine, so a missing font changes the look, never the result's existence.
struct Fonts {
    // Registers the Tahoma clones that fontconfig does not search. Call once after the
    // application object exists.
    static void load();
    static QFont tahoma(qreal pixelSize, bool bold);
    // Condensed heavy lettering in the manner of Impact.
    static QFont display(qreal pixelSize);
    static QFont arial(qreal pixelSize, bool bold);
};

// A transparent or filled picture of `width` x `height` layout pixels with `scale` device pixels
// to each: a painter on it draws in layout pixels, so one drawing serves every scale.
QImage transparentImage(int width, int height, int scale = 1);
QImage filledImage(int width, int height, const QColor& colour, int scale = 1);

// Anti-aliased painting with smooth pixmap transforms on the given picture.
void prepare(QPainter& painter);

QPainterPath roundedRect(const QRectF& rect, qreal radius);

// A recess cut into the plate: dark rim on the upper left, light rim on the lower right, an inner
// shadow along the top, then the interior colour.
void paintRecess(QPainter& painter, const QPainterPath& shape, const QColor& interior);

// A raised plate: soft shadow below, vertical gradient, a highlight along its upper edge and a
// dark outline.
void paintRaised(QPainter& painter, const QPainterPath& shape, const QColor& top,
                 const QColor& bottom, const QColor& outline);

// Text centred in a box, with a one-pixel shadow below it.
void drawShadowedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& colour, const QColor& shadow, int flags = Qt::AlignCenter);

// The letters of a text in the painter's font, in one colour. Every text of the pictures is drawn
// through here (shadows are not texts), so that it can be recorded.
void drawLetters(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                 int flags = Qt::AlignCenter);

// A text as a picture carries it, for measuring how it stands out from what lies behind it.
struct DrawnText {
    QString text;
    QColor colour;
    QRectF box; // where its letters may lie, in the picture's device pixels
};
// From now on every text drawn is added to `log` (nothing when null); with `letters` false the
// letters themselves are left out, so the picture shows what lies behind them, shadows included.
void recordTexts(std::vector<DrawnText>* log, bool letters = true);

QColor mix(const QColor& a, const QColor& b, qreal t);

} // namespace art
