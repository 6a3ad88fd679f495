// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowArt.h"

#include "ArtStyle.h"
#include "Skins.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {

using namespace palette;

namespace {

// Paints the pictures the game window is made of: its background, the button column, the small
// window controls, the hand pointer and the mouse and card pictures. paintBackground() runs a
// fixed series of painters over one opaque image, and paintButtonColumn() then needs that image,
// because it cuts its own ground out of it. The other pictures start from a transparent image and
// stand alone. Coordinates are in unscaled units throughout, with the scale handed to the image
// when it is created. Helpers set the pen and brush they need, since earlier ones leave theirs
// behind.
constexpr int TitleBandHeight = 46;

void paintTitleBand(QPainter& p) {
    const QRectF band(0, 0, layout::background.width(), TitleBandHeight);
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    // Light at the top, but not so light that the cream title does not stand out from it.
    g.setColorAt(0.0, mix(tealLight, teal, 0.6));
    g.setColorAt(0.55, teal);
    g.setColorAt(1.0, tealDark);
    p.fillRect(band, g);
    p.fillRect(QRectF(0, 0, band.width(), 1), QColor(255, 255, 255, 70));
    // Three lines, each one unit high, step from the band's dark edge back to the base colour.
    // They end at 49, above the groove that paintFrame() starts at 51.5.
    p.fillRect(QRectF(0, TitleBandHeight, band.width(), 1), tealDeep);
    p.fillRect(QRectF(0, TitleBandHeight + 1, band.width(), 1), baseShadow);
    p.fillRect(QRectF(0, TitleBandHeight + 2, band.width(), 1), mix(baseShadow, base, 0.5));

    // The name, centred between the minimise and exit controls.
    const QRectF titleBox(60, 3, 277, TitleBandHeight - 4);
    const QFont title = Fonts::display(36);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    // The translucent copy has to come first, so that the cream letters cover all of it but the
    // offset rim at the lower right.
    p.drawText(titleBox.translated(1.5, 2), Qt::AlignCenter, QStringLiteral("QUATRELO"));
    drawLetters(p, titleBox, QStringLiteral("QUATRELO"), cream);

    // The three card symbols on either side of the name.
    const qreal half = QFontMetricsF(title).horizontalAdvance(QStringLiteral("QUATRELO")) / 2;
    const qreal centre = titleBox.center().x();
    const qreal y = TitleBandHeight / 2.0 + 1;
    for (int i = 0; i < 3; ++i) {
        // The distance is measured from the middle of the name, so the symbols follow its real
        // width in this font. Beyond the half width they sit at 14, 29 and 44, which leaves about
        // 5 between symbols of size 10.
        const qreal offset = half + 14 + 15 * i;
        // Counting down from 2 puts symbol 2 next to the name and symbol 0 outermost; both sides
        // use the same offset, so they mirror each other.
        paintSeaSymbol(p, 2 - i, 2 - i, QPointF(centre - offset, y), 10);
        paintSeaSymbol(p, 2 - i, 2 - i, QPointF(centre + offset, y), 10);
    }
}

void paintBoardTray(QPainter& p) {
    // One recess takes the board and the next-card preview hanging below it.
    const QRect& box = layout::greyBox;
    const QRect& pv = layout::preview;
    // The preview's part is stretched upwards by 10 instead of 5 to reach into the board's part.
    // The two only become one outline where they overlap, so moving either rectangle in the layout
    // can split the tray.
    QPainterPath tray = roundedRect(QRectF(box.adjusted(-5, -5, 5, 5)), 6);
    tray = tray.united(roundedRect(QRectF(pv.adjusted(-5, -10, 5, 5)), 6));
    paintRecess(p, tray.simplified(), QColor(64, 84, 78));

    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(QRectF(box));
    p.drawRect(QRectF(pv));
}

void paintTimeWell(QPainter& p) {
    const QRect& bar = layout::timeBar;
    paintRecess(p, roundedRect(QRectF(bar.adjusted(-4, -4, 4, 4)), 5), QColor(64, 64, 64));
}

void paintCounters(QPainter& p) {
    // The wells take their position from the layout but their size from the numbers here, so a
    // larger counter rectangle needs a larger well as well.
    const QRectF cardsWell(layout::cardsLeft.x() - 6, layout::cardsLeft.y() - 3, 46, 21);
    const QRectF scoreWell(layout::score.x() - 6, layout::score.y() - 4, 96, 32);
    paintRecess(p, roundedRect(cardsWell, 4), lcd);
    paintRecess(p, roundedRect(scoreWell, 5), lcd);

    const QFont caption = Fonts::display(15);
    const QColor text = tealDeep; // dark enough to read on the base colour
    const QColor shadow = baseHighlight;
    // The box begins at 100 and is 106 narrower than the well's left edge, so the right-aligned
    // caption ends 6 short of the well. The same sum with 150 and 156 gives SCORE the same gap.
    drawShadowedText(p, QRectF(100, cardsWell.top(), cardsWell.left() - 106, cardsWell.height()),
                     QStringLiteral("CARDS"), caption, text, shadow,
                     Qt::AlignRight | Qt::AlignVCenter);
    drawShadowedText(p, QRectF(150, scoreWell.top() + 10, scoreWell.left() - 156, 22),
                     QStringLiteral("SCORE"), caption, text, shadow,
                     Qt::AlignRight | Qt::AlignVCenter);
}

// Three faint copies are laid at offsets of 3, 2 and 1 downwards. Where all three overlap they add
// up to roughly 24 percent cover against 9 for one alone, so the shadow fades outwards.
void paintColumnShadow(QPainter& p) {
    p.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(30, 50, 44, 22));
        p.drawPath(roundedRect(QRectF(layout::column).translated(i * 0.7, i), 8));
    }
}

