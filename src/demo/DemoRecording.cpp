// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoRecording.h"

namespace DemoRecording {

void Record::RecordGameStart(int16_t firstCard) {
    // Each record stops at its own limit: a full move record still takes first cards.
    if (ArrDemoCount < MaxEntries) {
        ArrDemo.append(char(0));
        ++ArrDemoCount;
    }
    if (ArrDemoCardCount < MaxEntries) {
        ArrDemoCard.append(char(uint8_t(firstCard)));
        ++ArrDemoCardCount;
    }
}

void Record::RecordSquare(int16_t square) {
    if (ArrDemoCount >= MaxEntries) return;
    ArrDemo.append(char(uint8_t(square)));
    ++ArrDemoCount;
}

} // namespace DemoRecording
