// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that the window's first frame does not need (opening the sound device, drawing the skin
// thumbnails of the hidden menu panel) waits until that frame is on the screen, so the window
// appears sooner and start-up's peak memory stays lower. It runs in the order added, one piece
// per turn of the event loop, once the first paint pass of a window has returned to the event
// loop; what is left runs at once, before the input is handled, when the player's first key or
// click reaches the program earlier; all of it runs after FallbackMs when no window is ever
// painted (a hidden or minimised start).

#include <QObject>
#include <deque>
#include <functional>

class AfterFirstFrame final : public QObject {
public:
    static constexpr int FallbackMs = 1000;

    AfterFirstFrame() = default;
    ~AfterFirstFrame() override;
    AfterFirstFrame(const AfterFirstFrame&) = delete;
    AfterFirstFrame& operator=(const AfterFirstFrame&) = delete;

    // Queues `work`; once the queue has run, runs it at once.
    void Add(std::function<void()> work);
    // Runs what is still queued now.
    void RunNow();
    bool Done() const { return done_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arm();
    // One piece, then the rest in later turns of the event loop.
    void RunInTurns();
    void RunFirst();
    void Finish();

    std::deque<std::function<void()>> queue_;
    bool armed_ = false;
    bool turning_ = false; // a window has been painted: the pieces run in turns
    bool done_ = false;
};
