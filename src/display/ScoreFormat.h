// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number captions of the status labels. The high-score table reads them back
// (HighScores::ScoreValue).

#include <QLocale>
#include <QString>
#include <cstdint>

class ScoreFormat {
public:
    // Groups digits with the given locale's thousands separator; the C locale groups with ",".
    explicit ScoreFormat(QLocale locale = QLocale());
    // "#,###,##0": grouped in threes, at least one digit.
    QString Grouped(int32_t value) const { return locale_.toString(value); }
    // Plain decimal digits, no grouping.
    static QString Plain(int32_t value) { return QString::number(value); }

private:
    QLocale locale_;
};
