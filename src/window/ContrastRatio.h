// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WCAG's contrast ratio between two colours, from 1 (the same) to 21 (black on white); texts
// must reach 4.5. The window keeps its texts readable by it, and the tests check them.

#include <QColor>
#include <algorithm>
#include <cmath>

inline double RelativeLuminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double ContrastRatio(QRgb a, QRgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr double LegibleContrast = 4.5;
