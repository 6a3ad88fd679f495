// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time allowed for a card and the re-arming of the two turn timers.

#include <cstdint>

struct GameStage;

// (start time - cards x time step) x 1000 in single precision, rounded half to even.
int16_t TimeForCard(int16_t level, int16_t cardsInMatrix);
// A fiftieth of the card's time in double precision, rounded half to even.
int BarTickInterval(int16_t cardTime);
// Stops both timers, gives them the card's time, empties the bar and starts them again, so
// every card starts a fresh full interval.
void RestartTurnTimers(GameStage& stage, int16_t cardTime);