// This shadow belongs to the background, while the plate that lies over it is a separate picture
// made by paintWebLink(); both rely on layout::webLink.
void paintWebLinkWell(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 50, 44, 40));
    p.drawPath(roundedRect(QRectF(layout::webLink).translated(1, 1.5), 5));
}

void paintEmblem(QPainter& p) {
    // A hand of four cards fanned out in the free corner under the buttons: the three shapes and
    // an eraser's back.
    const QPointF pivot(368, 404);
    for (int i = 0; i < 4; ++i) {
        p.save();
        // Moving to the pivot before rotating makes each card turn about that point, not about its
        // own middle. The card's lower edge is 17 above the pivot, and the angles -33, -11, 11 and
        // 33 spread the hand evenly about the vertical.
        p.translate(pivot);
        p.rotate(-33 + 22 * i);
        const QRectF card(-10, -44, 20, 27);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 50, 44, 50));
        p.drawPath(roundedRect(card.translated(1, 1), 2.5));
        p.setPen(QPen(QColor(96, 114, 106), 0.9));
        if (i < 3) {
            p.setBrush(QColor(252, 252, 246));
            p.drawPath(roundedRect(card, 2.5));
            // The symbol sits in the upper left corner because the next card, turned further
            // clockwise and drawn later, covers part of the right side.
            paintSeaSymbol(p, i, i, card.topLeft() + QPointF(6.5, 7), 7.5);
        } else {
            QLinearGradient back(card.topLeft(), card.bottomRight());
            back.setColorAt(0.0, QColor(52, 128, 132));
            back.setColorAt(1.0, QColor(22, 70, 86));
            p.setBrush(back);
            p.drawPath(roundedRect(card, 2.5));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(236, 228, 200, 150), 0.8));
            p.drawPath(roundedRect(card.adjusted(2.5, 2.5, -2.5, -2.5), 1.5));
        }
        p.restore();
    }
}

// The height subtracts 9 where the top adds 5.5, so the groove ends 3.5 above the lower edge, the
// same margin as at the left and right. The light line goes down first, one unit lower and further
// right, and the dark line over it makes the edge look cut in.
void paintFrame(QPainter& p) {
    // An engraved line around the play area, below the title band.
    const QRectF groove(3.5, TitleBandHeight + 5.5, layout::background.width() - 7,
                        layout::background.height() - TitleBandHeight - 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(baseHighlight, 1));
    p.drawPath(roundedRect(groove.translated(1, 1), 6));
    p.setPen(QPen(baseShadow, 1));
    p.drawPath(roundedRect(groove, 6));
}

// --- keys of the button column ---

