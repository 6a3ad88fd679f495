// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineSoak.h"

#include "HeadlessGame.h"
#include "Invariants.h"
#include "LevelTable.h"
#include "RandomSource.h"
#include "SortingPlayer.h"
#include "mdlGlobalVars.h"

#include <QElapsedTimer>
#include <algorithm>
#include <optional>

namespace {

// A game of random moves ends long before this; a game that does not has lost its way.
constexpr int64_t MaxStepsPerGame = 1'000'000;

// One action of a random player: mostly arrows and locks anywhere (refused on taken squares),
// sometimes the time running out, sometimes a walk to a free square and a lock there.
void RandomStep(HeadlessGame& game, SeededRandom& player) {
    const int roll = player.Draw(100);
    if (roll < 50) {
        game.Card.MoveCard(clsCard::MoveLeft + player.Draw(4));
    } else if (roll < 85) {
        game.Card.MoveCard(clsCard::MoveLock);
    } else if (roll < 95 && game.Stage.Timer1->WouldFire()) {
        game.TimeOut();
    } else {
        game.PlayRandomTurn(player);
    }
}

// The sorting player walks the active card to its column key by key and locks it there; now and
// then it slips and plays a random step instead.
void SortingStep(HeadlessGame& game, SortingPlayer& sorter, SeededRandom& player) {
    if (player.Chance(3)) {
        RandomStep(game, player);
        return;
    }
    const int16_t target = sorter.Target(game.Card, player);
    const int16_t at = game.Card.PosCurrentCard();
    game.Card.MoveCard(at == target ? clsCard::MoveLock : SortingPlayer::ArrowTowards(at, target));
}

} // namespace

SoakFigures RunEngineSoak(int64_t games, uint64_t seed, Invariants& invariants) {
    SilentSoundSink silence;
    NoSleeper noWait;
    HeadlessGame game(std::make_unique<SeededRandom>(seed), ScoreFormat(QLocale::c()), "/game",
                      &silence, &noWait);
    SeededRandom player(~seed);
    SoakFigures figures;
    QElapsedTimer clock;
    clock.start();
    for (int64_t g = 1; g <= games; ++g) {
        game.StartGame(static_cast<int16_t>(player.Draw(LevelCount)));
        invariants.NewGame(g);
        std::optional<SortingPlayer> sorting;
        if (player.Chance(50)) sorting.emplace();
        const auto check = [&] {
            invariants.CheckStep(BoardSnapshot::Of(game.Card, game.Stage),
                                 game.Over ? Phase::Over : Phase::Playing, game.Display.Format());
        };
        check();
        int64_t steps = 0;
        while (!game.Over && steps < MaxStepsPerGame) {
            if (sorting) {
                SortingStep(game, *sorting, player);
            } else {
                RandomStep(game, player);
            }
            ++steps;
            check();
            figures.MostCardsLeft = std::max(figures.MostCardsLeft,
                                             int64_t(game.Card.CardSum()) - game.Card.CardsUsed());
        }
        ++figures.Games;
        figures.Steps += steps;
        figures.LongestGame = std::max(figures.LongestGame, steps);
        figures.BestScore = std::max(figures.BestScore, int32_t(game.Card.Score()));
        if (!game.Over) {
            invariants.Fail(QStringLiteral("the game did not end in %1 steps").arg(steps));
            ++figures.Abandoned;
        } else if (game.Card.CardsInMatrix() == mdlGlobalVars::FullBoard) {
            ++figures.FullBoard;
        } else {
            ++figures.DeckUsedUp;
        }
    }
    figures.Seconds = double(clock.nsecsElapsed()) / 1e9;
    return figures;
}
