// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's pictures. Positions are the window's layout in pixels (twips / 15). Every
// picture is drawn in those layout pixels at `scale` device pixels to the layout pixel (1, 2 or
// 3): a picture of scale 2 has twice the width and height and carries that device pixel ratio.

#include <QImage>
#include <QRect>

namespace art {

namespace layout {
inline constexpr QSize background{397, 410};
inline constexpr QRect greyBox{50, 60, 263, 263}; // behind the board panel
inline constexpr QRect boardPanel{51, 61, 262, 262};
inline constexpr QRect timeBar{18, 58, 13, 263};
inline constexpr QRect preview{52, 329, 64, 64};
inline constexpr QPoint nextCardLabel{8, 22}; // inside the preview
inline constexpr QPoint cardsLeft{176, 360};
inline constexpr QPoint score{236, 372};
inline constexpr QRect column{342, 100, 51, 194};
inline constexpr QRect minimise{2, 2, 17, 17};
inline constexpr QRect exit{376, 2, 17, 19};
inline constexpr QRect sound{21, 2, 17, 17}; // beside the minimise control
inline constexpr QRect compete{142, 326, 147, 21};
inline constexpr QRect address{142, 340, 145, 13};
inline constexpr QRect webLink{8, 338, 27, 59};
inline constexpr QRect panels{52, 62, 263, 263}; // menu, help and high-score panels

// Click areas of the menu buttons relative to the column, by button index
// (0 play, 1 menu, 2 help, 3 score).
inline constexpr QRect buttonAreas[4] = {
    {6, 144, 37, 36},
    {6, 98, 39, 38},
    {6, 6, 39, 38},
    {6, 54, 39, 37},
};

// Help panel pictures, relative to the panel.
inline constexpr QPoint mouse[3] = {{32, 58}, {112, 64}, {190, 64}};
inline constexpr QPoint activeCard{56, 160};
inline constexpr QPoint erasor{168, 156};
} // namespace layout

QImage paintBackground(int scale = 1);
// The column as bitmap resource 111 (pressed < 0) or 105 + pressed. The background, at the scale
// the column is wanted in, supplies the pixels around the rail's rounded corners.
QImage paintButtonColumn(const QImage& background, int pressed);
QImage paintPointer(int scale = 1);
QImage paintMouse(int index, int scale = 1);
QImage paintActiveCard(int scale = 1);
QImage paintErasor(int scale = 1);
QImage paintMinimise(int scale = 1);
QImage paintExit(int scale = 1);
// The sound switch, showing sound on or off, at rest, under the pointer or held down.
enum class KeyLook { Rest, Hover, Pressed };
QImage paintSound(bool on, KeyLook look, int scale = 1);
QImage paintWebLink(int scale = 1);

} // namespace art