void paintHelpIcon(QPainter& p, QPointF c) {
    QRadialGradient g(c.x() - 2, c.y() - 3, 10);
    g.setColorAt(0.0, Qt::white);
    g.setColorAt(1.0, QColor(214, 226, 220));
    p.setPen(QPen(tealDeep, 1));
    p.setBrush(g);
    p.drawEllipse(c, 7.5, 7.5);
    p.setFont(Fonts::tahoma(13, true));
    drawLetters(p, QRectF(c.x() - 8, c.y() - 8, 16, 16.5), QStringLiteral("?"), teal);
}

void paintScoreIcon(QPainter& p, QPointF c) {
    p.save();
    p.translate(c);
    // Bowl, stem and foot overlap slightly (the stem starts at 1.5, the bowl ends at 2), so that
    // simplified() can merge them into one outline without inner lines.
    QPainterPath cup;
    cup.moveTo(-6, -7);
    cup.lineTo(6, -7);
    cup.cubicTo(6, -1, 3, 2, 0, 2);
    cup.cubicTo(-3, 2, -6, -1, -6, -7);
    cup.addRect(QRectF(-1.3, 1.5, 2.6, 3.5));
    cup.addRoundedRect(QRectF(-4.5, 4.8, 9, 2.6), 1, 1);
    QLinearGradient g(-6, -7, 6, 7);
    g.setColorAt(0.0, QColor(255, 232, 150));
    g.setColorAt(0.5, gold);
    g.setColorAt(1.0, goldDark);
    p.setBrush(Qt::NoBrush);
    // Each handle is drawn twice, 3.0 wide in dark gold and then 1.4 wide in gold, which leaves a
    // dark rim of 0.8 on both sides. Angles are in sixteenths of a degree. The cup follows last
    // and covers what reaches into it.
    p.setPen(QPen(goldDark, 3.0));
    p.drawArc(QRectF(-9.5, -6.5, 6, 6.5), 90 * 16, 180 * 16);
    p.drawArc(QRectF(3.5, -6.5, 6, 6.5), -90 * 16, 180 * 16);
    p.setPen(QPen(gold, 1.4));
    p.drawArc(QRectF(-9.5, -6.5, 6, 6.5), 90 * 16, 180 * 16);
    p.drawArc(QRectF(3.5, -6.5, 6, 6.5), -90 * 16, 180 * 16);
    p.setPen(QPen(goldDark, 1));
    p.setBrush(g);
    p.drawPath(cup.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(-2.6, -4), 1.3, 2);
    p.restore();
}

void paintMenuIcon(QPainter& p, QPointF c) {
    for (int k = -1; k <= 1; ++k) {
        const qreal y = c.y() + k * 4.6;
        // The pen must be cleared in every round, because the line drawn in the round before
        // leaves a wide cream pen that would outline the next dot.
        p.setPen(Qt::NoPen);
        p.setBrush(k == 0 ? green : cream);
        p.drawEllipse(QPointF(c.x() - 5.5, y), 1.7, 1.7);
        p.setPen(QPen(cream, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - 1.5, y), QPointF(c.x() + 7, y));
    }
}

