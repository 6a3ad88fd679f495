// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the main window that the engine and the board display work on. The window
// binds real widgets to them; tests, the simulator and benchmarks use them as they are.

#include "SquareView.h"
#include "StatusLabel.h"
#include "TimeBar.h"
#include "TurnTimer.h"

#include <array>

struct GameStage {
    std::array<SquareView, 16> picMat;
    SquareView picTemp;    // what lies under the active card
    SquareView picPreview; // the next card
    StatusLabel lblScore;
    StatusLabel lblSerieScore;
    StatusLabel lblCardsLeft;
    TurnTimer* Timer1 = nullptr; // the turn time-out
    TurnTimer* Timer2 = nullptr; // the time-bar tick
    TimeBar* prbTime = nullptr;
    // The shading over an occupied square: a light grey that dims the card.
    Colour ButtonFace = 0x00C0C0C0;
};
