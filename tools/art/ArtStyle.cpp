// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtStyle.h"

#include <QFile>
#include <QFontDatabase>
#include <QLinearGradient>

namespace art {

// Supplies the fonts, blank canvases and painting steps that pictures are composed from. A font
// request works only from a list of families, so loading the extra Tahoma file has to come first,
// or the next family in the list is used. The bevel painters stack offset copies of one path and
// put the painter's state back when done. Shadowed text paints its shadow itself and hands the
// letters on to the letter painter, which consults two file-level variables that decide whether
// texts are logged and whether letters are painted.
void Fonts::load() {
    // Wine ships a metric clone of Tahoma outside fontconfig's search path. Its "bold" face has
    // the regular's thin stems, so only the regular is loaded: bold is then thickened by the font
    // engine, as in the game's window.
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(regular)) QFontDatabase::addApplicationFont(regular);
}

static QFont withFallbacks(const QStringList& families, qreal pixelSize, int weight) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont Fonts::tahoma(qreal pixelSize, bool bold) {
    QFont font = withFallbacks({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, pixelSize,
                               bold ? QFont::Bold : QFont::Normal);
    // The thickened letters keep the regular advances: a little more room keeps them apart.
    if (bold) font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

QFont Fonts::display(qreal pixelSize) {
    // "Impact" is deliberately not asked for: on these systems it resolves to a symbol font.
    return withFallbacks({QStringLiteral("Bebas Neue"), QStringLiteral("DejaVu Sans Condensed"),
                          QStringLiteral("DejaVu Sans")},
                         pixelSize, QFont::Bold);
}

QFont Fonts::arial(qreal pixelSize, bool bold) {
    return withFallbacks(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
        pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QImage transparentImage(int width, int height, int scale) {
    return filledImage(width, height, Qt::transparent, scale);
}

// A new QImage holds undefined pixels, so the fill is needed even for a transparent picture. A 100
// x 50 picture at scale 2 gets 200 x 100 pixels, and the device pixel ratio lets painters still
// address it as 100 x 50.
QImage filledImage(int width, int height, const QColor& colour, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    image.setDevicePixelRatio(scale);
    return image;
}

void prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Blends each channel in a straight line, alpha included: t = 0 gives a, t = 1 gives b, and red
// 100 towards 200 at t = 0.25 gives 125. The factor is not clamped here, so callers keep it within
// 0 to 1.
QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

void paintRecess(QPainter& painter, const QPainterPath& shape, const QColor& interior) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::baseHighlight);
    // The two shifted copies go down first. The interior then covers them except for a sliver one
    // unit wide on each side, and that sliver is the rim.
    painter.drawPath(shape.translated(1, 1));
    painter.setBrush(palette::baseDark);
    painter.drawPath(shape.translated(-1, -1));
    painter.setBrush(interior);
    painter.drawPath(shape);

    // Clipped to the shape, the strokes shifted down and right stay visible only along the upper
    // and left edges; the parts beyond the lower right are cut off.
    painter.setClipPath(shape);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // Alpha falls from 70 to 48 to 26 as the offset grows from 0.5 to 2.5, so the shadow fades
        // inwards.
        painter.setPen(QPen(QColor(0, 0, 0, 70 - 22 * i), 1.0));
        painter.drawPath(shape.translated(0.5 + i, 0.5 + i));
    }
    painter.restore();
}

void paintRaised(QPainter& painter, const QPainterPath& shape, const QColor& top,
                 const QColor& bottom, const QColor& outline) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawPath(shape.translated(0.8, 1.4));

    const QRectF bounds = shape.boundingRect();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.setBrush(gradient);
    painter.drawPath(shape);

    // The clip keeps the highlight, drawn one unit lower, from spilling out below the plate.
    painter.setClipPath(shape);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
    painter.drawPath(shape.translated(0, 1));
    // The outline is centred on the edge, so with the clip still on its outer half would be lost.
    painter.setClipping(false);

    painter.setPen(QPen(outline, 1.0));
    painter.drawPath(shape);
    painter.restore();
}

namespace {
// Borrowed, not owned: the vector has to outlive the recording, which lasts until another call
// replaces the pointer.
std::vector<DrawnText>* textLog = nullptr;
bool drawTheLetters = true;
} // namespace

// Both settings stay in force for all later drawing. Passing null with the default second argument
// ends the recording and brings the letters back.
void recordTexts(std::vector<DrawnText>* log, bool letters) {
    textLog = log;
    drawTheLetters = letters;
}

void drawLetters(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                 int flags) {
    // Logged before the check on letters, so a text is recorded even when it is not painted. The
    // bounds depend on the painter's current font and are mapped through its transform, so a moved
    // or scaled painter logs the moved or scaled box.
    if (textLog) {
        const QRectF bounds = painter.boundingRect(box, flags, text);
        textLog->push_back({text, colour, painter.transform().mapRect(bounds)});
    }
    if (!drawTheLetters) return;
    painter.save();
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

// The font is set on the painter first because drawLetters takes it from there. The shadow goes
// straight to the painter, so it is neither logged nor left out with the letters.
void drawShadowedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& colour, const QColor& shadow, int flags) {
    painter.save();
    painter.setFont(font);
    painter.setPen(shadow);
    painter.drawText(box.translated(0, 1), flags, text);
    drawLetters(painter, box, text, colour, flags);
    painter.restore();
}

} // namespace art
