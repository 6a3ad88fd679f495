// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the engine and the board's views hold after a step, read in one piece: the counters, the
// cards locked on the board, what each square, the preview and the time bar show, the timers
// and the captions of the counters. The window's snapshot, the simulator's state line and the
// soak's checks all read it.

#include <QString>
#include <array>
#include <cstdint>

class clsCard;
struct GameStage;

struct BoardSnapshot {
    // What a square's view shows: a card-sheet cell (or nothing) and the active card's marks.
    struct Square {
        int16_t Picture = -1;
        bool Framed = false; // the active card's red frame
        bool Shaded = false; // the shading over a taken square under the active card
    };
    struct Timer {
        bool On = false;
        int Interval = 0; // milliseconds; 0 never fires
    };
    static constexpr int16_t FreeSquare = -1;

    int32_t Score = 0;
    int32_t SerieScore = 0;
    int32_t CardsUsed = 0;
    int16_t CardSum = 0;
    int16_t CardsInMatrix = 0;
    int16_t PosCurrentCard = 0;
    int16_t CurrentCard = 0;
    int16_t NextCard = 0;
    int16_t Level = 0;
    bool InputLocked = false;
    // By square: the id of the card locked there, or FreeSquare.
    std::array<int16_t, 16> Matrix{};
    std::array<Square, 16> Squares{};
    int16_t Temp = -1; // what lies under the active card
    int16_t Preview = -1;
    Timer TurnTimer;
    Timer BarTimer;
    int Bar = 0;
    QString CardsLeftCaption;
    QString ScoreCaption;
    QString SerieScoreCaption;

    static BoardSnapshot Of(const clsCard& card, const GameStage& stage);
};
