// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far apart colours look, to normal vision and to the three kinds of dichromacy: CIE L*a*b*
// (D65) of sRGB colours, CIE76 differences, and Machado, Oliveira and Fernandes' (2009)
// simulation of protanopia, deuteranopia and tritanopia at severity 1, applied in linear RGB.

#include <QImage>
#include <QList>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>

namespace vision {

enum class Kind { Normal, Deuteranopia, Protanopia, Tritanopia };
inline constexpr std::array<Kind, 3> Dichromacies{Kind::Deuteranopia, Kind::Protanopia,
                                                  Kind::Tritanopia};

inline const char* nameOf(Kind kind) {
    switch (kind) {
    case Kind::Deuteranopia:
        return "deuteranopia";
    case Kind::Protanopia:
        return "protanopia";
    case Kind::Tritanopia:
        return "tritanopia";
    default:
        return "normal vision";
    }
}

// A colour as 8-bit sRGB values, possibly fractional (a mean of pixels).
using Rgb = std::array<double, 3>;

inline Rgb rgbOf(QRgb pixel) {
    return {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))};
}

struct Lab {
    double L = 0, a = 0, b = 0;
};

inline double toLinear(double v) {
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline Lab labOf(const Rgb& colour, Kind kind = Kind::Normal) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    static const Matrix identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                                      {0.280085, 0.672501, 0.047413},
                                      {-0.011820, 0.042940, 0.968881}}};
    static const Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                                    {0.114503, 0.786281, 0.099216},
                                    {-0.003882, -0.048116, 1.051998}}};
    static const Matrix tritanopia{{{1.255528, -0.076749, -0.178779},
                                    {-0.078411, 0.930809, 0.147602},
                                    {0.004733, 0.691367, 0.303900}}};
    const Matrix& m = kind == Kind::Deuteranopia ? deuteranopia
                      : kind == Kind::Protanopia ? protanopia
                      : kind == Kind::Tritanopia ? tritanopia
                                                 : identity;
    const Rgb lin{toLinear(colour[0]), toLinear(colour[1]), toLinear(colour[2])};
    Rgb seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double deltaE76(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

inline double deltaE76(const Rgb& p, const Rgb& q, Kind kind = Kind::Normal) {
    return deltaE76(labOf(p, kind), labOf(q, kind));
}

// The smallest difference between any two of three colours.
inline double smallestDifference(const std::array<Rgb, 3>& colours, Kind kind) {
    double smallest = 1e9;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            smallest = std::min(smallest, deltaE76(colours[i], colours[j], kind));
    return smallest;
}

inline double smallestLightnessDifference(const std::array<Rgb, 3>& colours) {
    double smallest = 1e9;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            smallest = std::min(smallest, std::fabs(labOf(colours[i]).L - labOf(colours[j]).L));
    return smallest;
}

// The three colours of a skin: over the playing-card rows (cards 0 to 35, cell n in column
// n % 3), the pixels where the three cells of a row are not all alike, averaged per column in
// 8-bit sRGB values. Within a row only the colour changes, so these are the pixels that carry it.
inline std::array<Rgb, 3> columnColours(const QList<QImage>& cells) {
    std::array<Rgb, 3> sum{};
    long count = 0;
    for (int row = 0; row < 12; ++row) {
        const QImage* cell[3] = {&cells[3 * row], &cells[3 * row + 1], &cells[3 * row + 2]};
        for (int y = 0; y < cell[0]->height(); ++y) {
            for (int x = 0; x < cell[0]->width(); ++x) {
                const QRgb p[3] = {cell[0]->pixel(x, y), cell[1]->pixel(x, y),
                                   cell[2]->pixel(x, y)};
                if (p[0] == p[1] && p[1] == p[2]) continue;
                ++count;
                for (int c = 0; c < 3; ++c) {
                    const Rgb rgb = rgbOf(p[c]);
                    for (int k = 0; k < 3; ++k) sum[c][k] += rgb[k];
                }
            }
        }
    }
    for (Rgb& colour : sum)
        for (double& v : colour) v = count ? v / count : 0;
    return sum;
}

} // namespace vision