void paintPlayIcon(QPainter& p, QPointF c) {
    QPainterPath play;
    // The triangle reaches 4.5 to the left but 7.5 to the right of the centre. Its centre of mass
    // is then only 0.5 off, so it looks centred although its box is not.
    play.moveTo(c.x() - 4.5, c.y() - 7);
    play.lineTo(c.x() + 7.5, c.y());
    play.lineTo(c.x() - 4.5, c.y() + 7);
    play.closeSubpath();
    QLinearGradient g(c.x(), c.y() - 7, c.x(), c.y() + 7);
    g.setColorAt(0.0, QColor(190, 255, 160));
    g.setColorAt(1.0, QColor(60, 170, 50));
    p.setPen(QPen(QColor(20, 80, 30), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(play);
}

// Draws the key's body first and then its icon and word, which move together when it is pressed.
// The button must be 0 to 3, as it also picks the word, and the cases of the switch must keep the
// order of that list.
void paintKey(QPainter& p, const QRectF& area, bool pressed, int button) {
    const QRectF key = area.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedRect(key, 6);
    if (pressed) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 50));
        // A light copy one unit lower goes under the key, so only a thin bright lip shows below
        // it.
        p.drawPath(shape.translated(0, 1));
        QLinearGradient g(key.topLeft(), key.bottomLeft());
        g.setColorAt(0.0, mix(tealDeep, tealDark, 0.3));
        g.setColorAt(1.0, tealDark);
        p.setBrush(g);
        p.setPen(QPen(tealDeep, 1));
        p.drawPath(shape);
        // The clip keeps the shifted dark outline inside the key, where it shows along the top and
        // left as an inner shadow. The restore below must undo it, or it would cut off the icon's
        // and word's neighbours on the keys drawn next.
        p.setClipPath(shape);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 90), 2));
        p.drawPath(shape.translated(1, 1.5));
        p.restore();
    } else {
        paintRaised(p, shape, tealLight, mix(teal, tealDark, 0.3), tealDeep);
    }

    // Pressed content sinks by a pixel.
    const QPointF shift = pressed ? QPointF(0.5, 1) : QPointF(0, 0);
    const QPointF icon = QPointF(key.center().x(), key.top() + 13) + shift;
    switch (button) {
    case 0:
        paintPlayIcon(p, icon);
        break;
    case 1:
        paintMenuIcon(p, icon);
        break;
    case 2:
        paintHelpIcon(p, icon);
        break;
    default:
        paintScoreIcon(p, icon);
        break;
    }
    static const char* const words[4] = {"play", "menu", "help", "score"};
    // The box ends 2 above the key's lower edge, and the icon's centre is 13 below the upper one;
    // a change of key height moves the two apart or together.
    const QRectF wordBox = QRectF(key.left(), key.bottom() - 15, key.width(), 13).translated(shift);
    drawShadowedText(p, wordBox, QString::fromLatin1(words[button]), Fonts::tahoma(10, true),
                     pressed ? QColor(200, 220, 214) : cream, QColor(10, 30, 30, 160));
}

// A small raised key for the window controls at the top corners.
void paintCornerKey(QPainter& p, const QRectF& box, const QColor& top, const QColor& bottom) {
    // The uneven insets leave room at the right and bottom: a 17 by 17 box gives a face from 0.5
    // to 16 across and 0.5 to 15.5 down.
    paintRaised(p, roundedRect(box.adjusted(0.5, 0.5, -1, -1.5), 4), top, bottom, tealDeep);
}

} // namespace

