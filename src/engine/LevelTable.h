// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The levels of play, one row each, easiest first: the level's number is its row. The engine
// paces and scores by it, the window lists it and moves the time bar by it, the simulator and
// the soak choose among its rows. A new level is a new row.

#include <cstdint>
#include <iterator>

struct LevelRow {
    // The caption of the level's label.
    const char* Name;
    // Seconds allowed for a card while the board is empty; 0: the card may be held for ever.
    float StartTime;
    // Seconds allowed for a card once the board holds 16 cards.
    float EndTime;
    // Multiplies every score.
    int16_t Multiplier;
    // How far the time bar (0 to 100) moves at each of its ticks, about fifty to a card.
    int BarStep;
};

// Name, start and end time, multiplier, time-bar step.
inline constexpr LevelRow LevelTable[] = {
    {"practice", 0.0f, 0.0f, 1, 0}, // untimed
    {"junior", 10.0f, 7.0f, 2, 2},  // the bar fills exactly at the time-out
    {"senior", 6.0f, 4.0f, 2, 3},   // the bar is full after two thirds of the time
    {"expert", 3.8f, 1.7f, 5, 3},   // the spans from here on do not divide by 16 exactly
    {"master", 2.2f, 1.5f, 7, 3},   // the fastest: scores count seven times
};

inline constexpr int LevelCount = static_cast<int>(std::size(LevelTable));

constexpr bool IsLevel(int level) {
    return level >= 0 && level < LevelCount;
}

// The time taken off for every locked card. Derived, not written down: a level whose span does
// not divide evenly (expert: 0.13124999...) holds the single-precision result of the division,
// which the time for each card relies on.
constexpr float LevelTimeStep(int level) {
    const float span = LevelTable[level].StartTime - LevelTable[level].EndTime;
    return span / 16.0f;
}
