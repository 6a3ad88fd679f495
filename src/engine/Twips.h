// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window lengths are laid out in twips, 1440 to the inch: 15 twips are one pixel at the 96 dots
// per inch the main window is laid out for.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

inline constexpr int TwipsPerInch = 1440;
inline constexpr int LayoutDpi = 96;

inline int TwipsToPixels(double twips, int dpi = LayoutDpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}
inline QPoint TwipsPoint(double left, double top) {
    return {TwipsToPixels(left), TwipsToPixels(top)};
}
inline QRect TwipsRect(double left, double top, double width, double height) {
    return {TwipsPoint(left, top), QSize(TwipsToPixels(width), TwipsToPixels(height))};
}
// A box in twips at the given horizontal and vertical resolutions.
inline QRect TwipsRect(const QRect& twips, int dpiX, int dpiY) {
    return QRect(TwipsToPixels(twips.x(), dpiX), TwipsToPixels(twips.y(), dpiY),
                 TwipsToPixels(twips.width(), dpiX), TwipsToPixels(twips.height(), dpiY));
}
inline int PixelsToTwips(int pixels) {
    return pixels * TwipsPerInch / LayoutDpi;
}
