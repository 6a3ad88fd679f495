// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCard.h"

#include "BoardDisplay.h"
#include "GameStage.h"
#include "LevelTable.h"
#include "RandomSource.h"
#include "SoundSink.h"
#include "TurnPacing.h"
#include "mdlGlobalVars.h"

using namespace mdlGlobalVars;

namespace {

// Draw excludes its bound, so ids run from 0 to CardCount - 1; those above LastPlayingCard are
// erasers.
constexpr int16_t CardDraw = CardCount;
constexpr int SquareDraw = 16;

// Points factor, bonus cards and sound by the number of common elements (5 or more: last row).
struct Tier {
    int32_t Factor;
    int16_t Bonus;
    int Sound;
};
// CheckLines picks the row by the element count capped at 5, and leaves before the lookup when the
// count is 0.
constexpr Tier Tiers[] = {{0, 0, 0},
                          {10, 1, Sounds::FirstTier},
                          {50, 5, Sounds::FirstTier + 1},
                          {200, 17, Sounds::FirstTier + 2},
                          {500, 26, Sounds::FirstTier + 3},
                          {1000, 51, Sounds::FirstTier + 4}};

bool Same(int32_t CardRecord::*attribute, const CardRecord* line[4]) {
    return line[0]->*attribute == line[1]->*attribute &&
           line[1]->*attribute == line[2]->*attribute && line[2]->*attribute == line[3]->*attribute;
}

// Order matters: first 1 and step 1 accept 1, 2, 3, 4 along the line, first 4 and step -1 accept
// 4, 3, 2, 1.
bool Series(const CardRecord* line[4], int32_t first, int32_t step) {
    for (int k = 0; k < 4; ++k) {
        if (line[k]->Quantity != first + k * step) return false;
    }
    return true;
}

// The common elements of one line: same AttrB, same Quantity, same AttrA, rising, falling.
int CountElements(const CardRecord* line[4]) {
    int count = 0;
    if (Same(&CardRecord::AttrB, line)) ++count;
    if (Same(&CardRecord::Quantity, line)) ++count;
    if (Same(&CardRecord::AttrA, line)) ++count;
    if (Series(line, 1, 1)) ++count;
    if (Series(line, 4, -1)) ++count;
    return count;
}

// Leaves Id alone, so a free cell is told by its attributes and not by its Id.
void EmptyCell(CardRecord& cell) {
    cell.AttrA = NoAttribute;
    cell.AttrB = NoAttribute;
    cell.Quantity = NoAttribute;
}

} // namespace

// The sound paths are built from the member services_, since the parameter has been moved from;
// services_ must therefore be declared before them.
clsCard::clsCard(GameStage& stage, EngineServices services)
    : stage_(stage), services_(std::move(services)),
      lockSoundPath_(services_.ProgramFolder + QStringLiteral("/wav/Space.wav")),
      coverSoundPath_(services_.ProgramFolder + QStringLiteral("/wav/space.wav")) {
    // Before the first game the board is empty, not whatever memory held.
    EmptyMatrix();
}

// Needs display_ set. Counters are reset before the display prepares the board, and both cards are
// drawn before the first one is shown. Input is unlocked last.
void clsCard::NewGame() {
    cardsUsed_ = 0;
    cardSum_ = DeckSize;
    score_ = 0;
    serieScore_ = 0;
    cardsInMatrix_ = 0;
    display_->PrepareNewBoard();
    // The preview card is drawn before the active one; a scripted RandomSource has to supply them
    // in this order.
    NextCard(CardDraw);
    // The first active card comes from the same generator, without a re-seed.
    currentCard_ = static_cast<int16_t>(services_.Random->Draw(CardDraw));
    posCurrentCard_ = StartSquare;
    display_->ShowFirstCard();
    EmptyMatrix();
    rndAction_ = false;
}

void clsCard::EmptyMatrix() {
    for (int s = 0; s < 16; ++s) {
        CardRecord& cell = Cell(s);
        cell.Id = static_cast<int16_t>(s);
        EmptyCell(cell);
    }
}

// Re-seeds before the draw and changes only the preview card; DealNextCard makes it the active one
// later.
void clsCard::NextCard(int16_t bound) {
    services_.Random->Reseed();
    nextCard_ = static_cast<int16_t>(services_.Random->Draw(bound));
}

bool clsCard::PlaySoundFromFile(const QString& Source, bool Async, int32_t SourceType,
                                int32_t PlayType) const {
    uint32_t flags = SoundFlags::NoDefault;
    if (Async) flags |= SoundFlags::Async;
    // The lock sound, for example, ends up with NoDefault, Async, FileName and NoWait: 0x22003.
    flags |= static_cast<uint32_t>(SourceType) | static_cast<uint32_t>(PlayType);
    return services_.Sound->PlayFile(Source, flags);
}

void clsCard::SaveScore(int32_t, const QString&) {}

