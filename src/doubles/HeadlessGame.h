// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An engine and its board display on a stage without widgets, with recorded sounds and waits.
// Tests, the benchmarks and the headless runs play whole games through it.

#include "HeadlessStage.h"
#include "PlayState.h"
#include "RandomSource.h"
#include "RecordingSleeper.h"
#include "RecordingSoundSink.h"
#include "ScriptedRandom.h"
#include "clsCard.h"
#include "mdlFormFunc.h"

#include <memory>

struct HeadlessGame {
    // Sounds and waits are recorded unless another sink or sleeper is given.
    explicit HeadlessGame(std::unique_ptr<RandomSource> random = std::make_unique<ClockRandom>(),
                          ScoreFormat format = ScoreFormat(), QString programFolder = {},
                          SoundSink* sound = nullptr, Sleeper* sleeper = nullptr)
        : Random(std::move(random)), Services{Random.get(), sound ? sound : &Sounds,
                                              sleeper ? sleeper : &Waits, std::move(programFolder)},
          Card(Stage, Services), Display(Card, Stage, Services, std::move(format)),
          Play([this](bool locked) { Card.RndAction(locked); }) {
        Card.SetDisplay(&Display);
        Display.SetAfterGameOver([this] {
            Over = true;
            Play.End();
        });
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // What the "play" command does to the engine and the state of play.
    void StartGame(int16_t level);
    // Moves the active card onto `square` with arrow keys.
    void WalkTo(int16_t square);
    // One turn of a random player: a free square for a card, any square for an eraser.
    void PlayRandomTurn(RandomSource& choice);
    // The turn timer fired: the window's own time-out.
    void TimeOut();

    // The game-over sequence has run since the last StartGame.
    bool Over = false;

    HeadlessStage Stage;
    std::unique_ptr<RandomSource> Random;
    RecordingSoundSink Sounds;
    RecordingSleeper Waits;
    EngineServices Services;
    clsCard Card;
    mdlFormFunc Display;
    // Keeps the engine's input lock as the window's does.
    PlayState Play;
};
