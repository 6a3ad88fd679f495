// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the engine tells the board display to draw. The engine decides and changes the game's
// state, then tells; the board display draws on the stage's views what it is told, reading the
// engine at most, and changes nothing of it.

#include <cstdint>

class BoardDisplay {
public:
    virtual ~BoardDisplay() = default;
    // The active card moved from `OldSquare` onto a free or a taken square.
    virtual void DrawCardOnFree(int16_t NewSquare, int16_t OldSquare) = 0;
    virtual void DrawCardOnTaken(int16_t NewSquare, int16_t OldSquare) = 0;
    // A new active card dealt onto a taken square.
    virtual void DrawNewCardOnTaken(int16_t Square) = 0;
    // The active card on its square, shaded over a locked card, with its frame.
    virtual void ShowActiveCard() = 0;
    // The first card of a new game on its square, and the next card in the preview.
    virtual void ShowFirstCard() = 0;
    // The next card in the preview.
    virtual void ShowNextCard() = 0;
    // The active card's square shows again what lies there, before a time-out places the card.
    virtual void RestoreSquare(int16_t Square) = 0;
    // The active card locked where it lies, drawn with its own picture and no marks.
    virtual void DrawLockedCard(int16_t Square) = 0;
    // After a lock: the card stays on its square without the active card's marks, and what the
    // start square shows waits under the card about to be dealt there.
    virtual void LeaveLockedCard(int16_t Square) = 0;
    // An eraser used up on `Square`; the next card is about to be dealt on the start square.
    virtual void DrawErasedSquare(int16_t Square) = 0;
    // A square of a completed line blacks out for a moment and is emptied.
    virtual void DrawRemovedSquare(int16_t Square) = 0;
    // The cards left in the deck.
    virtual void ShowCardsLeft() = 0;
    // The score, the points of the last scoring lock and the cards left, as the engine has them.
    virtual void RefreshStatus() = 0;
    // A new game: the time bar and the counters' labels at their start, every square empty.
    virtual void PrepareNewBoard() = 0;
    // The game is over: the board blacks out, the timers stop.
    virtual void GameOver() = 0;
};
