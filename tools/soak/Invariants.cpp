#include "Invariants.h"

#include "GameStage.h"
#include "HighScores.h"
#include "ScoreFormat.h"
#include "clsCard.h"
#include "mdlGlobalVars.h"

namespace {

using mdlGlobalVars::CoverCard;
using mdlGlobalVars::NoAttribute;

bool Locked(const clsCard& card, int square) {
    return card.Cell(square).Quantity != NoAttribute;
}

} // namespace

void Invariants::NewGame(int64_t game) {
    game_ = game;
    stepInGame_ = 0;
    lastScore_ = 0;
}

void Invariants::Fail(const QString& what) {
    ++violations_;
    if (described_.size() < DescribedViolations) {
        described_ << QStringLiteral("game %1, step %2: %3").arg(game_).arg(stepInGame_).arg(what);
    }
}

void Invariants::CheckStep(const clsCard& card, const GameStage& stage, Phase phase,
                           const ShownCounters& shown, const ScoreFormat& format) {
    ++stepInGame_;
    int locked = 0;
    for (int s = 0; s < 16; ++s) locked += Locked(card, s) ? 1 : 0;
    if (locked != card.CardsInMatrix()) {
        Fail(QStringLiteral("%1 cells are locked but CardsInMatrix is %2")
                 .arg(locked)
                 .arg(card.CardsInMatrix()));
    }
    CheckCounters(card, shown, format);
    if (phase == Phase::Playing) {
        CheckPlayingBoard(card, stage);
    } else {
        CheckCoveredBoard(card, stage, phase);
    }
}

// The deck's count and the score as the engine holds them and as the labels show them. Bonus
// cards lower CardsUsed, so more than 100 cards may be left; the score only ever grows.
void Invariants::CheckCounters(const clsCard& card, const ShownCounters& shown,
                               const ScoreFormat& format) {
    if (card.CardSum() != mdlGlobalVars::DeckSize) {
        Fail(QStringLiteral("CardSum is %1").arg(card.CardSum()));
    }
    const QString left = QString::number(int64_t(card.CardSum()) - int64_t(card.CardsUsed()));
    if (shown.CardsLeft != left) {
        Fail(QStringLiteral("\"left\" shows %1 but CardSum - CardsUsed is %2 (CardsUsed %3)")
                 .arg(shown.CardsLeft, left)
                 .arg(card.CardsUsed()));
    }
    if (card.Score() < lastScore_) {
        Fail(QStringLiteral("the score fell from %1 to %2").arg(lastScore_).arg(card.Score()));
    }
    lastScore_ = card.Score();
    if (shown.Score != format.Grouped(card.Score())) {
        Fail(QStringLiteral("the score label shows %1 for a score of %2")
                 .arg(shown.Score)
                 .arg(card.Score()));
    }
}

// While a card is active: every locked square shows its card, every free one nothing, and only
// the active square carries the active card's marks; what it covers waits in picTemp.
void Invariants::CheckPlayingBoard(const clsCard& card, const GameStage& stage) {
    const int active = card.PosCurrentCard();
    if (active < 0 || active > 15 || card.CurrentCard() < 0 ||
        card.CurrentCard() >= mdlGlobalVars::CardCount || card.NextCard() < 0 ||
        card.NextCard() >= mdlGlobalVars::CardCount) {
        Fail(QStringLiteral("out of range: square %1, card %2, next card %3")
                 .arg(active)
                 .arg(card.CurrentCard())
                 .arg(card.NextCard()));
        return;
    }
    if (card.RndAction()) Fail(QStringLiteral("input is locked while a card is active"));
    if (card.CardsInMatrix() > 15) {
        Fail(QStringLiteral("a card is active on a full board"));
    }
    for (int s = 0; s < 16; ++s) {
        const SquareView& view = stage.picMat[s];
        if (s == active) continue;
        const int expected = Locked(card, s) ? card.Cell(s).Id : SquareView::NoPicture;
        if (view.Picture() != expected) {
            Fail(QStringLiteral("square %1 shows picture %2 instead of %3")
                     .arg(s)
                     .arg(view.Picture())
                     .arg(expected));
        }
        if (view.HasFrame() || view.IsShaded(stage.ButtonFace)) {
            Fail(QStringLiteral("square %1 keeps the active card's marks").arg(s));
        }
    }
    const SquareView& view = stage.picMat[active];
    if (view.Picture() != card.CurrentCard() || !view.HasFrame()) {
        Fail(QStringLiteral("the active square %1 shows picture %2 %3 the frame, not card %4")
                 .arg(active)
                 .arg(view.Picture())
                 .arg(view.HasFrame() ? QLatin1String("with") : QLatin1String("without"))
                 .arg(card.CurrentCard()));
    }
    const bool taken = Locked(card, active);
    const int under = taken ? card.Cell(active).Id : SquareView::NoPicture;
    if (stage.picTemp.Picture() != under) {
        Fail(QStringLiteral("picTemp holds %1 under the active card, not %2")
                 .arg(stage.picTemp.Picture())
                 .arg(under));
    }
    if (view.IsShaded(stage.ButtonFace) != taken) {
        Fail(QStringLiteral("the active square %1 is %2shaded over a %3 square")
                 .arg(active)
                 .arg(taken ? QLatin1String("not ") : QLatin1String(""))
                 .arg(taken ? QLatin1String("taken") : QLatin1String("free")));
    }
    if (stage.picPreview.Picture() != card.NextCard()) {
        Fail(QStringLiteral("the preview shows %1, the next card is %2")
                 .arg(stage.picPreview.Picture())
                 .arg(card.NextCard()));
    }
}

// Paused or over: input is locked, the timers stand still and every square shows the cover.
void Invariants::CheckCoveredBoard(const clsCard& card, const GameStage& stage, Phase phase) {
    if (!card.RndAction()) Fail(QStringLiteral("input is open on a covered board"));
    if (stage.Timer1->Enabled() || stage.Timer2->Enabled()) {
        Fail(QStringLiteral("a turn timer runs on a covered board"));
    }
    for (int s = 0; s < 16; ++s) {
        if (stage.picMat[s].Picture() != CoverCard) {
            Fail(QStringLiteral("square %1 shows picture %2 on a covered board")
                     .arg(s)
                     .arg(stage.picMat[s].Picture()));
        }
    }
    if (phase == Phase::Over && stage.picPreview.Picture() != CoverCard) {
        Fail(QStringLiteral("the preview shows %1 after the game").arg(stage.picPreview.Picture()));
    }
}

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
