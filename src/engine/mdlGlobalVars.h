#pragma once
// Process-wide game tables: the card catalogue and the board. The engine fills them when it is
// created and changes the board as cards come and go; the levels are LevelTable's rows.

#include <cstdint>

struct CardRecord {
    int16_t Id = 0;
    int32_t AttrA = 0;
    int32_t AttrB = 0;
    int32_t Quantity = 0;
};

namespace mdlGlobalVars {

// Attribute value of the erasers and of empty board cells: outside every real attribute range.
inline constexpr int32_t NoAttribute = 5;
inline constexpr int CardRows = 13;
inline constexpr int CardColumns = 3;
inline constexpr int CardCount = CardRows * CardColumns; // 39: cards 0..35 play, 36..38 erase
inline constexpr int16_t LastPlayingCard = 35;

// Every dealt card starts on the lower left square.
inline constexpr int16_t StartSquare = 12;
inline constexpr int16_t FullBoard = 16;
// The deck ends when this many cards are used; bonus cards give some back.
inline constexpr int16_t DeckSize = 100;
// The picture of the first eraser also covers the squares of a paused or finished game.
inline constexpr int16_t CoverCard = 36;

// Card number n lies at row n / 3, column n % 3.
inline CardRecord CardTable[CardRows][CardColumns];
// Square s lies at row s / 4, column s % 4; row 0 is the top.
inline CardRecord Matrix[4][4];

inline CardRecord& Cell(int square) {
    return Matrix[square / 4][square % 4];
}
inline const CardRecord& CardOf(int card) {
    return CardTable[card / CardColumns][card % CardColumns];
}

void FillCardTable();
void EmptyMatrix();

} // namespace mdlGlobalVars
