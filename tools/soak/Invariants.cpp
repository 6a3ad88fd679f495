// SPDX-License-Identifier: GPL-3.0-or-later
#include "Invariants.h"

#include "HighScores.h"
#include "ScoreFormat.h"
#include "SquareView.h"
#include "mdlGlobalVars.h"

namespace {

using mdlGlobalVars::CoverCard;

// A cell counts as locked whatever card it holds; only the FreeSquare value marks it empty.
bool Locked(const BoardSnapshot& board, int square) {
    return board.Matrix[square] != BoardSnapshot::FreeSquare;
}

} // namespace

// The score starts again from 0, otherwise a new game would be reported as a fall from the last
// game's score. The violations are kept, as they add up over all games.
void Invariants::NewGame(int64_t game) {
    game_ = game;
    stepInGame_ = 0;
    lastScore_ = 0;
}

// Every violation is counted, but only the first DescribedViolations are put into words, so a long
// run with a repeated fault does not pile up text. It returns normally, and the remaining checks
// still run.
void Invariants::Fail(const QString& what) {
    ++violations_;
    if (described_.size() < DescribedViolations) {
        described_ << QStringLiteral("game %1, step %2: %3").arg(game_).arg(stepInGame_).arg(what);
    }
}

// The step is counted before anything is checked, so the first board after NewGame is step 1 and a
// message names the step it belongs to.
void Invariants::CheckStep(const BoardSnapshot& board, Phase phase, const ScoreFormat& format) {
    ++stepInGame_;
    int locked = 0;
    for (int s = 0; s < 16; ++s) locked += Locked(board, s) ? 1 : 0;
    if (locked != board.CardsInMatrix) {
        Fail(QStringLiteral("%1 cells are locked but CardsInMatrix is %2")
                 .arg(locked)
                 .arg(board.CardsInMatrix));
    }
    CheckCounters(board, format);
    if (phase == Phase::Playing) {
        CheckPlayingBoard(board);
    } else {
        CheckCoveredBoard(board, phase);
    }
}

// The deck's count and the score as the engine holds them and as the labels show them. Bonus
// cards lower CardsUsed, so more than 100 cards may be left; the score only ever grows.
void Invariants::CheckCounters(const BoardSnapshot& board, const ScoreFormat& format) {
    if (board.CardSum != mdlGlobalVars::DeckSize) {
        Fail(QStringLiteral("CardSum is %1").arg(board.CardSum));
    }
    // Widened before subtracting, so the difference cannot overflow. With a CardSum of 100 and
    // CardsUsed at -5 the label must read 105, in plain digits without grouping.
    const QString left = QString::number(int64_t(board.CardSum) - int64_t(board.CardsUsed));
    if (board.CardsLeftCaption != left) {
        Fail(QStringLiteral("\"left\" shows %1 but CardSum - CardsUsed is %2 (CardsUsed %3)")
                 .arg(board.CardsLeftCaption, left)
                 .arg(board.CardsUsed));
    }
    if (board.Score < lastScore_) {
        Fail(QStringLiteral("the score fell from %1 to %2").arg(lastScore_).arg(board.Score));
    }
    // Taken over even after a fall, so one drop is reported once and not again at each step until
    // the score has recovered.
    lastScore_ = board.Score;
    // The caller must pass the format the display itself uses, or correct labels would be reported
    // as wrong.
    if (board.ScoreCaption != format.Grouped(board.Score)) {
        Fail(QStringLiteral("the score label shows %1 for a score of %2")
                 .arg(board.ScoreCaption)
                 .arg(board.Score));
    }
}