// The order decides what lies on top, so a painter that overlaps another has to come after it. The
// result includes the shadows of the column and the web link but not those parts themselves.
QImage paintBackground(int scale) {
    QImage image =
        filledImage(layout::background.width(), layout::background.height(), base, scale);
    QPainter p(&image);
    prepare(p);
    paintFrame(p);
    paintTitleBand(p);
    paintTimeWell(p);
    paintBoardTray(p);
    paintCounters(p);
    paintColumnShadow(p);
    paintWebLinkWell(p);
    paintEmblem(p);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Draws the column with the key whose index equals pressed held down; a value outside 0 to 3, such
// as -1, leaves all four raised. The background must come from paintBackground() or have the same
// layout, as the area outside the rail's rounded corners is taken from it.
QImage paintButtonColumn(const QImage& background, int pressed) {
    const qreal scale = background.devicePixelRatio();
    // QImage::copy() counts real pixels, not layout units. At a scale of 2 a column at x 300 would
    // have to be cut at 600, hence the multiplication.
    const QRect column(layout::column.topLeft() * scale, layout::column.size() * scale);
    QImage image = background.copy(column).convertToFormat(QImage::Format_ARGB32);
    // With the ratio set, the painter works in layout units again, and its origin is the column's
    // top left corner. The rail and layout::buttonAreas are therefore relative to the column, not
    // to the window.
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    prepare(p);
    const QRectF rail(0.5, 0.5, layout::column.width() - 1, layout::column.height() - 1);
    QLinearGradient g(rail.topLeft(), rail.topRight());
    g.setColorAt(0.0, tealDark);
    g.setColorAt(0.5, mix(tealDark, teal, 0.5));
    g.setColorAt(1.0, tealDeep);
    p.setPen(QPen(tealDeep, 1));
    p.setBrush(g);
    p.drawPath(roundedRect(rail, 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.drawPath(roundedRect(rail.adjusted(1, 1, -1, -1), 7));

    for (int button = 0; button < 4; ++button)
        paintKey(p, QRectF(layout::buttonAreas[button]), button == pressed, button);

    // Three rivets close the rail below the last key.
    p.setPen(Qt::NoPen);
    // The rivets have fixed places, centred on 16.5, 25.5 and 34.5 across and 187.5 down, so they
    // do not follow if the button areas or the column change.
    for (int k = -1; k <= 1; ++k) {
        p.setBrush(tealDeep);
        p.drawEllipse(QPointF(25.5 + 9 * k, 187.5), 1.8, 1.8);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QPointF(25.2 + 9 * k, 187), 0.9, 0.9);
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage paintMinimise(int scale) {
    QImage image = transparentImage(layout::minimise.width(), layout::minimise.height(), scale);
    QPainter p(&image);
    prepare(p);
    paintCornerKey(p, QRectF(0, 0, 17, 17), tealLight, tealDark);
    p.setPen(Qt::NoPen);
    p.setBrush(cream);
    // The bar runs from 4 to 12.5, so its middle at 8.25 matches that of the key's face.
    p.drawPath(roundedRect(QRectF(4, 10, 8.5, 2.4), 1));
    return image;
}

QImage paintExit(int scale) {
    QImage image = transparentImage(layout::exit.width(), layout::exit.height(), scale);
    QPainter p(&image);
    prepare(p);
    paintCornerKey(p, QRectF(0, 0, 17, 19), QColor(236, 112, 96), QColor(160, 34, 30));
    p.setPen(QPen(cream, 2.1, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(8, 8.5);
    p.drawLine(c + QPointF(-3.3, -3.3), c + QPointF(3.3, 3.3));
    p.drawLine(c + QPointF(-3.3, 3.3), c + QPointF(3.3, -3.3));
    return image;
}

QImage paintSound(bool on, KeyLook look, int scale) {
    QImage image = transparentImage(layout::sound.width(), layout::sound.height(), scale);
    QPainter p(&image);
    prepare(p);
    // Held down, the key's light falls from below and its sign sinks; under the pointer a gold
    // rim rings it and the sign turns white. The face stays dark in every look, so the cream sign
    // stands out from it.
    const bool pressed = look == KeyLook::Pressed;
    const QColor light = mix(tealLight, teal, 0.7);
    // Swapping the two colours is what turns the light around for the pressed look.
    paintCornerKey(p, QRectF(0, 0, 17, 17), pressed ? tealDark : light, pressed ? light : tealDark);
    if (look == KeyLook::Hover) {
        p.setPen(QPen(gold, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedRect(QRectF(0.5, 0.5, 16, 15.5), 4));
    }
    // The shift comes after the key and its rim, so only the sign drawn from here on sinks.
    p.translate(pressed ? QPointF(0.5, 1) : QPointF(0, 0));
    const QColor sign = look == KeyLook::Hover ? QColor(Qt::white) : cream;
    // A loudspeaker: its magnet and its cone.
    p.setPen(Qt::NoPen);
    p.setBrush(sign);
    // The magnet ends at 5.2 while the cone starts at 5; the small overlap keeps a seam from
    // showing between them.
    p.drawRect(QRectF(2.8, 6, 2.4, 4));
    p.drawPolygon(QPolygonF({{5, 6}, {8.4, 3.4}, {8.4, 12.6}, {5, 10}}));
    p.setBrush(Qt::NoBrush);
    if (on) {
        // Sound waves leaving it.
        p.setPen(QPen(sign, 1.3, Qt::SolidLine, Qt::RoundCap));
        // Both waves share the centre (8.2, 8) at the cone's mouth and span 50 degrees above and
        // below the horizontal, so they open to the right.
        for (qreal r : {2.6, 5.0})
            p.drawArc(QRectF(8.2 - r, 8 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    } else {
        // Crossed out.
        p.setPen(QPen(sign, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.3, 5.8), QPointF(14, 10.2));
        p.drawLine(QPointF(10.3, 10.2), QPointF(14, 5.8));
    }
    return image;
}

QImage paintWebLink(int scale) {
    QImage image = transparentImage(layout::webLink.width(), layout::webLink.height(), scale);
    QPainter p(&image);
    prepare(p);
    const QRectF plate(0.5, 0.5, 26, 58);
    paintRaised(p, roundedRect(plate, 5), tealLight, tealDark, tealDeep);

    // A globe.
    const QPointF c(13.5, 14);
    const qreal r = 8.5;
    QRadialGradient sea(c.x() - 3, c.y() - 3, r * 1.6);
    sea.setColorAt(0.0, QColor(140, 200, 250));
    sea.setColorAt(1.0, QColor(30, 90, 170));
    p.setPen(QPen(tealDeep, 1));
    p.setBrush(sea);
    p.drawEllipse(c, r, r);
    p.save();
    QPainterPath ball;
    ball.addEllipse(c, r, r);
    // The grid lines are drawn at full width and cut by this clip. The upper and lower ones run
    // 8.5 to each side, but at 4.25 from the middle the globe is only about 7.4 wide on each side.
    p.setClipPath(ball);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(248, 243, 228, 210), 0.9));
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    for (qreal dy : {-r * 0.5, 0.0, r * 0.5})
        p.drawLine(QPointF(c.x() - r, c.y() + dy), QPointF(c.x() + r, c.y() + dy));
    p.restore();

    // "online", reading upwards along the plate.
    p.save();
    // The box is centred on the point moved to here, so after the quarter turn its 32 of length
    // covers 26 to 58 down the plate, just below the globe, which ends at 22.5.
    p.translate(13.5, 42);
    p.rotate(-90);
    drawShadowedText(p, QRectF(-16, -7, 32, 14), QStringLiteral("online"), Fonts::tahoma(10, true),
                     cream, QColor(10, 30, 30, 160));
    p.restore();
    return image;
}

QImage paintPointer(int scale) {
    // A pointing hand; the tip of the index finger is the hot spot.
    QImage image = transparentImage(32, 32, scale);
    QPainter p(&image);
    prepare(p);
    auto finger = [](qreal x, qreal top, qreal width, qreal bottom) {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, top, width, bottom - top), width / 2, width / 2);
        return path;
    };
    // The index finger's tip is at about (11, 1.3), so moving it means moving the cursor's hot
    // spot too. All four fingers end inside the palm, which starts at 15, so their round lower
    // ends vanish in the union.
    QPainterPath hand = finger(8.5, 1.3, 5.2, 19);
    hand = hand.united(finger(13.2, 10.5, 4.8, 21));
    hand = hand.united(finger(17.5, 11.5, 4.6, 21.5));
    hand = hand.united(finger(21.6, 13, 4.2, 22));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(8.5, 15, 17.3, 14.5), 5, 5);
    hand = hand.united(palm);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-2.4, -7.5, 4.8, 12), 2.4, 2.4);
    QTransform t;
    // The rotation acts on the thumb first and the move second. Its upper end swings left to about
    // (4, 17.5), while the lower end lands inside the palm and joins the hand.
    t.translate(9.5, 22.5);
    t.rotate(-48);
    hand = hand.united(t.map(thumb)).simplified();

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(hand.translated(1, 1.2));
    QLinearGradient g(0, 0, 28, 30);
    g.setColorAt(0.0, Qt::white);
    g.setColorAt(1.0, QColor(222, 226, 224));
    p.setBrush(g);
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hand);
    // Neighbouring fingers overlap by 0.5, so the merged outline shows no gap between them; these
    // lines part them again.
    p.setPen(QPen(QColor(0, 0, 0, 170), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13.4, 14), QPointF(13.4, 18));
    p.drawLine(QPointF(17.6, 14.5), QPointF(17.6, 18.5));
    p.drawLine(QPointF(21.7, 16), QPointF(21.7, 19.5));
    return image;
}

namespace {

// The body of a two-button mouse in the box, with the button `lit` (0 left, 1 right, -1 none)
// highlighted.
void paintMouseBody(QPainter& p, const QRectF& body, int lit) {
    const QPainterPath shape = roundedRect(body, body.width() * 0.46);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawPath(shape.translated(1, 1.5));
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0.0, Qt::white);
    g.setColorAt(1.0, QColor(196, 204, 202));
    p.setBrush(g);
    // The body is filled without a pen here and outlined only after the lit button, whose red
    // would otherwise cover the inner half of the outline.
    p.drawPath(shape);

    const qreal split = body.top() + body.height() * 0.42;
    if (lit >= 0) {
        p.save();
        p.setClipPath(shape);
        const qreal half = body.width() / 2;
        // The value of lit shifts the box by half a body: with a body from 4.5 to 25.5, 0 starts
        // it at 4.5 and 1 at 15. The box has square corners, so the clip is needed to keep it
        // within the rounded body.
        const QRectF button(body.left() + lit * half, body.top(), half, split - body.top());
        QLinearGradient red(button.topLeft(), button.bottomLeft());
        red.setColorAt(0.0, QColor(255, 130, 110));
        red.setColorAt(1.0, QColor(210, 40, 36));
        p.setBrush(red);
        p.drawRect(button);
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 62, 60), 1.1));
    p.drawPath(shape);
    p.setPen(QPen(QColor(50, 62, 60), 0.9));
    p.drawLine(QPointF(body.left() + 1, split), QPointF(body.right() - 1, split));
    p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), split));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(body.left() + body.width() * 0.28, body.top() + body.height() * 0.62),
                  1.4, body.height() * 0.14);
}

