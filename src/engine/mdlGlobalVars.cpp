/*
 * Sets the shared card, level and board tables to their starting values; the three functions
 * overwrite separate tables in whole, so they can run in any order and a repeated call resets what
 * it fills.
 */
#include "mdlGlobalVars.h"

namespace mdlGlobalVars {

void FillCardTable() {
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < CardColumns; ++c) {
            CardRecord& card = CardTable[r][c];
            // Card 17 lies at row 5, column 2, and gets AttrB 3, Quantity 2 and AttrA 2.
            card.Id = static_cast<int16_t>(3 * r + c);
            card.AttrB = c + 1;
            card.Quantity = (r % 4) + 1;
            card.AttrA = (r / 4) + 1;
        }
    }
    for (int c = 0; c < CardColumns; ++c) {
        CardTable[12][c] = {static_cast<int16_t>(36 + c), NoAttribute, NoAttribute, NoAttribute};
    }
}

void FillLevelTables() {
    static constexpr float start[LevelCount] = {0.0f, 10.0f, 6.0f, 3.8f, 2.2f};
    static constexpr float end[LevelCount] = {0.0f, 7.0f, 4.0f, 1.7f, 1.5f};
    static constexpr int16_t multiplier[LevelCount] = {1, 2, 2, 5, 7};
    for (int l = 0; l < LevelCount; ++l) LevelStartTime[l] = start[l];
    for (int l = 0; l < LevelCount; ++l) LevelEndTime[l] = end[l];
    for (int l = 0; l < LevelCount; ++l) LevelMultiplier[l] = multiplier[l];
    // Derived, not written down: level 3 thus holds the single-precision result of the
    // division (0.13124999...), which the time table relies on.
    for (int l = 0; l < LevelCount; ++l) {
        const float span = LevelStartTime[l] - LevelEndTime[l];
        // Level 1 gets (10 - 7) / 16 = 0.1875.
        LevelTimeStep[l] = span / 16.0f;
    }
}

void EmptyMatrix() {
    for (int s = 0; s < 16; ++s) {
        CardRecord& cell = Cell(s);
        // An empty square's Id equals that of a real card, so emptiness shows in the attributes
        // and not in the Id.
        cell.Id = static_cast<int16_t>(s);
        cell.AttrA = NoAttribute;
        cell.AttrB = NoAttribute;
        cell.Quantity = NoAttribute;
    }
}

} // namespace mdlGlobalVars
