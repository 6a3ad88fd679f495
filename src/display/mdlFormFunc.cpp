#include "mdlFormFunc.h"

#include "GameStage.h"
#include "RandomSource.h"
#include "Sleeper.h"
#include "SoundSink.h"
#include "clsCard.h"
#include "mdlGlobalVars.h"

namespace {

using mdlGlobalVars::CoverCard;
using mdlGlobalVars::StartSquare;
constexpr int16_t CardDraw = mdlGlobalVars::CardCount;
// Each square of the blackout and of the pause cover stays black this long.
constexpr int CoverWait = 50;

} // namespace

mdlFormFunc::mdlFormFunc(clsCard& card, GameStage& stage, const EngineServices& services,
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

void mdlFormFunc::RefreshStatus() {
    stage_.picTemp.SetPicture(stage_.picMat[StartSquare].Picture());
    stage_.picMat[card_.PosCurrentCard()].Cls();
    card_.PosCurrentCard(StartSquare);
    card_.DealNextCard();
    stage_.lblScore.SetCaption(format_.Grouped(card_.Score()));
    // A lock that scored nothing leaves the points of the last lock that did.
    if (card_.SerieScore() != 0) {
        stage_.lblSerieScore.SetCaption(ScoreFormat::Plain(card_.SerieScore()));
    }
    card_.CardsUsed(card_.CardsUsed() + 1);
    stage_.lblCardsLeft.SetCaption(ScoreFormat::Plain(card_.CardSum() - card_.CardsUsed()));
    card_.RearmTurnTimers();
}

void mdlFormFunc::PrepareNewBoard() {
    card_.CardsInMatrix(0);
    card_.CardsUsed(0);
    card_.CardSum(100);
    for (SquareView& view : stage_.picMat) {
        view.SetPicture(SquareView::NoPicture);
        view.SetDrawMode(DrawMode::MaskPen);
    }
    stage_.picTemp.SetPicture(SquareView::NoPicture);
    card_.NextCard(CardDraw);
    // The first active card comes from the same generator, without a re-seed.
    card_.CurrentCard(static_cast<int16_t>(services_.Random->Draw(CardDraw)));
    card_.PosCurrentCard(StartSquare);
    stage_.picMat[StartSquare].SetPicture(card_.CurrentCard());
    stage_.picPreview.SetPicture(card_.NextCard());
    stage_.picMat[card_.PosCurrentCard()].DrawActiveFrame();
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
        const CardRecord& cell = mdlGlobalVars::Cell(s);
        if (cell.Quantity != mdlGlobalVars::NoAttribute) {
            stage_.picMat[s].SetPicture(cell.Id);
            PlayCoverSound();
        } else {
            stage_.picMat[s].SetPicture(SquareView::NoPicture);
        }
    }
    card_.ShowActiveCard();
}

void mdlFormFunc::GameOver() {
    card_.RndAction(true);
    CoverBoard();
    stage_.picPreview.SetPicture(CoverCard);
    stage_.picTemp.SetPicture(SquareView::NoPicture);
    stage_.Timer1->SetEnabled(false);
    stage_.Timer2->SetEnabled(false);
    stage_.prbTime->SetMax(100);
    stage_.prbTime->SetValue(0);
    if (afterGameOver_) afterGameOver_();
}
