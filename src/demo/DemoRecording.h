// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of play kept for the demo script: the squares the pointer moved the active card
// onto (a 0 starts each game) and the first card of every game. It only grows while its window
// lives.

#include <QByteArray>
#include <cstdint>

namespace DemoRecording {

// The counts are 16-bit; past 32767 entries a record stops growing, each on its own count,
// and play goes on.
inline constexpr int16_t MaxEntries = 32767;

struct Record {
    QByteArray ArrDemo;
    QByteArray ArrDemoCard;
    int16_t ArrDemoCount = 0;
    int16_t ArrDemoCardCount = 0;

    void RecordGameStart(int16_t firstCard);
    void RecordSquare(int16_t square);
};

} // namespace DemoRecording
