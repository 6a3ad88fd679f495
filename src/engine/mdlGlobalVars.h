// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's constant tables: the card catalogue, fixed when the program is built; the levels
// are LevelTable's rows. The board and the counters belong to each engine (clsCard).

#include <array>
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

using CardSheetTable = std::array<std::array<CardRecord, CardColumns>, CardRows>;

// Card number n lies at row n / 3, column n % 3.
inline constexpr CardSheetTable CardTable = [] {
    CardSheetTable table{};
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < CardColumns; ++c) {
            CardRecord& card = table[r][c];
            card.Id = static_cast<int16_t>(3 * r + c);
            card.AttrB = c + 1;
            card.Quantity = (r % 4) + 1;
            card.AttrA = (r / 4) + 1;
        }
    }
    for (int c = 0; c < CardColumns; ++c) {
        table[12][c] = {static_cast<int16_t>(36 + c), NoAttribute, NoAttribute, NoAttribute};
    }
    return table;
}();

constexpr const CardRecord& CardOf(int card) {
    return CardTable[card / CardColumns][card % CardColumns];
}

} // namespace mdlGlobalVars
