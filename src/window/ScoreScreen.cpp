// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScoreScreen.h"

#include "ControlLabel.h"
#include "HighScores.h"
#include "Twips.h"
#include "X11ServerTime.h"

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

// Keys made up by another program or by a test come without the server's stamp.
bool Stamped(const QKeyEvent& key) {
    return key.timestamp() != 0;
}

} // namespace

QString ScoreScreen::DateShown(const QString& stored) {
    return stored == QLatin1String("0") ? QStringLiteral("\u2013") : stored;
}

ScoreScreen::ScoreScreen(const Controls& controls) : c_(controls) {
    if (c_.Entry && c_.Name) SetEntry(*c_.Entry, *c_.Name);
}

void ScoreScreen::SetTable(const std::array<QLabel*, 4>& names, const std::array<QLabel*, 4>& dates,
                           const std::array<QLabel*, 4>& scores, QLabel& missed) {
    c_.Names = names;
    c_.Dates = dates;
    c_.Scores = scores;
    c_.Missed = &missed;
}

void ScoreScreen::SetEntry(QWidget& entry, QLineEdit& name) {
    c_.Entry = &entry;
    c_.Name = &name;
    name.installEventFilter(this);
}

void ScoreScreen::ShowTable() {
    const auto table = HighScores::ReadTable();
    for (int r = 0; r < HighScores::RowCount; ++r) {
        c_.Names[r]->setText(table[r].Name);
        c_.Dates[r]->setText(DateShown(table[r].Date));
        c_.Scores[r]->setText(table[r].Score);
    }
    c_.Missed->setText(missed_);
    c_.Missed->setVisible(!missed_.isEmpty());
    missed_.clear();
}

QString ScoreScreen::MissedText(const QString& finalScore, bool stillBeatsARow) {
    return (stillBeatsARow ? QStringLiteral("Your score of %1 could not be stored.")
                           : QStringLiteral("Your score of %1 missed the table."))
        .arg(finalScore);
}

bool ScoreScreen::OfferEntry() {
    if (!HighScores::BeatenRow(c_.FinalScore->text())) return false;
    c_.Entry->show();
    open_ = true;
    // Centred over the board, computed in twips in single precision.
    const QRect board = c_.Board->geometry();
    const float left = float(PixelsToTwips(board.x())) + float(PixelsToTwips(board.width())) / 2 -
                       float(PixelsToTwips(c_.Entry->width())) / 2;
    const float top = float(PixelsToTwips(board.y())) + float(PixelsToTwips(board.height())) / 2 -
                      float(PixelsToTwips(c_.Entry->height())) / 2;
    c_.Entry->move(TwipsPoint(left, top));
    c_.Entry->raise();
    // Whatever was typed while the board blacked out is still on its way to the window.
    openedAt_ = X11ServerTime::Now();
    c_.Name->setFocus();
    // The name kept from the last entry: typing replaces it, Enter keeps it.
    c_.Name->selectAll();
    EnableMenu(false);
    return true;
}

void ScoreScreen::EnterName() {
    const QString score = c_.FinalScore->text();
    const std::optional<int> row = HighScores::EnterHighScore(
        c_.Name->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), score);
    missed_ = row ? QString() : MissedText(score, HighScores::BeatenRow(score).has_value());
    // A hidden box that kept the focus would take the arrows and the space bar of the next
    // game and add every letter typed later to the name offered at the next entry.
    c_.Entry->window()->setFocus(Qt::OtherFocusReason);
    c_.Entry->hide();
    open_ = false;
    EnableMenu(true);
}

bool ScoreScreen::EntryOpen() const {
    return open_;
}

bool ScoreScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched != c_.Name) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (!EntryOpen()) return true;
        return openedAt_ && Stamped(*static_cast<QKeyEvent*>(event)) &&
               X11ServerTime::Before(static_cast<QKeyEvent*>(event)->timestamp(), *openedAt_);
    case QEvent::InputMethod:
        return !EntryOpen();
    default:
        return false;
    }
}

void ScoreScreen::EnableMenu(bool enabled) {
    for (ControlLabel* button : c_.Menu) button->setEnabled(enabled);
}
