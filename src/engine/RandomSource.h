// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every random draw of the game goes through one RandomSource, so tests and the simulator
// can dictate the cards and squares exactly.

#include <cstdint>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Stirs fresh entropy into the generator; the program's own takes it from the clock.
    virtual void Reseed() = 0;
    // The integer part of a uniform number in [0, 1) times bound: 0 .. bound - 1.
    virtual int Draw(int bound) = 0;
};

// splitmix64: a full-period sequence with well-mixed outputs. Its generators (the program's
// below, the seeded one of the soak) differ only in where the state starts and how a re-seed
// moves it on.
class SplitMixRandom : public RandomSource {
public:
    int Draw(int bound) override;
    double Next(); // uniform in [0, 1)

protected:
    explicit SplitMixRandom(uint64_t state) : state_(state) {}
    uint64_t Next64();

    uint64_t state_;
};

// The program's generator. Re-seeding mixes the clock into the running state instead of
// replacing it, so two re-seeds within one clock tick never replay earlier draws.
class ClockRandom final : public SplitMixRandom {
public:
    ClockRandom();
    void Reseed() override;
};
