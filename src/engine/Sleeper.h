#pragma once
// The blocking waits of the animations (line removal, blackout, pause cover).

#include <vector>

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
