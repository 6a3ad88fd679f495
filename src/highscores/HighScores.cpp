// SPDX-License-Identifier: GPL-3.0-or-later
#include "HighScores.h"

#include "mdlRegistry.h"

#include <QJsonValue>

#include <cmath>
#include <functional>
#include <limits>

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

const QString* const TableKeys[] = {&NameKey, &DateKey, &ScoreKey};

// A stored value as the table's text. A plain string is that text. A whole number where a
// string of digits belongs (a score, a date "0"), as another program or a hand-edited file
// writes it, means its digits. Anything else cannot be read as the table's text.
enum class Reading { Missing, Text, Unusable };
Reading Read(const RegistryValues& values, const QString& key, int row, QString* text = nullptr) {
    const std::optional<QJsonValue> value = values.ReadValue(key, RowName(row));
    if (!value) return Reading::Missing;
    QString read;
    if (const std::optional<QString> string = values.ReadString(key, RowName(row))) {
        read = *string;
    } else if (QString::compare(key, NameKey, Qt::CaseInsensitive) != 0 && value->isDouble()) {
        // Up to 2^53 a double holds every whole number exactly.
        const double number = value->toDouble();
        if (number != std::trunc(number) || std::abs(number) > 9007199254740992.0)
            return Reading::Unusable;
        read = QString::number(static_cast<qint64>(number));
    } else {
        return Reading::Unusable;
    }
    if (text) *text = read;
    return Reading::Text;
}

QString Value(const RegistryValues& values, const QString& key, int row) {
    QString text;
    Read(values, key, row, &text);
    return text;
}

bool TableExists(const RegistryValues& values) {
    QString score;
    return Read(values, ScoreKeyLower, 0, &score) == Reading::Text && score != Missing;
}

// Whether any of the table's twelve values is read as `wanted`. A change that writes the table
// over values it cannot read, or the defaults over a table without a score row 0, first sets
// the old file aside.
bool AnyValue(const RegistryValues& values, const std::function<bool(Reading)>& wanted) {
    for (const QString* key : TableKeys) {
        for (int row = 0; row < RowCount; ++row) {
            if (wanted(Read(values, *key, row))) return true;
        }
    }
    return false;
}

bool Present(Reading reading) {
    return reading != Reading::Missing;
}

bool Unusable(Reading reading) {
    return reading == Reading::Unusable;
}

Table TableOf(const RegistryValues& values) {
    Table table;
    for (int row = 0; row < RowCount; ++row) {
        table[row] = {Value(values, NameKey, row), Value(values, DateKey, row),
                      Value(values, ScoreKey, row)};
    }
    return table;
}

std::optional<int> BeatenRowOf(const RegistryValues& values, const QString& finalScore) {
    const int64_t score = ScoreValue(finalScore);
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
    if (TableExists(mdlRegistry::ReadRegistry(HKEY_CURRENT_USER))) return;
    mdlRegistry::UpdateRegistry(HKEY_CURRENT_USER, [](RegistryValues& values) {
        // Another copy starting at the same time may have written it meanwhile.
        if (TableExists(values)) return;
        // Rows without a score row 0 are still a player's rows: the defaults replace them only
        // with the old file kept beside the new one.
        if (AnyValue(values, Present)) values.SetAsideOldFile();
        for (int row = 0; row < RowCount; ++row) {
            values.WriteString(DateKey, RowName(row), QStringLiteral("0"));
        }
        for (int row = 0; row < RowCount; ++row) {
            values.WriteString(ScoreKey, RowName(row), QStringLiteral("0"));
        }
        for (int row = 0; row < RowCount; ++row) values.WriteString(NameKey, RowName(row), {});
    });
}

int64_t ScoreValue(const QString& text) {
    // By code point: some scripts' digits lie outside the 16-bit range.
    const QList<uint> chars = text.trimmed().toUcs4();
    qsizetype i = 0;
    const bool negative = !chars.isEmpty() && chars[0] == '-';
    if (negative) ++i;

    // A number too large for 64 bits is still larger than any other: it reads as the largest.
    constexpr int64_t Largest = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    QList<qsizetype> groups{0}; // digits in each group, left to right
    std::optional<uint> separator;
    for (; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (QChar::isDigit(c)) {
            const int digit = QChar::digitValue(c);
            value = value > (Largest - digit) / 10 ? Largest : 10 * value + digit;
            ++groups.back();
            continue;
        }
        const bool sign = c == '-' || c == '+';
        if (QChar::isLetterOrNumber(c) || sign || groups.back() == 0 ||
            (separator && c != *separator)) {
            return 0;
        }
        separator = c;
        groups.append(0);
    }
    if (groups.back() == 0) return 0;
    if (groups.size() > 1) {
        if (groups.back() != 3) return 0;
        const qsizetype middle = groups.size() > 2 ? groups[1] : 3;
        if (middle != 2 && middle != 3) return 0;
        for (qsizetype g = 1; g + 1 < groups.size(); ++g) {
            if (groups[g] != middle) return 0;
        }
    }
    return negative ? -value : value;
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
        // A value the table cannot read would be moved down as "" or overwritten.
        if (AnyValue(values, Unusable)) values.SetAsideOldFile();
        const Table before = TableOf(values);
        // From the bottom up, as each row takes the place of the one below it.
        for (int row = RowCount - 1; row > *entered; --row) {
            WriteRow(values, row, before[row - 1]);
        }
        WriteRow(values, *entered, {name, date, finalScore});
    });
    return stored ? entered : std::nullopt;
}

std::array<Row, RowCount> ReadTable() {
    return TableOf(mdlRegistry::ReadRegistry(HKEY_CURRENT_USER));
}

} // namespace HighScores
