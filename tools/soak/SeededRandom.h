#pragma once
// A random source fixed entirely by its seed, so a soak run replays exactly from the seed it
// printed. Re-seeding moves the state on instead of reading the clock.

#include "RandomSource.h"

#include <cstdint>

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    void Reseed() override { state_ ^= Next64(); }
    int Draw(int bound) override {
        return static_cast<int>(static_cast<double>(Next64() >> 11) * 0x1.0p-53 * bound);
    }
    // True with the given chance in percent.
    bool Chance(int percent) { return Draw(100) < percent; }

private:
    // splitmix64: a full-period sequence with well-mixed outputs.
    uint64_t Next64() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state_;
};
