/*
 * Computes the playing cards' attributes from their place in the table, and resets a board to
 * empty cells.
 */
#include "mdlGlobalVars.h"

namespace mdlGlobalVars {

void FillCardTable() {
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < CardColumns; ++c) {
            CardRecord& card = CardTable[r][c];
            card.Id = static_cast<int16_t>(3 * r + c);
            // Row 5, column 2 gives card 17: AttrB 3, Quantity 2, AttrA 2.
            card.AttrB = c + 1;
            card.Quantity = (r % 4) + 1;
            card.AttrA = (r / 4) + 1;
        }
    }
    for (int c = 0; c < CardColumns; ++c) {
        CardTable[12][c] = {static_cast<int16_t>(36 + c), NoAttribute, NoAttribute, NoAttribute};
    }
}

void EmptyMatrix() {
    for (int s = 0; s < 16; ++s) {
        CardRecord& cell = Cell(s);
        cell.Id = static_cast<int16_t>(s);
        // The Id stays a valid square number; only the attributes mark emptiness.
        cell.AttrA = NoAttribute;
        cell.AttrB = NoAttribute;
        cell.Quantity = NoAttribute;
    }
}

} // namespace mdlGlobalVars
