#pragma once
// Every random draw of the game goes through one RandomSource, so tests and the simulator
// can dictate the cards and squares exactly.

#include <cstdint>
#include <deque>
#include <stdexcept>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Stirs fresh entropy into the generator; the program's own takes it from the clock.
    virtual void Reseed() = 0;
    // The integer part of a uniform number in [0, 1) times bound: 0 .. bound - 1.
    virtual int Draw(int bound) = 0;
};

// splitmix64: a full-period sequence with well-mixed outputs. The generators below differ only
// in where the state starts and how a re-seed moves it on.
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
