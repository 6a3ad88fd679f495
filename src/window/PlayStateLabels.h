// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two labels that say what the board holds: the state of play over the squares, and the
// level chosen beside the counters. A game always runs at the level chosen: choosing another one
// takes the menu, which abandons the game on the board.

#include "PlayState.h"

class QLabel;

class PlayStateLabels {
public:
    // The labels are the window's; they show the state of no game and the first level.
    PlayStateLabels(QLabel& state, QLabel& level);

    void ShowState(PlayState::State state);
    void ShowLevel(int level);

private:
    QLabel& state_;
    QLabel& level_;
};
