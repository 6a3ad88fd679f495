#pragma once
// The table of the four best scores: creating it on first start, deciding whether a final score
// enters it and inserting a new row. Rows are held best first; each row is a name, a date text
// and the score text as the score label showed it.

#include <QLocale>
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

struct Row {
    QString Name;
    QString Date;
    QString Score;
    bool operator==(const Row&) const = default;
};

// Writes the default table (names "", dates "0", scores "0") unless score row 0 exists as text.
void InitHighScores();

// A score text (stored, or the score label's caption) as a number; the locale's thousands
// separators are accepted, and a text that is not a 32-bit number counts as 0.
int32_t ScoreValue(const QString& text, const QLocale& locale = QLocale());

// The first row, best first, whose stored score the final score beats strictly (a tie stays
// above the new score); nothing when no row is beaten. The game-over test and the name entry
// both decide with it.
std::optional<int> BeatenRow(const QString& finalScore, const QLocale& locale = QLocale());

// Enters a new row for `finalScore` (the caption as shown), with the name as typed and
// `date`, today's short date text: the rows below move down one, the lowest row drops out.
// The row is searched again from the store, as it may have changed since the game ended;
// returns the row written, or nothing (and nothing written) when no row is beaten any more.
std::optional<int> EnterHighScore(const QString& name, const QString& date,
                                  const QString& finalScore, const QLocale& locale = QLocale());

// The stored rows as the high-score screen shows them; missing values read as "".
std::array<Row, RowCount> ReadTable();

} // namespace HighScores