void clsCard::PutCard(int16_t CardOldPos) {
    display_->DrawCardOnFree(posCurrentCard_, CardOldPos);
}

// Splits the square into row and column: 6 is row 1, column 2, and a move left gives 4 * 1 + 1 =
// 5. A move over the edge returns before any sound or drawing. The result is false on every path.
bool clsCard::MoveCard(int32_t MoveTo) {
    const int16_t old = posCurrentCard_;
    int16_t row = old / 4;
    int16_t column = old % 4;
    switch (MoveTo) {
    case MoveLock:
        Lock();
        return false;
    case MoveLeft:
        if (column == 0) return false;
        --column;
        break;
    case MoveUp:
        if (row == 0) return false;
        --row;
        break;
    case MoveRight:
        if (column == 3) return false;
        ++column;
        break;
    case MoveDown:
        if (row == 3) return false;
        ++row;
        break;
    default:
        break;
    }
    RunMoveSequence(static_cast<int16_t>(4 * row + column));
    return false;
}

// The level indexes LevelTable unchecked, so it must be one of its rows. Running timers keep their
// interval until RearmTurnTimers next restarts them.
void clsCard::SetLevel(int16_t level) {
    level_ = level;
    currentInterval_ = TimeForCard(level_, cardsInMatrix_);
}

bool clsCard::CheckForCard() const {
    return Cell(posCurrentCard_).Quantity != NoAttribute;
}

void clsCard::PlaceTimedOutCard() {
    // Must come first, while posCurrentCard_ still names the square the card is leaving.
    display_->RestoreSquare(posCurrentCard_);
    PutInRndPlace();
}

void clsCard::PutInRndPlace() {
    services_.Random->Reseed();
    posCurrentCard_ = static_cast<int16_t>(services_.Random->Draw(SquareDraw));
    // Draws again until a free square comes up, so at least one must exist; FinishLock ends the
    // game on a full board before another card is dealt.
    while (CheckForCard()) {
        posCurrentCard_ = static_cast<int16_t>(services_.Random->Draw(SquareDraw));
    }
    // An eraser whose time runs out is used up on a free square, so it removes no card.
    if (currentCard_ > LastPlayingCard) {
        UseEraser();
        return;
    }
    PlayLockSound();
    PlaceAndDrawCard();
    FinishLock();
}

void clsCard::PlaceCard() {
    const CardRecord& card = CardOf(currentCard_);
    CardRecord& cell = Cell(posCurrentCard_);
    cell.AttrB = card.AttrB;
    cell.Quantity = card.Quantity;
    cell.AttrA = card.AttrA;
    cell.Id = currentCard_;
}

void clsCard::PlaceAndDrawCard() {
    PlaceCard();
    display_->DrawLockedCard(posCurrentCard_);
}

// Scores and clears the lines through the card just placed. PlaceCard must have run and
// cardsInMatrix_ must already include the card. Empty squares hold NoAttribute, which does not
// match the new card, so a line with a gap has no common element.
void clsCard::CheckLines() {
    const int16_t square = posCurrentCard_;
    const int r = square / 4;
    const int c = square % 4;

    bool marked[4] = {false, false, false, false};
    int elements = 0;
    // Elements add up over all lines examined, while marked remembers which lines to remove.
    // Nothing is removed until every line is counted, because removal empties the new card's
    // square, which they share.
    auto examine = [&](int number, auto squareAt) {
        const CardRecord* line[4];
        for (int k = 0; k < 4; ++k) line[k] = &Cell(squareAt(k));
        const int count = CountElements(line);
        marked[number] = count >= 1;
        elements += count;
    };
    examine(0, [c](int k) { return 4 * k + c; });
    examine(1, [r](int k) { return 4 * r + k; });
    // No square lies on both diagonals of a 4 by 4 board, so one card completes three lines at
    // most.
    if (r == c) examine(2, [](int k) { return 5 * k; });
    if (r + c == 3) examine(3, [](int k) { return 12 - 3 * k; });

    if (elements == 0) {
        PlayLockSound();
        serieScore_ = 0;
        return;
    }
    const Tier& tier = Tiers[elements < 5 ? elements : 5];
    // Five cards on the board, the new one included, with one common element at expert score 5 *
    // 10 * 5 = 250.
    serieScore_ =
        static_cast<int32_t>(cardsInMatrix_) * tier.Factor * LevelTable[level_].Multiplier;
    services_.Sound->PlayWave(tier.Sound);
    score_ += serieScore_;
    // The bonus lowers the count of used cards, which puts off the end of the deck.
    cardsUsed_ -= tier.Bonus;

    int removed = 0;
    for (int number = 0; number < 4; ++number) {
        if (!marked[number]) continue;
        ++removed;
        const int16_t pos = posCurrentCard_;
        switch (number) {
        case 0:
            RemoveLine(Line::Column, pos % 4);
            break;
        case 1:
            RemoveLine(Line::Row, pos / 4);
            break;
        case 2:
            RemoveLine(Line::MainDiagonal, pos / 4);
            break;
        default:
            RemoveAntiDiagonal();
            break;
        }
    }
    // Lines removed together cross at the new card, which counts once.
    cardsInMatrix_ = static_cast<int16_t>(cardsInMatrix_ - (3 * removed + 1));
}

