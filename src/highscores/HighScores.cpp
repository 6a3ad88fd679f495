#include "HighScores.h"

#include "mdlRegistry.h"

using mdlRegistry::GetRegString;
using mdlRegistry::HKEY_CURRENT_USER;
using mdlRegistry::SaveRegString;

namespace HighScores {
namespace {

// The existence test and the score comparisons name the score key in lower case.
const QString ScoreKeyLower = QStringLiteral("Software\\Qua\\score");

QString RowName(int row) {
    return QString::number(row);
}

} // namespace

void InitHighScores() {
    if (GetRegString(HKEY_CURRENT_USER, ScoreKeyLower, QStringLiteral("0"), QStringLiteral("-1")) !=
        QStringLiteral("-1")) {
        return;
    }
    for (int row = 0; row < RowCount; ++row) {
        SaveRegString(HKEY_CURRENT_USER, DateKey, RowName(row), QStringLiteral("0"));
    }
    for (int row = 0; row < RowCount; ++row) {
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, RowName(row), QStringLiteral("0"));
    }
    for (int row = 0; row < RowCount; ++row) {
        SaveRegString(HKEY_CURRENT_USER, NameKey, RowName(row), QString());
    }
}

int32_t ScoreValue(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int32_t grouped = locale.toInt(trimmed, &ok);
    if (ok) return grouped;
    const int32_t plain = trimmed.toInt(&ok);
    return ok ? plain : 0;
}

std::optional<int> BeatenRow(const QString& finalScore, const QLocale& locale) {
    const int32_t score = ScoreValue(finalScore, locale);
    for (int row = 0; row < RowCount; ++row) {
        const QString stored = GetRegString(HKEY_CURRENT_USER, ScoreKeyLower, RowName(row), {});
        if (score > ScoreValue(stored, locale)) return row;
    }
    return std::nullopt;
}

std::optional<int> EnterHighScore(const QString& name, const QString& date,
                                  const QString& finalScore, const QLocale& locale) {
    const std::optional<int> newRow = BeatenRow(finalScore, locale);
    if (!newRow) return std::nullopt;
    // From the bottom up, so that every row is copied before it is overwritten.
    for (int row = RowCount - 1; row > *newRow; --row) {
        const QString above = RowName(row - 1);
        const QString movedName = GetRegString(HKEY_CURRENT_USER, NameKey, above, {});
        const QString movedDate = GetRegString(HKEY_CURRENT_USER, DateKey, above, {});
        const QString movedScore = GetRegString(HKEY_CURRENT_USER, ScoreKey, above, {});
        SaveRegString(HKEY_CURRENT_USER, NameKey, RowName(row), movedName);
        SaveRegString(HKEY_CURRENT_USER, DateKey, RowName(row), movedDate);
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, RowName(row), movedScore);
    }
    SaveRegString(HKEY_CURRENT_USER, NameKey, RowName(*newRow), name);
    SaveRegString(HKEY_CURRENT_USER, DateKey, RowName(*newRow), date);
    SaveRegString(HKEY_CURRENT_USER, ScoreKey, RowName(*newRow), finalScore);
    return newRow;
}

std::array<Row, RowCount> ReadTable() {
    std::array<Row, RowCount> table;
    for (int row = 0; row < RowCount; ++row) {
        table[row].Name = GetRegString(HKEY_CURRENT_USER, NameKey, RowName(row), {});
        table[row].Date = GetRegString(HKEY_CURRENT_USER, DateKey, RowName(row), {});
        table[row].Score = GetRegString(HKEY_CURRENT_USER, ScoreKey, RowName(row), {});
    }
    return table;
}

} // namespace HighScores
