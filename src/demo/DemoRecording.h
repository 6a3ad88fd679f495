#pragma once
// The record of play kept for the demo script: the squares the pointer moved the active card
// onto (a 0 starts each game) and the first card of every game. It only grows while the
// program runs.

#include <QByteArray>
#include <cstdint>

namespace DemoRecording {

inline QByteArray ArrDemo;
inline QByteArray ArrDemoCard;
inline int16_t ArrDemoCount = 0;
inline int16_t ArrDemoCardCount = 0;

// The counts are 16-bit; past 32767 entries a record stops growing, each on its own count,
// and play goes on.
inline constexpr int16_t MaxEntries = 32767;

void RecordGameStart(int16_t firstCard);
void RecordSquare(int16_t square);

} // namespace DemoRecording

// Set by every menu action and the exit control; a running demo ends when it finds it true.
inline bool StopDemo = false;
