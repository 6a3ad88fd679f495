#pragma once

// The main window's pictures, generated at build time and built into the static library
// quatrelo_art as Qt resources. Load them with QPixmap/QImage by these names.
//
// Sizes in pixels:
//   background     397 x 410  frame art of the whole window, base colour RGB (155, 172, 162)
//   buttonColumn   51 x 194   the menu column: 111 at rest, 105 + index with one button held
//                             (105 play, 106 menu, 107 help, 108 score)
//   pointer        32 x 32    the pointing hand, hot spot pointerHotSpot (the fingertip)
//   mouse(0..2)    36 x 44, 30 x 40, 30 x 40  help pictures: move, lock (left button),
//                             pause/resume (right button)
//   activeCard     26 x 29    help picture of the active card with its red frame
//   erasor         37 x 37    help picture of an eraser card
//   minimise       17 x 17
//   exit           17 x 19
//   webLink        27 x 59
// Every picture but the background and the button column has a transparent surround, so it sits
// on any panel colour. Each also exists drawn for finer displays, at two and three times these
// sizes, under Qt's names for such variants ("background@2x.png", "background@3x.png").

#include <QPoint>
#include <QString>

namespace QuatreloArt {

inline constexpr int BaseRed = 155;
inline constexpr int BaseGreen = 172;
inline constexpr int BaseBlue = 162;

inline QString background() {
    return QStringLiteral(":/art/background.png");
}

// resource 111: the column at rest; 105 + button index: that button held down.
inline QString buttonColumn(int resource) {
    return QStringLiteral(":/art/button%1.png").arg(resource);
}

inline QString pointer() {
    return QStringLiteral(":/art/pointer.png");
}
inline constexpr QPoint pointerHotSpot{11, 1};

// 0: move card, 1: lock card, 2: pause/resume.
inline QString mouse(int index) {
    return QStringLiteral(":/art/mouse%1.png").arg(index);
}

inline QString activeCard() {
    return QStringLiteral(":/art/activecard.png");
}
inline QString erasor() {
    return QStringLiteral(":/art/erasor.png");
}
inline QString minimise() {
    return QStringLiteral(":/art/minimise.png");
}
inline QString exit() {
    return QStringLiteral(":/art/exit.png");
}
inline QString webLink() {
    return QStringLiteral(":/art/weblink.png");
}

} // namespace QuatreloArt
