// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generators whose draws a test, the simulator or the soak fixes: by a seed, or one by one.

#include "RandomSource.h"

#include <cstdint>
#include <deque>
#include <stdexcept>

// Fixed entirely by its seed, so a soak run replays exactly from the seed it printed.
// Re-seeding moves the state on instead of reading the clock.
class SeededRandom final : public SplitMixRandom {
public:
    explicit SeededRandom(uint64_t seed) : SplitMixRandom(seed) {}
    void Reseed() override;
    // True with the given chance in percent.
    bool Chance(int percent) { return Draw(100) < percent; }
};

// Hands out a given sequence of integers; running dry or handing out a value outside the
// requested range is an error, never a silent out-of-range index.
class ScriptedRandom final : public RandomSource {
public:
    struct Exhausted : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct OutOfRange : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    void Append(int value) { values_.push_back(value); }
    void Reseed() override { ++reseeds_; }
    int Draw(int bound) override;
    int Reseeds() const { return reseeds_; }
    int Draws() const { return draws_; }
    bool Empty() const { return values_.empty(); }

private:
    std::deque<int> values_;
    int reseeds_ = 0;
    int draws_ = 0;
};
