#pragma once
// Window lengths are laid out in twips; 15 twips are one pixel at 96 dots per inch.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}
inline QPoint TwipsPoint(double left, double top) {
    return {TwipsToPixels(left), TwipsToPixels(top)};
}
inline QRect TwipsRect(double left, double top, double width, double height) {
    return {TwipsPoint(left, top), QSize(TwipsToPixels(width), TwipsToPixels(height))};
}
inline int PixelsToTwips(int pixels) {
    return pixels * 15;
}
