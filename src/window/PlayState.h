// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of play of the main window: whether a game is on the board and whether it runs,
// is paused, is being finished by a time-out, is played by the demo or is over. The handlers
// ask it what an input does; each change of state happens in one function, which also keeps the
// engine's input lock (RndAction) in step: the lock holds in every state but "no game", "playing"
// and "demo".

#include "Panels.h"

#include <cstdint>
#include <functional>
#include <utility>

class PlayState {
public:
    enum class State {
        NoGame,    // at start-up, and after a menu action abandoned the game on the board
        Playing,   // "play" started it; keys and the pointer reach the active card
        Placing,   // the time ran out and the game locks the card itself
        Paused,    // the board is covered and the turn timers stand still
        Demo,      // the scripted demo plays it through the pointer handlers; the player's
                   // keys and pointer do not reach the card, Esc still ends the program
        Over,      // the board is full or the deck used up; only "play" goes on
        NameEntry, // over, with a score for the table being entered; the menu waits for OK
    };

    // What reaches the state from the board, the keys and the timers.
    enum class Input {
        PauseKey,     // P, or the right button pressed on a square
        CardKey,      // an arrow key or the space bar
        Escape,       // Esc on the board panel
        PointerEnter, // the pointer entered another square
        LeftRelease,  // the left button released over a square
        TimeOut,      // the turn timer fired
        Tick,         // the time-bar timer fired
        PlayerAway,   // the window was minimised or another window took the keyboard
    };

    // What the window does about an input.
    enum class Action {
        Ignore,
        Pause,
        Resume,
        MoveCard,      // an arrow moves the card, the space bar or a left release locks it
        FollowPointer, // the active card moves onto the entered square
        EndProgram,
        PlaceAtRandom,
        AdvanceBar,
    };

    // Told the new input lock at every change of state.
    explicit PlayState(std::function<void(bool locked)> lockInput = {});

    State Current() const { return state_; }
    // The panel in the board's place: only the board panel takes the keys and the pointer.
    Panel Shown() const { return shown_; }
    void Show(Panel panel) { shown_ = panel; }
    // Told the new state at every change of state, after the input lock.
    void OnChange(std::function<void(State)> changed) { changed_ = std::move(changed); }
    // The input lock that goes with the current state.
    bool InputLocked() const { return Locks(state_); }
    static bool Locks(State state);
    // The decision table: what `input` does in the current state.
    Action Decide(Input input) const { return Decide(state_, input); }
    static Action Decide(State state, Input input);

    // A menu action: a game that runs, is paused or is played by the demo is abandoned; a game that
    // is over stays over. Nothing of an abandoned game can be resumed, moved, timed out or scored.
    void Abandon();
    // "play" dealt a new game.
    void Start();
    // Playing to paused, remembering whether the card was timed.
    void Pause(bool timed);
    // Paused to playing; true when the card was timed when it was paused.
    bool Resume();
    // Playing to placing: the time-out locks the card.
    void BeginPlacement();
    // Placing back to playing, unless the placement ended the game.
    void EndPlacement();
    // The demo took over the game "play" has just dealt.
    void BeginDemo();
    // The demo played its script to the end: its game takes no more input until "play".
    void FinishDemo();
    // The game-over sequence ran.
    void End();
    // The final score enters the table: the name entry opens over the finished game.
    void OpenNameEntry();
    // The name was entered.
    void CloseNameEntry();

private:
    void Enter(State state);

    State state_ = State::NoGame;
    Panel shown_ = Panel::Help;
    bool timedWhenPaused_ = false;
    std::function<void(bool)> lockInput_;
    std::function<void(State)> changed_;
};
