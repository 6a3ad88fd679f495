// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panels that take turns over the board's place, and the panel each image button shows.

#include <array>
#include <cstdint>

enum class Panel : int16_t {
    Board,  // the 16 squares
    Menu,   // level and skin choice
    Help,   // how to play, "more" and "demo"; shown at start-up
    Scores, // the high-score table
};
inline constexpr int PanelCount = 4;

constexpr int PanelIndex(Panel panel) {
    return static_cast<int>(panel);
}

// By image button: "play", "menu", "help", "score", and "more" in the help panel.
inline constexpr std::array<Panel, 5> PanelOfButton = {Panel::Board, Panel::Menu, Panel::Help,
                                                       Panel::Scores, Panel::Help};
inline constexpr int ButtonCount = static_cast<int>(PanelOfButton.size());
