// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoGame.h"

#include "DemoRecording.h"
#include "DemoScript.h"
#include "EventWaiter.h"
#include "GameStage.h"
#include "VirtualKeys.h"
#include "clsCard.h"
#include "mdlGlobalVars.h"

#include <QObject>
#include <QPointer>

namespace DemoGame {

namespace {

void Show(SquareView& view, int16_t picture) {
    view.SetPicture(picture);
    view.Refresh();
}

} // namespace

void cmdDemo_Click(DemoBoard& board, Demo& state, EventWaiter& waiter, QObject* lifetime) {
    using namespace DemoScript;
    using mdlGlobalVars::CoverCard;
    using mdlGlobalVars::StartSquare;

    const QPointer<QObject> alive(lifetime);
    const unsigned demo = ++state.LatestDemo;
    // Asked after everything that may have let other handlers run: once it is true, neither
    // the window nor the engine nor the demo's state (which the window owns) may be touched.
    const auto stopped = [&] {
        return !alive || state.StopDemo || state.LatestDemo != demo || board.Card() == nullptr;
    };

    GameStage& stage = board.Stage();
    for (SquareView& square : stage.picMat) Show(square, SquareView::NoPicture);
    if (!board.StartDemoGame() || !alive || state.LatestDemo != demo) return;
    state.StopDemo = false;
    board.SetSquaresEnabled(false);
    const Moves moves = DemoMoves();
    const Cards cards = DemoCards();

    int16_t k = 0;
    Show(stage.picMat[StartSquare], cards[0]);
    Show(stage.picPreview, cards[1]);
    board.Card()->CurrentCard(cards[0]);
    waiter.Wait(FirstCardWait);
    if (stopped()) return;
    // The bottom right cell is empty at this point; nothing reads the Id of an empty cell.
    board.Card()->Cell(15).Id = -1;

    for (int16_t i = 0; i < MoveCount; ++i) {
        if (stopped()) return;
        // The demo takes its time: the time-out must never place a card for it.
        stage.Timer1->SetEnabled(false);
        if (moves[i] == Lock) {
            board.picMat_MouseUp(Lock, MouseButtons::Left);
            if (stopped()) return;
            // The engine dealt a card of its own; the script's card replaces it.
            Show(stage.picMat[StartSquare], SquareView::NoPicture);
            waiter.ProcessEvents();
            if (stopped()) return;
            stage.picMat[moves[i - 1]].Refresh();
            stage.picPreview.SetPicture(SquareView::NoPicture);
            ++k;
            if (k >= CardCount - 1) {
                Show(stage.picMat[StartSquare], CoverCard);
            } else {
                Show(stage.picPreview, cards[k + 1]);
                board.Card()->CurrentCard(cards[k]);
            }
        } else {
            const int16_t square = moves[i];
            waiter.ProcessEvents();
            if (stopped()) return;
            board.picMat_MouseMove(square);
            if (stopped()) return;
            stage.picMat[square].Refresh();
            if (i > 0 && moves[i - 1] != Lock) stage.picMat[moves[i - 1]].Refresh();
        }
        waiter.Wait(StepWait);
        if (stopped()) return;
        waiter.ProcessEvents();
    }
    if (stopped()) return;

    for (SquareView& square : stage.picMat) Show(square, CoverCard);
    stage.Timer1->SetEnabled(false);
    stage.Timer2->SetEnabled(false);
    board.FinishDemoGame();
}

} // namespace DemoGame
