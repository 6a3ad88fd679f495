// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold between any two steps of a game, whoever drives it: checked by the soak after
// every step. A broken rule is counted and, for the first few, described with the game and the
// step where it broke.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "BoardSnapshot.h"

class ScoreFormat;

enum class Phase {
    Playing, // a card is active and input is open
    Paused,  // the board is covered until the player resumes
    Over,    // the game-over sequence has run
};

class Invariants {
public:
    static constexpr int DescribedViolations = 20;

    // A new game starts: its score may start again from 0.
    void NewGame(int64_t game);
    // The board, the views, the counters and their captions after one step of the game.
    void CheckStep(const BoardSnapshot& board, Phase phase, const ScoreFormat& format);
    // The stored high-score table is best first.
    void CheckTable();

    // Any other broken rule the driver finds.
    void Fail(const QString& what);

    int64_t Violations() const { return violations_; }
    const QStringList& Described() const { return described_; }

private:
    void CheckCounters(const BoardSnapshot& board, const ScoreFormat& format);
    void CheckPlayingBoard(const BoardSnapshot& board);
    void CheckCoveredBoard(const BoardSnapshot& board, Phase phase);

    int64_t game_ = 0;
    int64_t stepInGame_ = 0;
    int32_t lastScore_ = 0;
    int64_t violations_ = 0;
    QStringList described_;
};
