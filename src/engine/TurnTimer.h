// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two turn timers as the game sees them: an interval and a running state. A timer whose
// interval is 0 counts as started but never fires.

class TurnTimer {
public:
    virtual ~TurnTimer() = default;
    virtual int Interval() const = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual bool Enabled() const = 0;
    // Starting a stopped timer begins a full interval.
    virtual void SetEnabled(bool enabled) = 0;

    bool WouldFire() const { return Enabled() && Interval() > 0; }
};
