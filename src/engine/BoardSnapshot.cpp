// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardSnapshot.h"

#include "GameStage.h"
#include "clsCard.h"
#include "mdlGlobalVars.h"

namespace {

// A stage without this timer bound reads as stopped with interval 0, so a snapshot needs no
// timers.
BoardSnapshot::Timer TimerOf(const TurnTimer* timer) {
    if (!timer) return {};
    return {timer->Enabled(), timer->Interval()};
}

} // namespace

// Copies values out of the engine and the views and changes neither, so the result stays as it was
// when play goes on.
BoardSnapshot BoardSnapshot::Of(const clsCard& card, const GameStage& stage) {
    BoardSnapshot shot;
    shot.Score = card.Score();
    shot.SerieScore = card.SerieScore();
    shot.CardsUsed = card.CardsUsed();
    shot.CardSum = card.CardSum();
    shot.CardsInMatrix = card.CardsInMatrix();
    shot.PosCurrentCard = card.PosCurrentCard();
    shot.CurrentCard = card.CurrentCard();
    shot.NextCard = card.NextCard();
    shot.Level = card.SetLevel();
    shot.InputLocked = card.RndAction();
    for (int s = 0; s < 16; ++s) {
        const CardRecord& cell = card.Cell(s);
        // Quantity decides whether a square is free, because an emptied cell keeps an Id that
        // looks like a card's.
        shot.Matrix[s] = cell.Quantity == mdlGlobalVars::NoAttribute ? FreeSquare : cell.Id;
        const SquareView& view = stage.picMat[s];
        // The shading is recognised by the stage's own ButtonFace colour, the one passed here.
        shot.Squares[s] = {view.Picture(), view.HasFrame(), view.IsShaded(stage.ButtonFace)};
    }
    shot.Temp = stage.picTemp.Picture();
    shot.Preview = stage.picPreview.Picture();
    shot.TurnTimer = TimerOf(stage.Timer1);
    shot.BarTimer = TimerOf(stage.Timer2);
    shot.Bar = stage.prbTime ? stage.prbTime->Value() : 0;
    shot.CardsLeftCaption = stage.lblCardsLeft.Caption();
    shot.ScoreCaption = stage.lblScore.Caption();
    shot.SerieScoreCaption = stage.lblSerieScore.Caption();
    return shot;
}
