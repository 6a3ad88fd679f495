// SPDX-License-Identifier: GPL-3.0-or-later
// Whole random games through the engine and the board display, with no sound and no waits.
// Reports locks per second.

#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

static void RandomGames(benchmark::State& state) {
    SilentSoundSink silence;
    NoSleeper noWait;
    HeadlessGame game(std::make_unique<ClockRandom>(), ScoreFormat(QLocale::c()), "/game", &silence,
                      &noWait);
    ClockRandom player;
    const auto level = static_cast<int16_t>(state.range(0));
    int64_t locks = 0;
    int64_t games = 0;
    for (auto _ : state) {
        game.StartGame(level);
        while (!game.Card.RndAction()) {
            game.PlayRandomTurn(player);
            ++locks;
        }
        ++games;
    }
    state.SetItemsProcessed(locks);
    state.counters["locks/game"] = benchmark::Counter(double(locks) / double(games));
}
BENCHMARK(RandomGames)->Arg(0)->Arg(4);

BENCHMARK_MAIN();
