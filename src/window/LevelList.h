#pragma once
// Where the level labels and the bullet beside them lie in their container, in twips: the
// layout places them there, hovering and the load move the bullet by them.

namespace LevelList {
inline constexpr const char* Names[5] = {"practice", "junior", "senior", "expert", "master"};
inline constexpr double Left[5] = {240, 270, 270, 270, 270}; // "practice" sits further left
inline constexpr double Top[5] = {1680, 1140, 780, 420, 60}; // "practice" at the bottom
// Each label's rounded frame: from FrameLeft, FrameAbove the label's top.
inline constexpr double FrameLeft = 180;
inline constexpr double FrameAbove = 30;
inline constexpr double FrameWidth = 915;
inline constexpr double FrameHeight = 285;
inline constexpr double BulletWidth = 105;
inline constexpr double BulletHeight = 135;
} // namespace LevelList
