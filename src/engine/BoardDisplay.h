#pragma once
// The board-display procedures that the engine calls. The board display implements them on
// the stage's views.

#include <cstdint>

class BoardDisplay {
public:
    virtual ~BoardDisplay() = default;
    virtual void DrawCardOnFree(int16_t NewSquare, int16_t OldSquare) = 0;
    virtual void DrawCardOnTaken(int16_t NewSquare, int16_t OldSquare) = 0;
    virtual void DrawNewCardOnTaken(int16_t Square) = 0;
    virtual void RefreshStatus() = 0;
    virtual void PrepareNewBoard() = 0;
    virtual void GameOver() = 0;
};
