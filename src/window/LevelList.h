// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the level labels and the bullet beside them lie in their container, in twips: the
// layout places them there, hovering and the load move the bullet by them. The list holds one
// label for each row of the level table, the hardest at the top and "practice" set apart below.

#include "LevelTable.h"

#include <QRectF>

namespace LevelList {
inline constexpr double LabelLeft = 270;
inline constexpr double PracticeLeft = 240; // "practice" sits further left
inline constexpr double FirstTop = 60;      // the hardest level's label
inline constexpr double Pitch = 360;        // from one label down to the next
inline constexpr double PracticeGap = 180;  // further down again: "practice"
// Each label's rounded frame: from FrameLeft, FrameAbove the label's top.
inline constexpr double FrameLeft = 180;
inline constexpr double FrameAbove = 30;
inline constexpr double FrameWidth = 915;
inline constexpr double FrameHeight = 285;
// The list's container reaches this far below the lowest frame.
inline constexpr double BottomMargin = 150;
inline constexpr double BulletWidth = 105;
inline constexpr double BulletHeight = 135;

constexpr const char* Name(int level) {
    return LevelTable[level].Name;
}
constexpr double Left(int level) {
    return level == 0 ? PracticeLeft : LabelLeft;
}
constexpr double Top(int level) {
    const double top = FirstTop + Pitch * (LevelCount - 1 - level);
    return level == 0 ? top + PracticeGap : top;
}
inline QRectF Frame(int level) {
    return {FrameLeft, Top(level) - FrameAbove, FrameWidth, FrameHeight};
}
// The height of the list's container: down to "practice"'s frame and a margin below it.
constexpr double Height() {
    return Top(0) - FrameAbove + FrameHeight + BottomMargin;
}
} // namespace LevelList
