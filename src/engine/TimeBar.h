#pragma once
// The time bar as the game sees it: a value within 0 .. Max.

#include <algorithm>

class TimeBar {
public:
    virtual ~TimeBar() = default;
    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;
    virtual int Max() const = 0;
    virtual void SetMax(int max) = 0;
};

// A bar without pixels, clamping like the real control.
class TimeBarModel final : public TimeBar {
public:
    int Value() const override { return value_; }
    void SetValue(int value) override { value_ = std::clamp(value, 0, max_); }
    int Max() const override { return max_; }
    void SetMax(int max) override {
        max_ = std::max(max, 1);
        value_ = std::min(value_, max_);
    }

private:
    int value_ = 0;
    int max_ = 100;
};
