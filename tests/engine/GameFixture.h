// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless game whose random draws the test dictates, with helpers to lay cards on the board.

#include "HeadlessGame.h"
#include "mdlGlobalVars.h"

#include <QTest>
#include <initializer_list>
#include <utility>
#include <vector>

class RefreshLog final : public ViewObserver {
public:
    void ViewChanged() override {}
    // A square is shown at once only while it is blacked out.
    void ViewRefresh() override {
        squares->push_back(square);
        if (!view->IsBlackBox()) squares->push_back(-100 - square);
    }
    std::vector<int>* squares = nullptr;
    const SquareView* view = nullptr;
    int square = 0;
};

struct GameFixture {
    GameFixture() : game(std::make_unique<ScriptedRandom>(), ScoreFormat(QLocale::c()), "/game") {
        for (int s = 0; s < 16; ++s) {
            logs[s].square = s;
            logs[s].squares = &refreshed;
            logs[s].view = &game.Stage.picMat[s];
            game.Stage.picMat[s].SetObserver(&logs[s]);
        }
    }

    ScriptedRandom& Random() { return static_cast<ScriptedRandom&>(*game.Random); }
    void Draws(std::initializer_list<int> values) {
        for (int v : values) Random().Append(v);
    }

    // A new game whose first active card is `first` and whose preview shows `next`.
    void Start(int16_t level, int16_t first, int16_t next) {
        Draws({next, first});
        game.StartGame(level);
        game.Sounds.Clear();
        game.Waits.Clear();
        refreshed.clear();
    }

    // Lays a locked card on a square as if it had been played there.
    void Put(int square, int16_t card) {
        CardRecord& cell = game.Card.Cell(square);
        const bool wasEmpty = cell.Quantity == mdlGlobalVars::NoAttribute;
        cell = mdlGlobalVars::CardOf(card);
        // Under the active card the locked card waits in picTemp.
        if (square == game.Card.PosCurrentCard()) {
            game.Stage.picTemp.SetPicture(card);
        } else {
            game.Stage.picMat[square].SetPicture(card);
        }
        if (wasEmpty) game.Card.CardsInMatrix(static_cast<int16_t>(game.Card.CardsInMatrix() + 1));
    }
    void Put(const std::vector<std::pair<int, int16_t>>& cards) {
        for (auto [square, card] : cards) Put(square, card);
    }

    // Makes `card` the active card on `square` (drawn as a move would) and locks it.
    void LockAt(int16_t square, int16_t card) {
        game.Card.CurrentCard(card);
        game.WalkTo(square);
        game.Sounds.Clear();
        refreshed.clear();
        game.Card.MoveCard(clsCard::MoveLock);
    }

    // Sounds since the last clear: resource numbers, 0 for the lock-sound file.
    std::vector<int> Sounds() const {
        std::vector<int> out;
        for (const SoundEvent& e : game.Sounds.Events())
            out.push_back(e.IsLockSound() ? 0 : e.Resource);
        return out;
    }

    bool Empty(int square) const {
        return game.Card.Cell(square).Quantity == mdlGlobalVars::NoAttribute;
    }
    int16_t Shows(int square) const { return game.Stage.picMat[square].Picture(); }

    HeadlessGame game;
    RefreshLog logs[16];
    std::vector<int> refreshed;
};

using IntList = std::vector<int>;
Q_DECLARE_METATYPE(IntList)
