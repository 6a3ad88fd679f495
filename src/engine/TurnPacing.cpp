// SPDX-License-Identifier: GPL-3.0-or-later
#include "TurnPacing.h"

#include "GameStage.h"
#include "LevelTable.h"

#include <cmath>

// Junior with 8 cards: the step is 3 / 16 = 0.1875 s, so 10 - 1.5 = 8.5 s gives 8500. The level
// must be a row of LevelTable.
int16_t TimeForCard(int16_t level, int16_t cardsInMatrix) {
    // Each step rounds to single precision, as the stored tables do.
    const float taken = static_cast<float>(cardsInMatrix) * LevelTimeStep(level);
    const float seconds = LevelTable[level].StartTime - taken;
    const float milliseconds = seconds * 1000.0f;
    return static_cast<int16_t>(std::nearbyint(milliseconds));
}

int BarTickInterval(int16_t cardTime) {
    return static_cast<int>(std::nearbyint(static_cast<double>(cardTime) / 50.0));
}

// Needs both timers and the bar bound. Practice passes 0, so the timers count as started but never
// fire.
void RestartTurnTimers(GameStage& stage, int16_t cardTime) {
    stage.Timer1->SetEnabled(false);
    stage.Timer2->SetEnabled(false);
    stage.Timer1->SetInterval(cardTime);
    stage.Timer2->SetInterval(BarTickInterval(cardTime));
    stage.prbTime->SetValue(0);
    stage.Timer1->SetEnabled(true);
    stage.Timer2->SetEnabled(true);
}
