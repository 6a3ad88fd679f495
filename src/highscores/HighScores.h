// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of the four best scores: creating it on first start, deciding whether a final score
// enters it and inserting a new row. Rows are held best first; each row is a name, a date text
// and the score text as the score label showed it.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace HighScores {

inline constexpr int RowCount = 4;

// The three keys of the table, one value per row named "0" to "3". The score key is also read
// as "Software\Qua\score": key names are matched without regard to letter case.
inline const QString NameKey = QStringLiteral("Software\\Qua\\Name");
inline const QString DateKey = QStringLiteral("Software\\Qua\\Date");
inline const QString ScoreKey = QStringLiteral("Software\\Qua\\Score");

// Every value is stored as text. Where a score or a date is stored as a whole number instead
// (another program's table, a hand-edited file), it reads as its digits; a value the table
// cannot read (another type, a name that is not text) reads as "". A change that would write
// the table over values it cannot read (or over rows that have no score row 0) first sets the
// old file aside, as the store does with a damaged file: no row disappears without a copy.
struct Row {
    QString Name;
    QString Date;
    QString Score;
    bool operator==(const Row&) const = default;
};

// Writes the default table (names "", dates "0", scores "0") unless score row 0 exists as text
// (or as a number), all twelve values in one change of the store.
void InitHighScores();

// A score text (stored, or the score label's caption) as a number, whatever locale grouped
// its digits: "9000", "9,000", "9.000", "9 000", "9’000" and "9,00,000" all read as numbers,
// in any script's digits. Between the digits may stand one separator, the same each time,
// that is neither a letter, a digit nor a sign; the last group has three digits and the groups
// between two separators all have two or all have three. A text that is not such a number
// counts as 0. Stored scores may be larger than any the game makes (another program's, or a
// hand-edited file's): they read as the large numbers they are, one beyond 64 bits as the
// largest 64-bit number.
int64_t ScoreValue(const QString& text);

// The first row, best first, whose stored score the final score beats strictly (a tie stays
// above the new score); nothing when no row is beaten. The game-over test and the name entry
// both decide with it.
std::optional<int> BeatenRow(const QString& finalScore);

// Enters a new row for `finalScore` (the caption as shown, kept as it stands), with the name
// as typed and `date`, today's short date text: the rows below move down one, the lowest row
// drops out. The table is read, shifted and written in one change of the store, so a second
// copy entering a score at the same time, or a kill half-way, never leaves a row twice or a
// name beside another's score. Returns the row stored, or nothing when no row is beaten any
// more (the table may have changed since the game ended) or the store could not be written.
std::optional<int> EnterHighScore(const QString& name, const QString& date,
                                  const QString& finalScore);

// The stored rows as the high-score screen shows them; missing values read as "".
std::array<Row, RowCount> ReadTable();

} // namespace HighScores
