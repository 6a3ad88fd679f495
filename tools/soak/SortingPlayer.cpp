// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortingPlayer.h"

#include "RandomSource.h"
#include "clsCard.h"
#include "mdlGlobalVars.h"

namespace {

// An empty square is told by its Quantity alone, which is NoAttribute while no card lies there.
bool Free(const clsCard& card, int square) {
    return card.Cell(square).Quantity == mdlGlobalVars::NoAttribute;
}

} // namespace

int16_t SortingPlayer::Target(const clsCard& card, RandomSource& choice) {
    const Turn now{card.CurrentCard(), card.NextCard(), card.CardsUsed(), card.CardsInMatrix()};
    // Several steps pass while one card is active, so a new target is drawn only when one of these
    // four numbers changes. Otherwise a random target would jump about.
    if (!(now == turn_)) {
        turn_ = now;
        target_ = Choose(card, choice);
    }
    return target_;
}

int16_t SortingPlayer::Choose(const clsCard& card, RandomSource& choice) {
    auto square = static_cast<int16_t>(choice.Draw(16));
    const int16_t active = card.CurrentCard();
    if (active > mdlGlobalVars::LastPlayingCard) return square;
    const int column = mdlGlobalVars::CardOf(active).AttrA - 1;
    // Searched from the bottom row up: AttrA 2 gives column 1, so squares 13, 9, 5 and 1 are tried
    // in turn.
    for (int row = 3; row >= 0; --row) {
        if (Free(card, 4 * row + column)) return static_cast<int16_t>(4 * row + column);
    }
    // A card is active, so some square is free.
    while (!Free(card, square)) square = static_cast<int16_t>((square + 1) % 16);
    return square;
}

int32_t SortingPlayer::ArrowTowards(int16_t from, int16_t to) {
    // Columns are settled before rows: from 12 to 9 goes right to 13, then up.
    if (from % 4 < to % 4) return clsCard::MoveRight;
    if (from % 4 > to % 4) return clsCard::MoveLeft;
    return from / 4 < to / 4 ? clsCard::MoveDown : clsCard::MoveUp;
}
