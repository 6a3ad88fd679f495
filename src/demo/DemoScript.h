// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scripted demo game: the squares the active card is moved onto, the locks, and the card
// that is active after each lock.

#include <array>
#include <cstdint>

namespace DemoScript {

inline constexpr int MoveCount = 571;
inline constexpr int CardCount = 162;
// A step of the moves that locks the active card where it stands; every other step names the
// square (0 to 15) the card moves onto.
inline constexpr int16_t Lock = 100;

using Moves = std::array<int16_t, MoveCount>;
// Entry k is the card that is active after k locks; the last one is only ever previewed.
using Cards = std::array<int16_t, CardCount>;

Moves DemoMoves();
Cards DemoCards();

} // namespace DemoScript