// While a card is active: every locked square shows its card, every free one nothing, and only
// the active square carries the active card's marks; what it covers waits in picTemp.
void Invariants::CheckPlayingBoard(const BoardSnapshot& board) {
    const int active = board.PosCurrentCard;
    if (active < 0 || active > 15 || board.CurrentCard < 0 ||
        board.CurrentCard >= mdlGlobalVars::CardCount || board.NextCard < 0 ||
        board.NextCard >= mdlGlobalVars::CardCount) {
        Fail(QStringLiteral("out of range: square %1, card %2, next card %3")
                 .arg(active)
                 .arg(board.CurrentCard)
                 .arg(board.NextCard));
        // The checks below use the active square as an index into Squares and Matrix, so a value
        // such as 16 must not get that far.
        return;
    }
    if (board.InputLocked) Fail(QStringLiteral("input is locked while a card is active"));
    // The active card is not counted in the matrix until it is locked, so at least one of the 16
    // cells must still be free.
    if (board.CardsInMatrix > 15) {
        Fail(QStringLiteral("a card is active on a full board"));
    }
    for (int s = 0; s < 16; ++s) {
        const BoardSnapshot::Square& view = board.Squares[s];
        // The active square follows other rules and is judged after the loop.
        if (s == active) continue;
        const int expected = Locked(board, s) ? board.Matrix[s] : SquareView::NoPicture;
        if (view.Picture != expected) {
            Fail(QStringLiteral("square %1 shows picture %2 instead of %3")
                     .arg(s)
                     .arg(view.Picture)
                     .arg(expected));
        }
        if (view.Framed || view.Shaded) {
            Fail(QStringLiteral("square %1 keeps the active card's marks").arg(s));
        }
    }
    const BoardSnapshot::Square& view = board.Squares[active];
    if (view.Picture != board.CurrentCard || !view.Framed) {
        Fail(QStringLiteral("the active square %1 shows picture %2 %3 the frame, not card %4")
                 .arg(active)
                 .arg(view.Picture)
                 .arg(view.Framed ? QLatin1String("with") : QLatin1String("without"))
                 .arg(board.CurrentCard));
    }
    // If card 12 is locked here and card 20 is active over it, the square must show 20, framed and
    // shaded, with 12 in Temp. Over a free square, Temp must be NoPicture and the shading off.
    const bool taken = Locked(board, active);
    const int under = taken ? board.Matrix[active] : SquareView::NoPicture;
    if (board.Temp != under) {
        Fail(QStringLiteral("picTemp holds %1 under the active card, not %2")
                 .arg(board.Temp)
                 .arg(under));
    }
    if (view.Shaded != taken) {
        // This runs only when the shading is the opposite of what it should be, so a taken square
        // is the one described as "not shaded".
        Fail(QStringLiteral("the active square %1 is %2shaded over a %3 square")
                 .arg(active)
                 .arg(taken ? QLatin1String("not ") : QLatin1String(""))
                 .arg(taken ? QLatin1String("taken") : QLatin1String("free")));
    }
    if (board.Preview != board.NextCard) {
        Fail(QStringLiteral("the preview shows %1, the next card is %2")
                 .arg(board.Preview)
                 .arg(board.NextCard));
    }
}

// Paused or over: input is locked, the timers stand still and every square shows the cover.
void Invariants::CheckCoveredBoard(const BoardSnapshot& board, Phase phase) {
    if (!board.InputLocked) Fail(QStringLiteral("input is open on a covered board"));
    if (board.TurnTimer.On || board.BarTimer.On) {
        Fail(QStringLiteral("a turn timer runs on a covered board"));
    }
    // The locked cards stay in the matrix under the cover, so only the pictures are compared here,
    // not the cells.
    for (int s = 0; s < 16; ++s) {
        if (board.Squares[s].Picture != CoverCard) {
            Fail(QStringLiteral("square %1 shows picture %2 on a covered board")
                     .arg(s)
                     .arg(board.Squares[s].Picture));
        }
    }
    // The preview is checked only once the game is over; in a pause it may show something else.
    if (phase == Phase::Over && board.Preview != CoverCard) {
        Fail(QStringLiteral("the preview shows %1 after the game").arg(board.Preview));
    }
}

// Compares each row with the one above it, which is enough to prove the whole order; equal scores
// may follow each other. The rows hold text, so ScoreValue is needed: as text, "900" would rank
// above "1000". CheckStep does not call this, and a violation found here carries the number of the
// last game and step.
void Invariants::CheckTable() {
    const auto rows = HighScores::ReadTable();
    for (int r = 1; r < HighScores::RowCount; ++r) {
        if (HighScores::ScoreValue(rows[r].Score) > HighScores::ScoreValue(rows[r - 1].Score)) {
            Fail(QStringLiteral("the high-score table is out of order: row %1 holds %2, row %3 %4")
                     .arg(r - 1)
                     .arg(rows[r - 1].Score)
                     .arg(r)
                     .arg(rows[r].Score));
        }
    }
}
