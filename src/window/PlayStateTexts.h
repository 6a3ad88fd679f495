// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board says about the state of play, over its squares: a paused board and a finished
// one are both covered, and only this tells them apart. Nothing is said while a game runs, while
// the demo plays it, before the first game, or while the name entry, which says it itself, is
// open.

#include "PlayState.h"

#include <QString>

namespace PlayStateTexts {

inline QString Caption(PlayState::State state) {
    switch (state) {
    case PlayState::State::Paused:
        return QStringLiteral("Paused \u2013 P to resume");
    case PlayState::State::Over:
        return QStringLiteral("Game over");
    default:
        return {};
    }
}

// The states that say something.
inline constexpr PlayState::State Said[] = {PlayState::State::Paused, PlayState::State::Over};

} // namespace PlayStateTexts
