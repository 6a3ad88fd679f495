// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player who sorts the cards into columns 0 to 2 by AttrA, so that columns complete and score
// again and again: long games, bonus cards, decks used up. Random play alone fills the board
// within a few dozen cards.

#include <cstdint>

class RandomSource;
class clsCard;

class SortingPlayer {
public:
    // Where the active card goes this turn: the lowest free square of its column. An eraser, and
    // a card whose column is full, go to a square drawn at random (a free one for a card).
    int16_t Target(const clsCard& card, RandomSource& choice);

    // The arrow key (37 to 40) that moves the active card from `from` one square nearer to `to`.
    static int32_t ArrowTowards(int16_t from, int16_t to);

private:
    static int16_t Choose(const clsCard& card, RandomSource& choice);

    // A new card, or the same card after its lock was refused or it was placed at random.
    struct Turn {
        int Current = -1, Next = -1, Used = -1, InMatrix = -1;
        bool operator==(const Turn&) const = default;
    };
    Turn turn_;
    int16_t target_ = 0;
};
