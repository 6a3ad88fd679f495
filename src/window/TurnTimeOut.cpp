// SPDX-License-Identifier: GPL-3.0-or-later
#include "TurnTimeOut.h"

#include "PlayState.h"
#include "clsCard.h"

void TimeOutTurn(PlayState& play, clsCard& card) {
    // Returning before BeginPlacement means an ignored time-out leaves no placement begun without
    // its end.
    if (play.Decide(PlayState::Input::TimeOut) != PlayState::Action::PlaceAtRandom) return;
    play.BeginPlacement();
    card.PlaceTimedOutCard();
    play.EndPlacement();
}
