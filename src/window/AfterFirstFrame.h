#pragma once
// Work that the window's first frame does not need (opening the sound device, drawing the skin
// thumbnails of the hidden menu panel) waits until that frame is on the screen, so the window
// appears sooner and start-up's peak memory stays lower. It runs, in the order added, once the
// first paint pass of a window has returned to the event loop; or at once, before it is handled,
// when the player's first key or click reaches the program earlier; or after FallbackMs when
// the window is never painted (a hidden or minimised start).

#include <QObject>
#include <functional>
#include <vector>

class AfterFirstFrame final : public QObject {
public:
    static constexpr int FallbackMs = 1000;

    AfterFirstFrame() = default;
    ~AfterFirstFrame() override;
    AfterFirstFrame(const AfterFirstFrame&) = delete;
    AfterFirstFrame& operator=(const AfterFirstFrame&) = delete;

    // Queues `work`; once the queue has run, runs it at once.
    void Add(std::function<void()> work);
    // Runs what is queued now, if it has not run yet.
    void RunNow();
    bool Done() const { return done_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arm();

    std::vector<std::function<void()>> queue_;
    bool armed_ = false;
    bool done_ = false;
};
