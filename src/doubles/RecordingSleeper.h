// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sleepers that do not block: one that records the waits, one that forgets them.

#include "Sleeper.h"

#include <vector>

// Records the waits instead of sleeping, so tests and the simulator run at full speed.
class RecordingSleeper final : public Sleeper {
public:
    void Sleep(int milliseconds) override { waits_.push_back(milliseconds); }
    const std::vector<int>& Waits() const { return waits_; }
    void Clear() { waits_.clear(); }

private:
    std::vector<int> waits_;
};

class NoSleeper final : public Sleeper {
public:
    void Sleep(int) override {}
};
