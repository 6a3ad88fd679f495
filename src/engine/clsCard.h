// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game engine: the state of the running game and the moves on the board. Properties are
// pairs of overloads: Name(value) sets, Name() gets.

#include "EngineServices.h"
#include "VirtualKeys.h"
#include "mdlGlobalVars.h"

#include <QString>
#include <cstdint>

class BoardDisplay;
struct GameStage;

class clsCard {
public:
    // Arrow keys and the space bar, by their key codes.
    enum MoveCode : int32_t {
        MoveLock = VirtualKeys::Space,
        MoveLeft = VirtualKeys::Left,
        MoveUp = VirtualKeys::Up,
        MoveRight = VirtualKeys::Right,
        MoveDown = VirtualKeys::Down
    };
    enum class Line { Column, Row, MainDiagonal };

    clsCard(GameStage& stage, EngineServices services);
    clsCard(const clsCard&) = delete;
    clsCard& operator=(const clsCard&) = delete;

    // The board display the engine tells what to draw; set once, right after creation.
    void SetDisplay(BoardDisplay* display) { display_ = display; }

    void CurrentInterval(int16_t value) { currentInterval_ = value; }
    int16_t CurrentInterval() const { return currentInterval_; }
    void RndAction(bool value) { rndAction_ = value; }
    bool RndAction() const { return rndAction_; }
    void CardsInMatrix(int16_t value) { cardsInMatrix_ = value; }
    int16_t CardsInMatrix() const { return cardsInMatrix_; }
    // Wider than the other counters: bonus cards lower it by up to 51 a lock, and a long game
    // must not wrap it round to a full deck.
    void CardsUsed(int32_t value) { cardsUsed_ = value; }
    int32_t CardsUsed() const { return cardsUsed_; }
    void CardSum(int16_t value) { cardSum_ = value; }
    int16_t CardSum() const { return cardSum_; }
    void SerieScore(int32_t value) { serieScore_ = value; }
    int32_t SerieScore() const { return serieScore_; }
    void Score(int32_t value) { score_ = value; }
    int32_t Score() const { return score_; }
    // The one reset of a new game: counters, board and the first two cards, with the board
    // display told to start afresh. The first card stays untimed until the first lock.
    void NewGame();
    // Stored only: nothing in the game reads it.
    void PlaceEmpty(int16_t value) { placeEmpty_ = value; }
    int16_t PlaceEmpty() const { return placeEmpty_; }
    void PosCurrentCard(int16_t value) { posCurrentCard_ = value; }
    int16_t PosCurrentCard() const { return posCurrentCard_; }
    // Setting draws a new card uniformly from 0 .. bound - 1 after re-seeding.
    void NextCard(int16_t bound);
    int16_t NextCard() const { return nextCard_; }
    void CurrentCard(int16_t value) { currentCard_ = value; }
    int16_t CurrentCard() const { return currentCard_; }
    // Stored only: nothing in the game reads it.
    void SetNumberOfCards(int16_t value) { setNumberOfCards_ = value; }
    int16_t SetNumberOfCards() const { return setNumberOfCards_; }
    bool PlaySoundFromFile(const QString& Source, bool Async = false, int32_t SourceType = 0,
                           int32_t PlayType = 0) const;
    // Does nothing: the name entry keeps the high scores.
    void SaveScore(int32_t score, const QString& name);
    void PutCard(int16_t CardOldPos);
    bool MoveCard(int32_t MoveTo);
    // The move sequence of an arrow key and of the pointer entering a square: the active card
    // goes to `newSquare` with the move sound, drawn shaded when a locked card lies there.
    void RunMoveSequence(int16_t newSquare);
    // Stored only, as is SetRowPic: nothing in the game reads them.
    void SetColsPic(const QString& value) { setColsPic_ = value; }
    const QString& SetColsPic() const { return setColsPic_; }
    void SetRowPic(int16_t value) { setRowPic_ = value; }
    int16_t SetRowPic() const { return setRowPic_; }
    void SetSkinPicture(const QString& value) { setSkinPicture_ = value; }
    const QString& SetSkinPicture() const { return setSkinPicture_; }
    // Setting the level also recomputes CurrentInterval for the cards now on the board.
    void SetLevel(int16_t level);
    int16_t SetLevel() const { return level_; }
    bool CheckForCard() const;
    void PutInRndPlace();
    // A turn that ran out: the square under the active card shows again what lay there, then
    // the card goes to a random free square (an eraser is used up on a random card).
    void PlaceTimedOutCard();
    // The deal after a lock or an eraser, with the active card already on the start square:
    // the next card becomes the active card there (shaded over a locked card) with its frame,
    // and a new next card is drawn into the preview.
    void DealNextCard();
    // The active card on its square, shaded over a locked card, with its frame.
    void ShowActiveCard();
    // While cards are left, the turn timers restart with the time for the new card.
    void RearmTurnTimers();
    // Stored only: nothing in the game depends on it.
    bool DemoAction() const { return demoAction_; }
    void DemoAction(bool value) { demoAction_ = value; }

    // The board of this engine: square s lies at row s / 4, column s % 4; row 0 is the top.
    // An empty cell has no attributes; its Id is left as it was.
    const CardRecord& Cell(int square) const { return matrix_[square / 4][square % 4]; }
    CardRecord& Cell(int square) { return matrix_[square / 4][square % 4]; }
    // Every cell empty, each Id its square.
    void EmptyMatrix();

    // The lock sound, as the places that start it name it.
    const QString& LockSoundPath() const { return lockSoundPath_; }
    const QString& CoverSoundPath() const { return coverSoundPath_; }

private:
    void PlaceCard();
    void PlaceAndDrawCard();
    void CheckLines();
    void RemoveLine(Line line, int16_t index);
    void RemoveAntiDiagonal();
    void UseEraser();

    void Lock();
    void FinishLock();
    void DealAfterLock();
    void EndGame();
    void RemoveSquare(int16_t square);
    void PlayLockSound();

    GameStage& stage_;
    EngineServices services_;
    BoardDisplay* display_ = nullptr;
    QString lockSoundPath_;
    QString coverSoundPath_;

    int16_t currentInterval_ = 0;
    bool rndAction_ = false;
    int16_t cardsInMatrix_ = 0;
    int32_t cardsUsed_ = 0;
    int16_t cardSum_ = 100;
    int32_t serieScore_ = 0;
    int32_t score_ = 0;
    int16_t placeEmpty_ = 0;
    int16_t posCurrentCard_ = 0;
    int16_t nextCard_ = 0;
    int16_t currentCard_ = 0;
    int16_t setNumberOfCards_ = 0;
    QString setColsPic_;
    int16_t setRowPic_ = 0;
    QString setSkinPicture_;
    int16_t level_ = 0;
    bool demoAction_ = false;
    CardRecord matrix_[4][4];
};
