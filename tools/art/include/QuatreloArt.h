// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's pictures, generated at build time and built into the static library
// quatrelo_art as Qt resources. Load them with QPixmap/QImage by these names.
// `windowPictures` is the one list of them: the generator draws it, the build turns it into
// resources (CMake reads the names from this file), the program preloads it at start-up.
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
//   sound          17 x 17    the sound switch, on or off, each at rest, under the pointer
//                             (hover) and held down (pressed)
//   webLink        27 x 59
// Every picture but the background and the button column has a transparent surround, so it sits
// on any panel colour. Each also exists drawn for finer displays, at two and three times these
// sizes, under Qt's names for such variants ("background@2x.png", "background@3x.png").

#include <QPoint>
#include <QString>

namespace QuatreloArt {

struct WindowPicture {
    const char* name; // file name, and resource ":/art/<name>"
    int width;        // pixels
    int height;
    // Every picture but the background and the button column has a transparent surround, so
    // it sits on any panel colour.
    bool transparentSurround;
};

// The build reads the names from here: each entry starts {"<name>.png".
inline constexpr WindowPicture windowPictures[] = {
    {"background.png", 397, 410, false},  // frame art of the whole window, base colour below
    {"button111.png", 51, 194, false},    // the menu column at rest
    {"button105.png", 51, 194, false},    // ... with "play" held
    {"button106.png", 51, 194, false},    // ... "menu"
    {"button107.png", 51, 194, false},    // ... "help"
    {"button108.png", 51, 194, false},    // ... "score"
    {"pointer.png", 32, 32, true},        // the pointing hand, hot spot pointerHotSpot
    {"mouse0.png", 36, 44, true},         // help pictures: move,
    {"mouse1.png", 30, 40, true},         // lock (left button),
    {"mouse2.png", 30, 40, true},         // pause/resume (right button)
    {"activecard.png", 26, 29, true},     // the active card with its red frame
    {"erasor.png", 37, 37, true},         // an eraser card
    {"minimise.png", 17, 17, true},       // the minimise control
    {"exit.png", 17, 19, true},           // the exit control
    {"weblink.png", 27, 59, true},        // the link to the maker's web page
    {"soundon.png", 17, 17, true},        // the sound switch with sound on,
    {"soundonhover.png", 17, 17, true},   // ... under the pointer,
    {"soundonpressed.png", 17, 17, true}, // ... held down,
    {"soundoff.png", 17, 17, true},       // and the same with sound off
    {"soundoffhover.png", 17, 17, true},  {"soundoffpressed.png", 17, 17, true},
};

inline QString resource(const char* name) {
    return QStringLiteral(":/art/") + QLatin1String(name);
}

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
// The sound switch: `look` is "", "hover" or "pressed".
inline QString sound(bool on, const char* look = "") {
    return QStringLiteral(":/art/sound%1%2.png")
        .arg(on ? QStringLiteral("on") : QStringLiteral("off"), QLatin1String(look));
}
inline QString webLink() {
    return QStringLiteral(":/art/weblink.png");
}

} // namespace QuatreloArt
