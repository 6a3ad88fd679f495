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
inline const QColor LevelChosen(255, 0, 0);
} // namespace WindowColours
