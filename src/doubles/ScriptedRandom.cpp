// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedRandom.h"

#include <string>

// The new state follows from the old one alone, so equal seeds still replay equally.
void SeededRandom::Reseed() {
    const uint64_t draw = Next64();
    state_ ^= draw;
}

int ScriptedRandom::Draw(int bound) {
    if (values_.empty()) throw Exhausted("the random stream is exhausted");
    const int value = values_.front();
    values_.pop_front();
    ++draws_;
    // The value is already removed and counted here: with bound 16, a 16 throws and is gone.
    if (value < 0 || value >= bound) {
        throw OutOfRange("random value " + std::to_string(value) + " outside 0.." +
                         std::to_string(bound - 1));
    }
    return value;
}
