/*
 * Puts the counters and their labels on matching start values, then starts the engine's game and
 * calls RndAction(false) last.
 */
#include "NewGame.h"

#include "GameStage.h"
#include "clsCard.h"

void ResetForNewGame(clsCard& card, GameStage& stage) {
    stage.prbTime->SetValue(0);
    card.CardsUsed(0);
    card.CardSum(100);
    card.Score(0);
    card.SerieScore(0);
    stage.lblScore.SetCaption(QStringLiteral("0"));
    stage.lblSerieScore.SetCaption(QStringLiteral("0"));
    stage.lblCardsLeft.SetCaption(QStringLiteral("100"));
    card.NewGame();
    card.RndAction(false);
}
