#pragma once
// What must hold between any two steps of a game, whoever drives it: checked by the soak after
// every step. A broken rule is counted and, for the first few, described with the game and the
// step where it broke.

#include <QString>
#include <QStringList>
#include <cstdint>

class clsCard;
class ScoreFormat;
struct GameStage;

enum class Phase {
    Playing, // a card is active and input is open
    Paused,  // the board is covered until the player resumes
    Over,    // the game-over sequence has run
};

// The captions the player reads, as the driver's window (or stage) shows them.
struct ShownCounters {
    QString CardsLeft;
    QString Score;
};

class Invariants {
public:
    static constexpr int DescribedViolations = 20;

    // A new game starts: its score may start again from 0.
    void NewGame(int64_t game);
    // The board, the views, the counters and their captions after one step of the game.
    void CheckStep(const clsCard& card, const GameStage& stage, Phase phase,
                   const ShownCounters& shown, const ScoreFormat& format);
    // The stored high-score table is best first.
    void CheckTable();

    // Any other broken rule the driver finds.
    void Fail(const QString& what);

    int64_t Violations() const { return violations_; }
    const QStringList& Described() const { return described_; }

private:
    void CheckCounters(const clsCard& card, const ShownCounters& shown, const ScoreFormat& format);
    void CheckPlayingBoard(const clsCard& card, const GameStage& stage);
    void CheckCoveredBoard(const clsCard& card, const GameStage& stage, Phase phase);

    int64_t game_ = 0;
    int64_t stepInGame_ = 0;
    int32_t lastScore_ = 0;
    int64_t violations_ = 0;
    QStringList described_;
};
