#pragma once
// The start-up check that refuses desktops with large system fonts: every window of the game
// is laid out at fixed positions drawn for small fonts, and larger text would not fit them.

#include <functional>
#include <optional>

namespace mdlFontSize {

// The tallest system font, in device pixels, that still counts as "small fonts".
inline constexpr int LargestSmallFontHeight = 16;

// Gives the character height of the desktop's default font in device pixels, or nothing when
// the display cannot be measured.
using FontHeightProvider = std::function<std::optional<int>()>;

// The line height (ascent plus descent) of the application's default font, the desktop's
// user-interface font, in device pixels at the primary screen's scaling; nothing when there is
// no screen. An ordinary 96-DPI desktop with a 9 pt font measures 14; at 125 % scaling (or a
// 120-DPI font setting) the same font measures 17, and a 12 pt font at 96 DPI measures 19.
// Needs a QGuiApplication.
std::optional<int> MeasureSystemFontHeight();

// True for small fonts or an unmeasurable display; false when the measured height exceeds
// LargestSmallFontHeight.
bool CheckFontSize(const FontHeightProvider& measure = MeasureSystemFontHeight);

// What the program's start runs before it creates any other window: true when the game may
// start; otherwise shows frmIcon modally, waits until it has been closed by any means and
// returns false, after which the caller ends the program at once.
bool PassFontCheck(const FontHeightProvider& measure = MeasureSystemFontHeight);

} // namespace mdlFontSize
