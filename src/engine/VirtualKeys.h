// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual-key and mouse-button codes the game reacts to. The engine's move codes are the
// codes of the keys that produce them.

#include <cstdint>

namespace VirtualKeys {
inline constexpr int16_t Pause = 19; // the Pause key, not P
inline constexpr int16_t Escape = 27;
inline constexpr int16_t Space = 32;
inline constexpr int16_t PageUp = 33;
inline constexpr int16_t PageDown = 34;
inline constexpr int16_t Left = 37;
inline constexpr int16_t Up = 38;
inline constexpr int16_t Right = 39;
inline constexpr int16_t Down = 40;
inline constexpr int16_t Digit0 = 48;  // 48..57: the digits
inline constexpr int16_t LetterA = 65; // 65..90: the letters, whatever the case
inline constexpr int16_t P = 80;       // pause and resume
inline constexpr int16_t F1 = 112;     // 112..123: F1 to F12
inline constexpr int16_t F2 = F1 + 1;
inline constexpr int16_t F10 = F1 + 9;
inline constexpr int16_t F12 = F1 + 11;
// The keys that make the window larger and smaller: the keypad's plus and minus, then the keys
// that type plus, minus and the equals sign (which shares its key with plus on many layouts).
inline constexpr int16_t KeypadPlus = 107;
inline constexpr int16_t KeypadMinus = 109;
inline constexpr int16_t Plus = 187;
inline constexpr int16_t Minus = 189;
inline constexpr int16_t Equals = 146; // no code of its own elsewhere: one nothing else uses
} // namespace VirtualKeys

// The mouse buttons as the board's handlers number them.
namespace MouseButtons {
inline constexpr int16_t Left = 1;
inline constexpr int16_t Right = 2;
inline constexpr int16_t Middle = 4;
} // namespace MouseButtons
