// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turn timer fired: what the window's time-out does, and the headless game's with it.

class PlayState;
class clsCard;

// While a card is being played, the input locks, the game places the card at random (the
// square under it shown again first), and the input opens again unless that ended the game.
// Anything else (no game, paused, over, the demo) ignores the time-out.
void TimeOutTurn(PlayState& play, clsCard& card);
