// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TimeBar.h"

#include <algorithm>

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