// The index counts for columns and rows only: column 2 is squares 2, 6, 10, 14. The main diagonal
// is 0, 5, 10, 15 whatever the index.
void clsCard::RemoveLine(Line line, int16_t index) {
    for (int k = 0; k < 4; ++k) {
        switch (line) {
        case Line::Column:
            RemoveSquare(static_cast<int16_t>(4 * k + index));
            break;
        case Line::Row:
            RemoveSquare(static_cast<int16_t>(4 * index + k));
            break;
        case Line::MainDiagonal:
            RemoveSquare(static_cast<int16_t>(5 * k));
            break;
        }
    }
}

void clsCard::RemoveAntiDiagonal() {
    for (int16_t square : {12, 9, 6, 3}) RemoveSquare(square);
}

void clsCard::UseEraser() {
    // Kept because posCurrentCard_ goes back to the start square before the erased square is
    // drawn.
    const int16_t square = posCurrentCard_;
    // Tested before the cell is emptied; afterwards the count could not tell a taken square from a
    // free one.
    if (CheckForCard()) --cardsInMatrix_;
    EmptyCell(Cell(square));
    posCurrentCard_ = StartSquare;
    display_->DrawErasedSquare(square);
    DealNextCard();
    services_.Sound->PlayWave(Sounds::Erase);
    display_->ShowCardsLeft();
    RearmTurnTimers();
}

// posCurrentCard_ must already be the start square, as the new card is shown there. The preview
// card becomes active before NextCard overwrites it.
void clsCard::DealNextCard() {
    currentCard_ = nextCard_;
    ShowActiveCard();
    NextCard(CardDraw);
    display_->ShowNextCard();
}

void clsCard::ShowActiveCard() {
    display_->ShowActiveCard();
}

void clsCard::RearmTurnTimers() {
    // With the deck used up no new turn is timed; after a lock, FinishLock then ends the game.
    if (cardsUsed_ >= DeckSize) return;
    currentInterval_ = TimeForCard(level_, cardsInMatrix_);
    RestartTurnTimers(stage_, currentInterval_);
}

void clsCard::RunMoveSequence(int16_t newSquare) {
    const int16_t oldSquare = posCurrentCard_;
    // Set before CheckForCard, which looks at posCurrentCard_.
    posCurrentCard_ = newSquare;
    services_.Sound->PlayWave(Sounds::Move);
    if (CheckForCard()) {
        display_->DrawCardOnTaken(newSquare, oldSquare);
    } else {
        PutCard(oldSquare);
    }
}

// An eraser works on free and taken squares alike. A playing card on a taken square is refused and
// stays active, with its timers running on.
void clsCard::Lock() {
    if (currentCard_ > LastPlayingCard) {
        UseEraser();
        return;
    }
    if (CheckForCard()) {
        services_.Sound->PlayWave(Sounds::Refuse);
        return;
    }
    PlayLockSound();
    PlaceCard();
    FinishLock();
}

// Shared tail of a player's lock and a lock at random: count, score, then end or deal.
void clsCard::FinishLock() {
    // Counted first, so the score includes the new card and the removal in CheckLines can subtract
    // it.
    ++cardsInMatrix_;
    CheckLines();
    // Checked after the removal: a card that fills the last square but completes a line does not
    // end the game.
    if (cardsInMatrix_ == FullBoard) {
        EndGame();
        return;
    }
    DealAfterLock();
    if (cardsUsed_ == DeckSize) EndGame();
}

// The locked card stays on its square without the active card's marks; the next card is dealt
// on the start square, and it counts as used.
void clsCard::DealAfterLock() {
    // Needs the locked card's square, so it runs before the position is reset.
    display_->LeaveLockedCard(posCurrentCard_);
    posCurrentCard_ = StartSquare;
    DealNextCard();
    // Raised before the status is refreshed and the timers re-armed, as RearmTurnTimers compares
    // it with the deck size.
    ++cardsUsed_;
    display_->RefreshStatus();
    RearmTurnTimers();
}

// Input stays locked from the start of the game-over sequence on.
void clsCard::EndGame() {
    rndAction_ = true;
    display_->GameOver();
}

// Leaves cardsInMatrix_ to CheckLines, since the crossing square comes here once for each line
// removed.
void clsCard::RemoveSquare(int16_t square) {
    EmptyCell(Cell(square));
    display_->DrawRemovedSquare(square);
}

void clsCard::PlayLockSound() {
    PlaySoundFromFile(lockSoundPath_, true, SoundFlags::FileName, SoundFlags::NoWait);
}
