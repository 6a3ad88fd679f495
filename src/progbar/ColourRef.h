// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's colours are 32-bit 0x00BBGGRR values, red in the low byte; only the low three
// bytes are drawn.

#include <QColor>
#include <cstdint>

inline int Red(std::uint32_t c) {
    return int(c & 0xFF);
}
inline int Green(std::uint32_t c) {
    return int((c >> 8) & 0xFF);
}
inline int Blue(std::uint32_t c) {
    return int((c >> 16) & 0xFF);
}
inline QColor ToQColor(std::uint32_t c) {
    return QColor(Red(c), Green(c), Blue(c));
}
