// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys that give the window's commands: every action a player can click has one. The window
// acts on them, --help and the rules text list them. A new level of the level table gets its key
// here without a word written: Ctrl and the level's number.

#include "LevelTable.h"
#include "VirtualKeys.h"
#include "WindowDoor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Shortcuts {

enum class Action : int16_t {
    NewGame,      // "play"
    PauseResume,  // as P
    Scores,       // the high-score button
    Menu,         // the menu button
    Help,         // the help button
    Rules,        // "more" in the help panel: the rules window
    Demo,         // the help panel's "demo"
    Quit,         // the exit control: every window unloaded
    Level,        // a row of the level table
    NextSkin,     // the skin after the chosen one, in the menu panel's order
    PreviousSkin, // the skin before it
    Sound,        // the sound switch in the title band: every sound off and on
    Larger,       // the window one size step larger, as the menu panel's "+"
    Smaller,      // one step smaller, as its "-"
    NormalSize,   // the window at 100 %
};

struct Shortcut {
    WindowDoor::Key Key;
    Action What;
    int16_t Level = 0; // for Action::Level: the row
};

namespace Detail {
using namespace WindowDoor;
using namespace VirtualKeys;
constexpr int16_t Letter(char c) {
    return int16_t(LetterA + (c - 'A'));
}
inline constexpr std::array<Shortcut, 10> Commands{{
    {{Letter('N'), Ctrl}, Action::NewGame},
    {{F2, NoModifier}, Action::NewGame},
    {{Pause, NoModifier}, Action::PauseResume},
    {{Letter('S'), Ctrl}, Action::Scores},
    {{F10, NoModifier}, Action::Menu}, // the desktop's key for a window's menu
    {{Letter('H'), Ctrl}, Action::Help},
    {{F1, NoModifier}, Action::Rules},
    {{Letter('D'), Ctrl}, Action::Demo},
    {{Letter('Q'), Ctrl}, Action::Quit},
    {{Letter('M'), Ctrl}, Action::Sound},
}};
// Ctrl+PageDown and Ctrl+PageUp step through tabs on the desktop: here through the skins.
inline constexpr std::array<Shortcut, 2> Skins{{
    {{PageDown, Ctrl}, Action::NextSkin},
    {{PageUp, Ctrl}, Action::PreviousSkin},
}};
// The browsers' and the desktop's keys for the size of what a window shows: Ctrl and plus
// (typed with Shift or not; the equals key where plus shares it), minus and 0, on the keypad too.
inline constexpr std::array<Shortcut, 6> Sizes{{
    {{Plus, Ctrl}, Action::Larger},
    {{Equals, Ctrl}, Action::Larger},
    {{KeypadPlus, Ctrl}, Action::Larger},
    {{Minus, Ctrl}, Action::Smaller},
    {{KeypadMinus, Ctrl}, Action::Smaller},
    {{Digit0, Ctrl}, Action::NormalSize},
}};
// Ctrl and the level's number, from 1: a tenth level would need a key of another kind.
static_assert(LevelCount <= 9);
} // namespace Detail

inline constexpr int Count =
    int(Detail::Commands.size() + Detail::Skins.size() + Detail::Sizes.size()) + LevelCount;

// Every shortcut, in the order the help lists them: the commands, the levels, the skins, the
// window's size.
inline constexpr std::array<Shortcut, Count> Table = [] {
    std::array<Shortcut, Count> table{};
    int i = 0;
    for (const Shortcut& s : Detail::Commands) table[i++] = s;
    for (int16_t level = 0; level < LevelCount; ++level) {
        table[i++] = {
            {int16_t(VirtualKeys::Digit0 + 1 + level), WindowDoor::Ctrl}, Action::Level, level};
    }
    for (const Shortcut& s : Detail::Skins) table[i++] = s;
    for (const Shortcut& s : Detail::Sizes) table[i++] = s;
    return table;
}();

// The shortcut given by `key`, if any: the modifiers must match exactly.
constexpr std::optional<Shortcut> Find(WindowDoor::Key key) {
    for (const Shortcut& s : Table) {
        if (s.Key.Code == key.Code && s.Key.Modifiers == key.Modifiers) return s;
    }
    return std::nullopt;
}

// "Ctrl+N", "F2", "Ctrl+PageDown", as the help and the rules write the key.
std::string KeyName(WindowDoor::Key key);
// What the key does, in a few words ("new game", "level 3: expert").
std::string Describe(const Shortcut& shortcut);
// One line per action, its keys joined by " or ", each line `indent` then the keys padded to
// one column, then what they do; the levels share one line ("Ctrl+1 ... Ctrl+5").
std::string HelpText(const std::string& indent);

} // namespace Shortcuts
