// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sizes the player can give the window, in percent of its own size: each step looks as the
// window does on a desktop scaled by that much. Finer steps where a step is a larger share of
// the size.

#include <array>
#include <optional>

namespace ZoomSteps {

inline constexpr std::array<int, 7> Steps{100, 125, 150, 175, 200, 250, 300};
inline constexpr int Normal = Steps.front();
inline constexpr int Largest = Steps.back();

// The step after `percent`, or nothing at the largest.
constexpr std::optional<int> Larger(int percent) {
    for (int step : Steps) {
        if (step > percent) return step;
    }
    return std::nullopt;
}

// The step before `percent`, or nothing at the smallest.
constexpr std::optional<int> Smaller(int percent) {
    for (auto step = Steps.rbegin(); step != Steps.rend(); ++step) {
        if (*step < percent) return *step;
    }
    return std::nullopt;
}

// The largest step up to `percent`: a size kept by another version, or chosen on a larger
// screen, comes back as the nearest step that is no larger.
constexpr int StepAtMost(int percent) {
    int found = Normal;
    for (int step : Steps) {
        if (step <= percent) found = step;
    }
    return found;
}

} // namespace ZoomSteps
