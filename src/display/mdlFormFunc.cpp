// SPDX-License-Identifier: GPL-3.0-or-later
#include "mdlFormFunc.h"

#include "GameStage.h"
#include "Sleeper.h"
#include "SoundSink.h"
#include "clsCard.h"
#include "mdlGlobalVars.h"

namespace {

using mdlGlobalVars::CoverCard;
using mdlGlobalVars::StartSquare;
// Each square of a completed line stays black this long.
constexpr int RemovalWait = 20;
// Each square of the blackout and of the pause cover stays black this long.
constexpr int CoverWait = 50;

} // namespace

mdlFormFunc::mdlFormFunc(const clsCard& card, GameStage& stage, const EngineServices& services,
                         ScoreFormat format)
    : card_(card), stage_(stage), services_(services), format_(std::move(format)) {}

// Restores the old square from picTemp before picTemp takes the new square's picture.
void mdlFormFunc::MoveActiveCard(int16_t newSquare, int16_t oldSquare) {
    stage_.picMat[oldSquare].SetPicture(stage_.picTemp.Picture());
    stage_.picTemp.SetPicture(stage_.picMat[newSquare].Picture());
    stage_.picMat[newSquare].SetPicture(card_.CurrentCard());
}

// The active card's marks: the shading (over an occupied square) first, then the frame.
void mdlFormFunc::MarkActiveCard(bool shaded) {
    SquareView& view = stage_.picMat[card_.PosCurrentCard()];
    if (shaded) view.DrawShading(stage_.ButtonFace);
    view.DrawActiveFrame();
}

void mdlFormFunc::DrawCardOnFree(int16_t NewSquare, int16_t OldSquare) {
    MoveActiveCard(NewSquare, OldSquare);
    stage_.picMat[NewSquare].DrawActiveFrame();
}

void mdlFormFunc::DrawCardOnTaken(int16_t NewSquare, int16_t OldSquare) {
    MoveActiveCard(NewSquare, OldSquare);
    MarkActiveCard(true);
}

void mdlFormFunc::DrawNewCardOnTaken(int16_t Square) {
    stage_.picTemp.SetPicture(stage_.picMat[Square].Picture());
    stage_.picMat[Square].SetPicture(card_.CurrentCard());
    MarkActiveCard(true);
}

void mdlFormFunc::ShowActiveCard() {
    const int16_t square = card_.PosCurrentCard();
    if (card_.CheckForCard()) {
        DrawNewCardOnTaken(square);
    } else {
        stage_.picMat[square].SetPicture(card_.CurrentCard());
    }
    // Over a locked card the shading already carries the frame; it is drawn once more.
    stage_.picMat[square].DrawActiveFrame();
}

void mdlFormFunc::ShowFirstCard() {
    stage_.picMat[StartSquare].SetPicture(card_.CurrentCard());
    ShowNextCard();
    stage_.picMat[card_.PosCurrentCard()].DrawActiveFrame();
}

void mdlFormFunc::ShowNextCard() {
    stage_.picPreview.SetPicture(card_.NextCard());
}

void mdlFormFunc::RestoreSquare(int16_t Square) {
    SquareView& view = stage_.picMat[Square];
    if (card_.CheckForCard()) {
        view.SetPicture(stage_.picTemp.Picture());
    } else {
        view.Cls();
        view.SetPicture(SquareView::NoPicture);
    }
}

void mdlFormFunc::DrawLockedCard(int16_t Square) {
    stage_.picMat[Square].SetPicture(card_.CurrentCard());
}

void mdlFormFunc::LeaveLockedCard(int16_t Square) {
    stage_.picTemp.SetPicture(stage_.picMat[StartSquare].Picture());
    stage_.picMat[Square].Cls();
}

void mdlFormFunc::DrawErasedSquare(int16_t Square) {
    if (Square == StartSquare) {
        stage_.picTemp.SetPicture(SquareView::NoPicture);
    } else {
        stage_.picTemp.SetPicture(stage_.picMat[StartSquare].Picture());
    }
    stage_.picMat[Square].SetPicture(SquareView::NoPicture);
    stage_.picMat[StartSquare].Cls();
}

void mdlFormFunc::DrawRemovedSquare(int16_t Square) {
    SquareView& view = stage_.picMat[Square];
    view.DrawBox(0, 0, 60, 60, Colours::Black, true);
    view.Refresh();
    services_.Sleep->Sleep(RemovalWait);
    view.SetPicture(SquareView::NoPicture);
}

void mdlFormFunc::ShowCardsLeft() {
    stage_.lblCardsLeft.SetCaption(ScoreFormat::Plain(card_.CardSum() - card_.CardsUsed()));
}

void mdlFormFunc::RefreshStatus() {
    stage_.lblScore.SetCaption(format_.Grouped(card_.Score()));
    // A lock that scored nothing leaves the points of the last lock that did.
    if (card_.SerieScore() != 0) {
        stage_.lblSerieScore.SetCaption(ScoreFormat::Plain(card_.SerieScore()));
    }
    ShowCardsLeft();
}

// The first card comes later: the engine draws it once the board is empty.
void mdlFormFunc::PrepareNewBoard() {
    stage_.prbTime->SetValue(0);
    stage_.lblScore.SetCaption(QStringLiteral("0"));
    stage_.lblSerieScore.SetCaption(QStringLiteral("0"));
    ShowCardsLeft();
    for (SquareView& view : stage_.picMat) {
        view.SetPicture(SquareView::NoPicture);
        view.SetDrawMode(DrawMode::MaskPen);
    }
    stage_.picTemp.SetPicture(SquareView::NoPicture);
}

void mdlFormFunc::PlayCoverSound() {
    card_.PlaySoundFromFile(card_.CoverSoundPath(), true, SoundFlags::FileName, SoundFlags::NoWait);
}

void mdlFormFunc::CoverBoard() {
    for (SquareView& view : stage_.picMat) {
        view.DrawBox(0, 0, 60, 60, Colours::Black, true);
        view.Refresh();
        services_.Sleep->Sleep(CoverWait);
        view.SetPicture(CoverCard);
        PlayCoverSound();
    }
}

void mdlFormFunc::ShowCovers() {
    for (SquareView& view : stage_.picMat) view.SetPicture(CoverCard);
    stage_.picPreview.SetPicture(CoverCard);
    stage_.picTemp.SetPicture(SquareView::NoPicture);
    stage_.prbTime->SetValue(0);
}

// Every locked card is drawn again from the board, whatever the squares showed before.
void mdlFormFunc::UncoverBoard() {
    for (int16_t s = 0; s < 16; ++s) {
        const CardRecord& cell = card_.Cell(s);
        if (cell.Quantity != mdlGlobalVars::NoAttribute) {
            stage_.picMat[s].SetPicture(cell.Id);
            PlayCoverSound();
        } else {
            stage_.picMat[s].SetPicture(SquareView::NoPicture);
        }
    }
    ShowActiveCard();
}

void mdlFormFunc::GameOver() {
    CoverBoard();
    stage_.picPreview.SetPicture(CoverCard);
    stage_.picTemp.SetPicture(SquareView::NoPicture);
    stage_.Timer1->SetEnabled(false);
    stage_.Timer2->SetEnabled(false);
    stage_.prbTime->SetMax(100);
    stage_.prbTime->SetValue(0);
    if (afterGameOver_) afterGameOver_();
}
