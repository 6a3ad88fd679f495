// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomSource.h"

#include <chrono>

namespace {

constexpr uint64_t Golden = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t ClockTicks() {
    return static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace

uint64_t SplitMixRandom::Next64() {
    state_ += Golden;
    return Mix(state_);
}

double SplitMixRandom::Next() {
    // The top 53 bits fill a double's precision, giving a value from 0 up to but not including 1.
    return static_cast<double>(Next64() >> 11) * 0x1.0p-53;
}

int SplitMixRandom::Draw(int bound) {
    // Truncation keeps the result below the bound: 0.99 with a bound of 16 gives 15.84, hence 15.
    return static_cast<int>(Next() * bound);
}

ClockRandom::ClockRandom() : SplitMixRandom(Mix(ClockTicks() ^ Golden)) {}

void ClockRandom::Reseed() {
    // A hash of state and clock: the same clock value twice still moves the state on.
    state_ = Mix(state_ + Golden) ^ Mix(ClockTicks());
}
