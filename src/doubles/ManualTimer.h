// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TurnTimer.h"

// A timer that fires only when told to: for tests, the simulator and benchmarks.
class ManualTimer final : public TurnTimer {
public:
    int Interval() const override { return interval_; }
    void SetInterval(int milliseconds) override { interval_ = milliseconds; }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }

private:
    int interval_ = 0;
    bool enabled_ = false;
};
