#include "ScoreScreen.h"

#include "ControlLabel.h"
#include "HighScores.h"
#include "Twips.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

QString ScoreScreen::DateShown(const QString& stored) {
    return stored == QLatin1String("0") ? QStringLiteral("\u2013") : stored;
}

void ScoreScreen::ShowTable() {
    const auto table = HighScores::ReadTable();
    for (int r = 0; r < HighScores::RowCount; ++r) {
        c_.Names[r]->setText(table[r].Name);
        c_.Dates[r]->setText(DateShown(table[r].Date));
        c_.Scores[r]->setText(table[r].Score);
    }
}

bool ScoreScreen::OfferEntry() {
    if (!HighScores::BeatenRow(c_.FinalScore->text())) return false;
    c_.Entry->show();
    // Centred over the board, computed in twips in single precision.
    const QRect board = c_.Board->geometry();
    const float left = float(PixelsToTwips(board.x())) + float(PixelsToTwips(board.width())) / 2 -
                       float(PixelsToTwips(c_.Entry->width())) / 2;
    const float top = float(PixelsToTwips(board.y())) + float(PixelsToTwips(board.height())) / 2 -
                      float(PixelsToTwips(c_.Entry->height())) / 2;
    c_.Entry->move(TwipsPoint(left, top));
    c_.Entry->raise();
    c_.Name->setFocus();
    EnableMenu(false);
    return true;
}

void ScoreScreen::EnterName() {
    HighScores::EnterHighScore(c_.Name->text(),
                               QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                               c_.FinalScore->text());
    c_.Entry->hide();
    EnableMenu(true);
}

bool ScoreScreen::EntryOpen() const {
    return c_.Entry->isVisibleTo(c_.Entry->parentWidget());
}

void ScoreScreen::EnableMenu(bool enabled) {
    for (ControlLabel* button : c_.Menu) button->setEnabled(enabled);
}
