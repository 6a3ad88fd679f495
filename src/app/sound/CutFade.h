// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tail of a sound cut off by the next one. Stopped dead, the old sound would jump from
// wherever its wave stood to the new sound's first sample, a click; instead it goes on for a few
// milliseconds under the new sound, fading to nothing. The new sound still starts at the cut,
// from its first sample, unchanged.

#include <cstddef>
#include <cstdint>
#include <vector>

class CutFade {
public:
    // How long a cut sound takes to fade out.
    static constexpr int FadeMs = 4;

    explicit CutFade(int rate);

    // The sound `old`, of which `position` samples have been played, is cut now: its next
    // samples fade out under whatever plays next. A fade still running goes on beside it.
    void Cut(const std::vector<int16_t>& old, size_t position);
    // Adds the fading tails to the next `count` samples about to be played, and moves on by
    // as many.
    void MixInto(int16_t* samples, size_t count);
    // Nothing left to fade.
    bool Done() const { return next_ == tail_.size(); }

private:
    size_t length_;
    std::vector<float> tail_; // still to be added, from next_ on
    size_t next_ = 0;
};
