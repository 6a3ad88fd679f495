#include "PlayState.h"

PlayState::PlayState(std::function<void(bool locked)> lockInput)
    : lockInput_(std::move(lockInput)) {}

bool PlayState::Locks(State state) {
    return state != State::NoGame && state != State::Playing;
}

PlayState::Action PlayState::Decide(State state, Input input) {
    switch (state) {
    case State::NoGame:
        // No game holds the input: Esc on the board still ends the program.
        return input == Input::Escape ? Action::EndProgram : Action::Ignore;
    case State::Playing:
        switch (input) {
        case Input::PauseKey:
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
    case State::Over:
    case State::NameEntry:
        return Action::Ignore;
    }
    return Action::Ignore;
}

void PlayState::Enter(State state) {
    state_ = state;
    if (lockInput_) lockInput_(Locks(state));
}

void PlayState::Abandon() {
    if (state_ == State::Playing || state_ == State::Placing || state_ == State::Paused) {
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

void PlayState::End() {
    Enter(State::Over);
}

void PlayState::OpenNameEntry() {
    if (state_ == State::Over) Enter(State::NameEntry);
}

void PlayState::CloseNameEntry() {
    if (state_ == State::NameEntry) Enter(State::Over);
}
