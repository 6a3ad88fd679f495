// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board display: draws cards into the squares, the status labels, the empty board of a new
// game, the game-over sequence and the paused board. It reads the engine and never changes it.

#include "BoardDisplay.h"
#include "ScoreFormat.h"

#include <functional>

class clsCard;
struct EngineServices;
struct GameStage;

class mdlFormFunc final : public BoardDisplay {
public:
    mdlFormFunc(const clsCard& card, GameStage& stage, const EngineServices& services,
                ScoreFormat format = ScoreFormat());

    void DrawCardOnFree(int16_t NewSquare, int16_t OldSquare) override;
    void DrawCardOnTaken(int16_t NewSquare, int16_t OldSquare) override;
    void DrawNewCardOnTaken(int16_t Square) override;
    void ShowActiveCard() override;
    void ShowFirstCard() override;
    void ShowNextCard() override;
    void RestoreSquare(int16_t Square) override;
    void DrawLockedCard(int16_t Square) override;
    void LeaveLockedCard(int16_t Square) override;
    void DrawErasedSquare(int16_t Square) override;
    void DrawRemovedSquare(int16_t Square) override;
    void ShowCardsLeft() override;
    void RefreshStatus() override;
    void PrepareNewBoard() override;
    void GameOver() override;

    // The board blacks out square by square and every square shows the cover picture: the
    // game-over blackout, and the cover of a paused game.
    void CoverBoard();
    // A board that takes no input and has no game to show (a "play" that failed): every square
    // and the preview show the cover at once, as after a game over, without its blackout.
    void ShowCovers();
    // A resumed game: the locked cards from the board and the active card with its marks.
    void UncoverBoard();

    // Runs at the end of the game-over sequence when set: the window learns that the game is
    // over and runs the high-score test.
    void SetAfterGameOver(std::function<void()> step) { afterGameOver_ = std::move(step); }
    const ScoreFormat& Format() const { return format_; }

private:
    void MoveActiveCard(int16_t newSquare, int16_t oldSquare);
    void MarkActiveCard(bool shaded);
    void PlayCoverSound();

    const clsCard& card_;
    GameStage& stage_;
    const EngineServices& services_;
    ScoreFormat format_;
    std::function<void()> afterGameOver_;
};