// The cable rises from its starting point and ends 4 to the right at the full height; with (15,
// 10.5) and 9.5 it ends at (19, 1).
void paintCable(QPainter& p, QPointF from, qreal height) {
    QPainterPath cable;
    cable.moveTo(from);
    cable.cubicTo(from + QPointF(0, -height * 0.5), from + QPointF(5, -height * 0.5),
                  from + QPointF(4, -height));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 62, 60), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
}

void paintArrow(QPainter& p, QPointF tip, qreal angleDegrees) {
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    QPainterPath arrow;
    // The arrow is built pointing right with its tip at the origin, so the tip stays in place at
    // every angle. Positive angles turn clockwise: 90 points down and -90 up.
    arrow.moveTo(0, 0);
    arrow.lineTo(-5, -4.2);
    arrow.lineTo(-5, 4.2);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(120, 20, 20), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(220, 50, 44));
    p.drawPath(arrow);
    p.restore();
}

} // namespace

// Index 0 gives the mouse with arrows in four directions and no button lit. Index 1 lights the
// left button and 2 the right, as index - 1 is passed on. The picture for 0 has a different size,
// so callers can't assume one size for all.
QImage paintMouse(int index, int scale) {
    if (index == 0) {
        QImage image = transparentImage(36, 44, scale);
        QPainter p(&image);
        prepare(p);
        paintMouseBody(p, QRectF(10.5, 10.5, 15, 23), -1);
        paintArrow(p, QPointF(18, 1), -90);
        paintArrow(p, QPointF(18, 43), 90);
        paintArrow(p, QPointF(1, 22), 180);
        paintArrow(p, QPointF(35, 22), 0);
        return image;
    }
    QImage image = transparentImage(30, 40, scale);
    QPainter p(&image);
    prepare(p);
    const QRectF body(4.5, 10.5, 21, 28);
    // The cable goes first so that the body covers its lower end.
    paintCable(p, QPointF(body.center().x(), body.top()), 9.5);
    paintMouseBody(p, body, index - 1);
    return image;
}

