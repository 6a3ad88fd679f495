// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rest of the program may ask of the main window: the inputs a player gives it, typed,
// and one read-only snapshot of everything it shows. The window's controls stay its own.

#include "BoardSnapshot.h"
#include "Panels.h"
#include "PlayState.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace WindowDoor {

// The image buttons, in the order of the button column; "more" lies in the help panel.
enum class MenuButton : int16_t { Play, Menu, Help, Scores, More };

// A level is a row of the level table, easiest first.
enum class Level : int16_t {};
constexpr Level LevelAt(int row) {
    return static_cast<Level>(row);
}

// The pointer over one of the 16 squares.
enum class Pointer {
    Enter,       // it moved onto the square
    Press,       // a button went down
    Release,     // a button came up
    DoubleClick, // the second press of a double click
};
// The mouse buttons, as the board's handlers number them.
enum class MouseButton : int16_t { Left = 1, Right = 2, Middle = 4 };

// The modifiers held with a key, as flags (KeyMap::ShiftState reads them from a key event). The
// board's keys act whatever is held; the command keys (Shortcuts.h) ask for theirs exactly.
enum Modifier : int16_t { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };
struct Key {
    int16_t Code = 0; // a virtual-key code
    int16_t Modifiers = NoModifier;
};

// The window's size, a step at a time or back to its own.
enum class Zoom { Larger, Smaller, Normal };

enum class Timer {
    TurnTimeOut, // the time for the card ran out
    BarTick,     // the time bar moves on
};

// Everything the window shows and decides by, after the last input.
struct Snapshot {
    BoardSnapshot Board;
    PlayState::State State = PlayState::State::NoGame;
    Panel Shown = Panel::Help;
    bool EntryOpen = false; // the name entry over a finished game
    QString EntryName;      // what the name entry holds
    MenuButton Selected = MenuButton::Help;
    // The button whose caption is lit; none after the high-score table was shown.
    std::optional<MenuButton> Lit;
    Level ChosenLevel{};
    Level HoveredLevel{};      // where the bullet beside the level list stood last
    int16_t LastSquare = 0;    // the square the pointer entered last during play
    bool SoundOn = true;       // the sound switch
    int16_t ZoomPercent = 100; // the window's size
};

} // namespace WindowDoor
