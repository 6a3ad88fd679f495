#include "mdlFormFunc.h"

#include "GameStage.h"
#include "RandomSource.h"
#include "Sleeper.h"
#include "SoundSink.h"
#include "TurnPacing.h"
#include "clsCard.h"
#include "mdlGlobalVars.h"

namespace {

using mdlGlobalVars::CoverCard;
using mdlGlobalVars::DeckSize;
using mdlGlobalVars::StartSquare;
constexpr int16_t CardDraw = mdlGlobalVars::CardCount;
constexpr int BlackoutWait = 50;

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
    view.SetDrawWidth(3);
    if (shaded) view.DrawBox(0, 0, 60, 60, stage_.ButtonFace, true);
    view.DrawFrame();
}

void mdlFormFunc::DrawCardOnFree(int16_t NewSquare, int16_t OldSquare) {
    MoveActiveCard(NewSquare, OldSquare);
    SquareView& view = stage_.picMat[NewSquare];
    view.SetDrawWidth(3);
    view.DrawFrame();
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
    card_.CurrentCard(card_.NextCard());
    SquareView& start = stage_.picMat[StartSquare];
    if (card_.CheckForCard()) {
        DrawNewCardOnTaken(StartSquare);
    } else {
        start.SetPicture(card_.CurrentCard());
    }
    start.SetDrawWidth(3);
    start.DrawFrame();
    card_.NextCard(CardDraw);
    stage_.picPreview.SetPicture(card_.NextCard());
    stage_.lblScore.SetCaption(format_.Grouped(card_.Score()));
    // A lock that scored nothing leaves the points of the last lock that did.
    if (card_.SerieScore() != 0) {
        stage_.lblSerieScore.SetCaption(ScoreFormat::Plain(card_.SerieScore()));
    }
    card_.CardsUsed(card_.CardsUsed() + 1);
    stage_.lblCardsLeft.SetCaption(ScoreFormat::Plain(card_.CardSum() - card_.CardsUsed()));
    if (card_.CardsUsed() < DeckSize) {
        card_.CurrentInterval(TimeForCard(card_.SetLevel(), card_.CardsInMatrix()));
        RestartTurnTimers(stage_, card_.CurrentInterval());
    }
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
    SquareView& start = stage_.picMat[card_.PosCurrentCard()];
    start.SetDrawWidth(3);
    start.DrawFrame();
}

void mdlFormFunc::GameOver() {
    card_.RndAction(true);
    for (SquareView& view : stage_.picMat) {
        view.DrawBox(0, 0, 60, 60, Colours::Black, true);
        view.Refresh();
        services_.Sleep->Sleep(BlackoutWait);
        view.SetPicture(CoverCard);
        card_.PlaySoundFromFile(card_.CoverSoundPath(), true, SoundFlags::FileName,
                                SoundFlags::NoWait);
    }
    stage_.picPreview.SetPicture(CoverCard);
    stage_.picTemp.SetPicture(SquareView::NoPicture);
    stage_.Timer1->SetEnabled(false);
    stage_.Timer2->SetEnabled(false);
    stage_.prbTime->SetMax(100);
    stage_.prbTime->SetValue(0);
    if (afterGameOver_) afterGameOver_();
}
