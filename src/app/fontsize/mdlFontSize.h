// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up check that refuses a desktop on which the game's texts would not fit its windows:
// every window is laid out at fixed positions in twips, which Qt turns into pixels scaled by the
// display's device pixel ratio, while the game's fonts follow the desktop's font resolution.
// When both grow together (any display scaling) everything fits; when fonts grow on their own
// (a font DPI above 96 without the matching scaling) the texts spill out of their boxes.

#include <QString>

#include <functional>
#include <optional>

class QPaintDevice;

namespace mdlFontSize {

// How much of its room the fullest of the main window's boxed texts takes: the larger of its
// width and height over the room's, both in twips. Above 1 the text spills out.
struct TextFit {
    QString Text;
    double Share = 0;
};

// Measures the fullest box, or nothing when the display cannot be measured.
using TextFitProvider = std::function<std::optional<TextFit>()>;

// The fullest of the main window's boxed texts in the game's own fonts at the font resolution
// of the primary screen (or of `device`, whose logical DPI then stands for the screen's); the
// text's width leaves out trailing blanks, its height is the font's ascent plus descent. Nothing
// without a screen. Needs a QGuiApplication.
std::optional<TextFit> MeasureFullestBox(const QPaintDevice* device = nullptr);

// True when every text fits (a share of at most 1) or the display cannot be measured.
bool CheckFontSize(const TextFitProvider& measure = [] { return MeasureFullestBox(); });

// What the program's start runs before it creates any other window: true when the game may
// start; otherwise shows frmIcon modally, waits until it has been closed by any means and
// returns false, after which the caller ends the program at once.
bool PassFontCheck(const TextFitProvider& measure = [] { return MeasureFullestBox(); });

} // namespace mdlFontSize
