// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Event waiters that never wait, for the simulator and the tests.

#include "EventWaiter.h"

#include <functional>
#include <vector>

// Delivers pending events but never waits: the simulator's demo runs at full speed.
class ImmediateEventWaiter final : public EventWaiter {
public:
    void ProcessEvents() override;
    void Wait(int milliseconds) override;
};

// Records what was asked of it and waits for nothing. Every processing of events (a Wait
// counts as one) delivers the pending events and then runs the hook, if any, with its own
// number from 1, its place in Calls(): a test acts there as a player would between two steps
// of the demo.
class RecordingEventWaiter final : public EventWaiter {
public:
    // One entry per call: 0 for a processing of events, else the milliseconds of a wait.
    const std::vector<int>& Calls() const { return calls_; }
    void SetHook(std::function<void(int processing)> hook) { hook_ = std::move(hook); }

    void ProcessEvents() override;
    void Wait(int milliseconds) override;

private:
    void Deliver();

    std::vector<int> calls_;
    std::function<void(int)> hook_;
};
