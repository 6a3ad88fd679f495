// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessGame.h"

#include "TurnTimeOut.h"
#include "mdlGlobalVars.h"

void HeadlessGame::StartGame(int16_t level) {
    Card.SetLevel(level);
    Stage.Timer1->SetEnabled(false);
    Stage.Timer2->SetEnabled(false);
    Play.Abandon();
    Over = false;
    Card.NewGame();
    Play.Start();
}

// Squares count row by row, four to a row: from 5 to 14 the card goes one right, then two down. A
// move that left the card in place would keep its loop running forever.
void HeadlessGame::WalkTo(int16_t square) {
    while (Card.PosCurrentCard() % 4 < square % 4) Card.MoveCard(clsCard::MoveRight);
    while (Card.PosCurrentCard() % 4 > square % 4) Card.MoveCard(clsCard::MoveLeft);
    while (Card.PosCurrentCard() / 4 < square / 4) Card.MoveCard(clsCard::MoveDown);
    while (Card.PosCurrentCard() / 4 > square / 4) Card.MoveCard(clsCard::MoveUp);
}

void HeadlessGame::PlayRandomTurn(RandomSource& choice) {
    int16_t target = static_cast<int16_t>(choice.Draw(16));
    // Needs a free cell, or the search never ends. It wraps past 15: a draw of 15 with 15 and 0
    // taken gives 1.
    if (Card.CurrentCard() <= mdlGlobalVars::LastPlayingCard) {
        while (Card.Cell(target).Quantity != mdlGlobalVars::NoAttribute) {
            target = static_cast<int16_t>((target + 1) % 16);
        }
    }
    WalkTo(target);
    Card.MoveCard(clsCard::MoveLock);
}

void HeadlessGame::TimeOut() {
    TimeOutTurn(Play, Card);
}
