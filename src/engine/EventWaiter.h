// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A long handler that keeps the window alive: it lets pending events run (paints, menu clicks,
// timer ticks) and waits while they go on running. Tests and the simulator pass their own
// (src/doubles), so that the scripted demo plays with no waits.

class EventWaiter {
public:
    virtual ~EventWaiter() = default;
    // Delivers the input, timer and paint events that are pending, then returns.
    virtual void ProcessEvents() = 0;
    // Returns after `milliseconds`, delivering events as they come meanwhile.
    virtual void Wait(int milliseconds) = 0;
};

// The event loop of the running application, waiting for real.
class QtEventWaiter final : public EventWaiter {
public:
    void ProcessEvents() override;
    void Wait(int milliseconds) override;
};
