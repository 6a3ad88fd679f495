// SPDX-License-Identifier: GPL-3.0-or-later
#include "CutFade.h"

#include <algorithm>
#include <cmath>

CutFade::CutFade(int rate) : length_(static_cast<size_t>(rate) * FadeMs / 1000) {}

void CutFade::Cut(const std::vector<int16_t>& old, size_t position) {
    // Drop what has been mixed already, keep what a running fade has still to add.
    tail_.erase(tail_.begin(), tail_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    const size_t take = std::min(length_, old.size() - std::min(position, old.size()));
    if (tail_.size() < take) tail_.resize(take, 0.0f);
    for (size_t i = 0; i < take; ++i) {
        // From the full level down to nothing: the first sample after the cut keeps the level
        // the sound stood at, each later one a step less.
        const float gain = static_cast<float>(length_ - i) / static_cast<float>(length_ + 1);
        tail_[i] += gain * old[position + i];
    }
}

void CutFade::MixInto(int16_t* samples, size_t count) {
    const size_t mixed = std::min(count, tail_.size() - next_);
    for (size_t i = 0; i < mixed; ++i) {
        const float sum = samples[i] + tail_[next_ + i];
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(sum, -32768.0f, 32767.0f)));
    }
    next_ += mixed;
    if (Done()) {
        tail_.clear();
        next_ = 0;
    }
}
