#include "DemoRecording.h"

namespace DemoRecording {

void Record::RecordGameStart(int16_t firstCard) {
    if (ArrDemoCount >= MaxEntries || ArrDemoCardCount >= MaxEntries) return;
    ArrDemo.append(char(0));
    ArrDemoCard.append(char(uint8_t(firstCard)));
    ++ArrDemoCardCount;
    ++ArrDemoCount;
}

void Record::RecordSquare(int16_t square) {
    if (ArrDemoCount >= MaxEntries) return;
    ArrDemo.append(char(uint8_t(square)));
    ++ArrDemoCount;
}

} // namespace DemoRecording
