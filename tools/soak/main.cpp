// SPDX-License-Identifier: GPL-3.0-or-later
// quatrelo-soak: plays many random games and checks after every step what must always hold:
// the locked cells agree with CardsInMatrix, every locked square shows its card, the cards-left
// label shows CardSum - CardsUsed, the score never falls within a game, and the high-score
// table stays best first.
//
//   quatrelo-soak [--games N] [--window-games M] [--seed S]
//
// N games (default 100000) go through the engine and the board display on a headless stage, M
// games (default 1000) through the real main window's handlers on Qt's offscreen platform.
// Prints the figures of both runs and the first violations; exit status 0 when nothing broke,
// 1 when something did, 2 for a bad command line.

#include "EngineSoak.h"
#include "HeadlessApplication.h"
#include "Invariants.h"
#include "WindowSoak.h"

#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Options {
    int64_t Games = 100000;
    int64_t WindowGames = 1000;
    uint64_t Seed = 1;
};

bool ReadNumber(const char* text, int64_t& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 0) return false;
    out = value;
    return true;
}

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return false;
        int64_t value = 0;
        if (!ReadNumber(argv[i + 1], value)) return false;
        if (std::strcmp(argv[i], "--games") == 0) {
            options.Games = value;
        } else if (std::strcmp(argv[i], "--window-games") == 0) {
            options.WindowGames = value;
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            options.Seed = uint64_t(value);
        } else {
            return false;
        }
    }
    return true;
}

void Report(const char* name, const SoakFigures& f) {
    std::printf("%s: %lld games (%lld full board, %lld deck used up, %lld left for the menu), "
                "%lld steps, longest game %lld steps, best score %d, most cards left %lld, "
                "%lld name entries, %.1f s\n",
                name, (long long)f.Games, (long long)f.FullBoard, (long long)f.DeckUsedUp,
                (long long)f.Abandoned, (long long)f.Steps, (long long)f.LongestGame, f.BestScore,
                (long long)f.MostCardsLeft, (long long)f.NameEntries, f.Seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: quatrelo-soak [--games N] [--window-games M] [--seed S]\n");
        return 2;
    }
    const HeadlessApplication app(argv);
    QStandardPaths::setTestModeEnabled(true);

    std::printf("quatrelo-soak: seed %llu\n", (unsigned long long)options.Seed);
    Invariants invariants;
    Report("engine", RunEngineSoak(options.Games, options.Seed, invariants));
    Report("window", RunWindowSoak(options.WindowGames, options.Seed, invariants));
    std::printf("violations: %lld\n", (long long)invariants.Violations());
    for (const QString& violation : invariants.Described()) {
        std::printf("  %s\n", violation.toUtf8().constData());
    }
    return invariants.Violations() == 0 ? 0 : 1;
}
