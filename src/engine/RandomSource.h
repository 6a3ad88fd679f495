#pragma once
// Every random draw of the game goes through one RandomSource, so tests and the simulator
// can dictate the cards and squares exactly.

#include <cstdint>
#include <deque>
#include <stdexcept>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Stirs fresh entropy (the clock) into the generator.
    virtual void Reseed() = 0;
    // The integer part of a uniform number in [0, 1) times bound: 0 .. bound - 1.
    virtual int Draw(int bound) = 0;
};

// The program's generator. Re-seeding mixes the clock into the running state instead of
// replacing it, so two re-seeds within one clock tick never replay earlier draws.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void Reseed() override;
    int Draw(int bound) override;
    double Next(); // uniform in [0, 1)

private:
    uint64_t state_;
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
