// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blocking waits of the animations (line removal, blackout, pause cover).

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void Sleep(int milliseconds) = 0;
};

// Blocks the calling thread for real.
class ThreadSleeper final : public Sleeper {
public:
    void Sleep(int milliseconds) override;
};
