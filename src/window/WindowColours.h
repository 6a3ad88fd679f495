// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the main window's texts and panels.

#include <QColor>

namespace WindowColours {
inline const QColor Background(155, 172, 162);
inline const QColor PanelFace(236, 238, 228);
inline const QColor BoardFace(58, 66, 64);
inline const QColor DarkBlue(32, 52, 100); // dark blue: texts, and the levels not chosen
inline const QColor LinkBlue(0, 0, 192);
inline const QColor White(255, 255, 255);
inline const QColor Selected(106, 254, 80); // the highlighted menu caption
// Every text stands out from what lies behind it by a contrast ratio of at least 4.5:1.
inline const QColor LevelChosen(204, 0, 0);     // the chosen level: red, dark enough to read
inline const QColor PreviewFace(96, 96, 96);    // the empty next-card preview, under white
inline const QColor MoreButtonFace(36, 72, 72); // under the white or highlighted "more"
inline const QColor MoreButtonEdge(20, 44, 46);
inline const QColor Unusable(92, 98, 104);         // a button that can do nothing now, on a panel
inline const QColor LevelFrameEdge(150, 160, 170); // the rounded frames of the menu's buttons
inline const QColor LevelFrameFace(248, 250, 244);
} // namespace WindowColours
