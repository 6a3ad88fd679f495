/*
 * Keeps a best-first score table as text in a registry-like store and works out where a final
 * score belongs in it. Scores become numbers just for comparing, through ScoreValue, while the
 * stored text stays as given. BeatenRow and EnterHighScore share one search, but EnterHighScore
 * runs it again inside the update, so the row it finds fits the values it shifts.
 */
#include "HighScores.h"

#include "mdlRegistry.h"

#include <limits>

using mdlRegistry::GetRegString;
using mdlRegistry::HKEY_CURRENT_USER;

namespace HighScores {
namespace {

using Table = std::array<Row, RowCount>;

// The existence test and the score comparisons name the score key in lower case.
const QString ScoreKeyLower = QStringLiteral("Software\\Qua\\score");
// Stands for an absent value, so a stored "-1" counts as absent too.
const QString Missing = QStringLiteral("-1");

QString RowName(int row) {
    return QString::number(row);
}

bool TableExists(const RegistryValues& values) {
    return values.ReadString(ScoreKeyLower, RowName(0)).value_or(Missing) != Missing;
}

QString Value(const RegistryValues& values, const QString& key, int row) {
    return values.ReadString(key, RowName(row)).value_or(QString());
}

Table TableOf(const RegistryValues& values) {
    Table table;
    for (int row = 0; row < RowCount; ++row) {
        table[row] = {Value(values, NameKey, row), Value(values, DateKey, row),
                      Value(values, ScoreKey, row)};
    }
    return table;
}

// A missing row reads as "" and so counts as 0. With rows 900, 500, 500 and 0, a score of 500
// passes both ties and gets row 3.
std::optional<int> BeatenRowOf(const RegistryValues& values, const QString& finalScore) {
    const int32_t score = ScoreValue(finalScore);
    for (int row = 0; row < RowCount; ++row) {
        if (score > ScoreValue(Value(values, ScoreKeyLower, row))) return row;
    }
    return std::nullopt;
}

void WriteRow(RegistryValues& values, int row, const Row& data) {
    values.WriteString(NameKey, RowName(row), data.Name);
    values.WriteString(DateKey, RowName(row), data.Date);
    values.WriteString(ScoreKey, RowName(row), data.Score);
}

} // namespace

void InitHighScores() {
    // The usual start finds the table and needs no lock.
    if (GetRegString(HKEY_CURRENT_USER, ScoreKeyLower, RowName(0), Missing) != Missing) return;
    mdlRegistry::UpdateRegistry(HKEY_CURRENT_USER, [](RegistryValues& values) {
        // Another copy starting at the same time may have written it meanwhile.
        if (TableExists(values)) return;
        for (int row = 0; row < RowCount; ++row) {
            values.WriteString(DateKey, RowName(row), QStringLiteral("0"));
        }
        for (int row = 0; row < RowCount; ++row) {
            values.WriteString(ScoreKey, RowName(row), QStringLiteral("0"));
        }
        for (int row = 0; row < RowCount; ++row) values.WriteString(NameKey, RowName(row), {});
    });
}

int32_t ScoreValue(const QString& text) {
    // By code point: some scripts' digits lie outside the 16-bit range.
    const QList<uint> chars = text.trimmed().toUcs4();
    qsizetype i = 0;
    const bool negative = !chars.isEmpty() && chars[0] == '-';
    if (negative) ++i;

    int64_t value = 0;
    // "12,345" ends with groups of 2 and 3 digits and the value 12345.
    QList<qsizetype> groups{0}; // digits in each group, left to right
    std::optional<uint> separator;
    for (; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (QChar::isDigit(c)) {
            value = 10 * value + QChar::digitValue(c);
            // Tested after each digit, so the 64-bit value cannot overflow however long the text
            // is.
            if (value > std::numeric_limits<int32_t>::max()) return 0;
            ++groups.back();
            continue;
        }
        const bool sign = c == '-' || c == '+';
        // An empty current group here means a separator at the start or two in a row, as in
        // "9,,000".
        if (QChar::isLetterOrNumber(c) || sign || groups.back() == 0 ||
            (separator && c != *separator)) {
            return 0;
        }
        separator = c;
        groups.append(0);
    }
    // Catches an empty text, a lone minus and a trailing separator.
    if (groups.back() == 0) return 0;
    if (groups.size() > 1) {
        if (groups.back() != 3) return 0;
        // Two groups have no middle one, so the 3 merely passes the next test. "9,00,000" has
        // groups of 1, 2 and 3 digits, which makes 2 the required middle length.
        const qsizetype middle = groups.size() > 2 ? groups[1] : 3;
        if (middle != 2 && middle != 3) return 0;
        for (qsizetype g = 1; g + 1 < groups.size(); ++g) {
            if (groups[g] != middle) return 0;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::optional<int> BeatenRow(const QString& finalScore) {
    return BeatenRowOf(mdlRegistry::ReadRegistry(HKEY_CURRENT_USER), finalScore);
}

std::optional<int> EnterHighScore(const QString& name, const QString& date,
                                  const QString& finalScore) {
    std::optional<int> entered;
    const bool stored = mdlRegistry::UpdateRegistry(HKEY_CURRENT_USER, [&](RegistryValues& values) {
        entered = BeatenRowOf(values, finalScore);
        if (!entered) return;
        // Copied first because later reads of the values see rows already written. When row 1 is
        // beaten, old row 2 goes to 3, old row 1 to 2, and old row 3 is dropped.
        const Table before = TableOf(values);
        // From the bottom up, as each row takes the place of the one below it.
        for (int row = RowCount - 1; row > *entered; --row) {
            WriteRow(values, row, before[row - 1]);
        }
        WriteRow(values, *entered, {name, date, finalScore});
    });
    // The row is chosen before the store is written, so a failed write must turn it back into
    // nothing.
    return stored ? entered : std::nullopt;
}

std::array<Row, RowCount> ReadTable() {
    return TableOf(mdlRegistry::ReadRegistry(HKEY_CURRENT_USER));
}

} // namespace HighScores
