#pragma once
// The game's colours are 0x00BBGGRR values, red in the low byte.

#include "SquareView.h"

#include <QColor>

inline QColor ToQColor(Colour c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
