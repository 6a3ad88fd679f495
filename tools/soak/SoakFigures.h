// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one soak run did, for its closing report.

#include <cstdint>

struct SoakFigures {
    int64_t Games = 0;
    int64_t Steps = 0;
    int64_t FullBoard = 0;   // games that ended with 16 locked cards
    int64_t DeckUsedUp = 0;  // games that ended when the 100th card was dealt
    int64_t Abandoned = 0;   // games left for the menu before they ended
    int64_t LongestGame = 0; // in steps
    int64_t NameEntries = 0;
    int32_t BestScore = 0;
    int64_t MostCardsLeft = 0; // above 100 once bonus cards outnumber the cards used
    double Seconds = 0;
};
