// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scripted demo game: a real new game, played through the board's own pointer handlers
// from the script at a fixed pace, with the script dictating every card. Between its steps the
// events go on: paints, the time bar, menu clicks (each of which ends the demo).

#include "DemoRecording.h"

#include <cstdint>

class EventWaiter;
class QObject;
class clsCard;
struct GameStage;

// What the demo needs of the main window.
class DemoBoard {
public:
    virtual ~DemoBoard() = default;
    // Runs the "play" handler. True when it started a new game, which the demo then owns: the
    // player's keys no longer move, lock or pause. A failure has been shown to the player.
    virtual bool StartDemoGame() = 0;
    // The squares as the player's pointer reaches them.
    virtual void SetSquaresEnabled(bool enabled) = 0;
    // The board's pointer handlers.
    virtual void picMat_MouseMove(int16_t Index) = 0;
    virtual void picMat_MouseUp(int16_t Index, int16_t Button) = 0;
    // The engine, or null once the window has been unloaded.
    virtual clsCard* Card() = 0;
    virtual GameStage& Stage() = 0;
    // The script has been played to its end: the game takes no more input until "play".
    virtual void FinishDemoGame() = 0;
};

namespace DemoGame {

// What the demo keeps while its window lives.
struct Demo {
    DemoRecording::Record Record;
    // Set by every menu action and the exit control; a running demo ends when it finds it true.
    bool StopDemo = false;
    // Counts the demos started; only the latest may go on playing. A demo started from the
    // events of another's step takes the board over, and the older one ends when it gets
    // control back.
    unsigned LatestDemo = 0;
};

inline constexpr int FirstCardWait = 500; // milliseconds the first card is shown alone
inline constexpr int StepWait = 300;      // milliseconds after every step

// Plays the demo on `board`, whose window `lifetime` owns `state`. It ends early, touching
// nothing more, as soon as an event handled between its steps has stopped it: a menu action,
// the exit, the window unloaded or `lifetime` destroyed, or another demo started.
void cmdDemo_Click(DemoBoard& board, Demo& state, EventWaiter& waiter, QObject* lifetime);

} // namespace DemoGame