QImage paintActiveCard(int scale) {
    QImage image = transparentImage(26, 29, scale);
    QPainter p(&image);
    prepare(p);
    const QPainterPath face = roundedRect(QRectF(1.5, 1.5, 23, 26), 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawPath(face.translated(0.7, 1.2));
    QLinearGradient g(0, 0, 0, 29);
    g.setColorAt(0.0, QColor(255, 255, 252));
    g.setColorAt(1.0, QColor(232, 236, 230));
    p.setBrush(g);
    p.setPen(QPen(QColor(146, 162, 154), 1));
    p.drawPath(face);
    paintSeaSymbol(p, 0, 2, QPointF(13, 14.5), 10);
    // The active card's mark: a red frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is 2 wide and centred on this box, so the frame covers 1 to 25 across and 1 to 28
    // down. That hides the face's thin outline at 1.5, and the mitred joins keep the corners
    // square.
    p.drawRect(QRectF(2, 2, 22, 25));
    return image;
}

QImage paintErasor(int scale) {
    QImage image = transparentImage(37, 37, scale);
    QPainter p(&image);
    prepare(p);
    // paintSeaEraser() draws in a box of side 60, so the painter is scaled to fit 37, about 0.62
    // of the size. This has to precede the call, and leaving out the corners keeps those of the
    // picture transparent.
    p.scale(37.0 / CellSize, 37.0 / CellSize);
    paintSeaEraser(p, 0, false);
    return image;
}

} // namespace art
