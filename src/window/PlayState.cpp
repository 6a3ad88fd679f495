// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayState.h"

PlayState::PlayState(std::function<void(bool locked)> lockInput)
    : lockInput_(std::move(lockInput)) {}

bool PlayState::Locks(State state) {
    return state != State::NoGame && state != State::Playing && state != State::Demo;
}

PlayState::Action PlayState::Decide(State state, Input input) {
    switch (state) {
    case State::NoGame:
        // No game holds the input: Esc on the board still ends the program.
        return input == Input::Escape ? Action::EndProgram : Action::Ignore;
    case State::Playing:
        switch (input) {
        case Input::PauseKey:
        // A player who left the window finds the game paused, as P would have paused it, and
        // the board unchanged on return. Only a game being played: no other state has a card
        // the player could lose.
        case Input::PlayerAway:
            return Action::Pause;
        case Input::CardKey:
        case Input::LeftRelease:
            return Action::MoveCard;
        case Input::Escape:
            return Action::EndProgram;
        case Input::PointerEnter:
            return Action::FollowPointer;
        case Input::TimeOut:
            return Action::PlaceAtRandom;
        case Input::Tick:
            return Action::AdvanceBar;
        }
        return Action::Ignore;
    case State::Placing:
        // The bar runs on while the game locks the card; the player waits.
        return input == Input::Tick ? Action::AdvanceBar : Action::Ignore;
    case State::Paused:
        return input == Input::PauseKey ? Action::Resume : Action::Ignore;
    case State::Demo:
        // The demo's own pointer calls move and lock the card; its squares are disabled, so
        // the player's pointer never reaches them. A key of the player's would play along (and
        // a pause would freeze every later step), and the demo switches the time-out off.
        switch (input) {
        case Input::PointerEnter:
            return Action::FollowPointer;
        case Input::LeftRelease:
            return Action::MoveCard;
        case Input::Escape:
            return Action::EndProgram;
        case Input::Tick:
            return Action::AdvanceBar;
        case Input::PauseKey:
        case Input::CardKey:
        case Input::TimeOut:
        case Input::PlayerAway:
            return Action::Ignore;
        }
        return Action::Ignore;
    case State::Over:
    case State::NameEntry:
        return Action::Ignore;
    }
    return Action::Ignore;
}

void PlayState::Enter(State state) {
    state_ = state;
    if (lockInput_) lockInput_(Locks(state));
    if (changed_) changed_(state);
}

void PlayState::Abandon() {
    if (state_ == State::Playing || state_ == State::Placing || state_ == State::Paused ||
        state_ == State::Demo) {
        Enter(State::NoGame);
    }
}

void PlayState::Start() {
    Enter(State::Playing);
}

void PlayState::Pause(bool timed) {
    if (state_ != State::Playing) return;
    timedWhenPaused_ = timed;
    Enter(State::Paused);
}

bool PlayState::Resume() {
    if (state_ != State::Paused) return false;
    Enter(State::Playing);
    return timedWhenPaused_;
}

void PlayState::BeginPlacement() {
    if (state_ == State::Playing) Enter(State::Placing);
}

void PlayState::EndPlacement() {
    if (state_ == State::Placing) Enter(State::Playing);
}

void PlayState::BeginDemo() {
    if (state_ == State::Playing) Enter(State::Demo);
}

void PlayState::FinishDemo() {
    if (state_ == State::Demo) Enter(State::Over);
}

void PlayState::End() {
    Enter(State::Over);
}

void PlayState::OpenNameEntry() {
    if (state_ == State::Over) Enter(State::NameEntry);
}

void PlayState::CloseNameEntry() {
    if (state_ == State::NameEntry) Enter(State::Over);
}
