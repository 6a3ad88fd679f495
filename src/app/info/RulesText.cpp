// SPDX-License-Identifier: GPL-3.0-or-later
#include "RulesText.h"

#include "OutsideFile.h"
#include "Windows1252.h"

#include <QDir>
#include <algorithm>

namespace RulesText {

namespace {

// A carriage return counts as damage here, so Read turns them all into line breaks before it calls
// Showable.
bool IsDamage(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F;
}

} // namespace

QString Path(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Res/Quatrelo rules.txt"));
}

QString Read(const QString& programFolder) {
    // A larger file shows its first MaxBytes.
    const OutsideFile::Contents file = OutsideFile::Read(Path(programFolder), MaxBytes);
    if (!file.Read) return {};
    QString text = FromWindows1252(file.Bytes);
    // A text box takes "\n" as its line break; a lone CR ends a line too.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the replacement of the pairs: done first, it would make two line breaks of each
    // CRLF.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Showable(text);
}

QString Showable(QStringView text) {
    QString shown;
    shown.reserve(text.size() + text.size() / MaxLineLength + 1);
    qsizetype lineStart = 0;  // where the line being built begins in `shown`
    qsizetype lastSpace = -1; // its last space, or -1
    bool inDamage = false;
    for (const QChar c : text) {
        if (IsDamage(c)) {
            // Only the first character of a damaged run gets past this point, to be replaced
            // below.
            if (inDamage) continue;
            inDamage = true;
        } else {
            inDamage = false;
        }
        const QChar next = inDamage ? QChar(QChar::ReplacementCharacter) : c;
        if (next == QLatin1Char('\n')) {
            shown += next;
            lineStart = shown.size();
            lastSpace = -1;
            continue;
        }
        // Tested before the character is added, so a line of exactly 1000 characters stays whole
        // and the 1001st causes the break.
        if (shown.size() - lineStart == MaxLineLength) {
            if (lastSpace > lineStart) {
                // The break takes the space's place and what follows it opens the next line: with
                // the last space at offset 990, nine characters move down. A space at the very
                // start is not used, as it would leave an empty line.
                shown[lastSpace] = QLatin1Char('\n');
                lineStart = lastSpace + 1;
            } else {
                shown += QLatin1Char('\n');
                lineStart = shown.size();
            }
            lastSpace = -1;
        }
        if (next == QLatin1Char(' ')) lastSpace = shown.size();
        shown += next;
    }
    return shown;
}

// For `from` within the text the result lies beyond `from` until the end is reached, so a caller
// that goes on from each result finishes.
qsizetype PartEnd(QStringView text, qsizetype from) {
    const qsizetype limit = std::min(text.size(), from + PartLength);
    qsizetype lineEnd = -1;
    int lines = 0;
    for (qsizetype i = from; i < limit; ++i) {
        if (text[i] != QLatin1Char('\n')) continue;
        lineEnd = i + 1;
        if (++lines == PartLines) return lineEnd;
    }
    // The last part needs no closing line break. A longer stretch without one is cut: 40000 such
    // characters from 0 end at 32768.
    if (limit == text.size() || lineEnd < 0) return limit;
    return lineEnd;
}

} // namespace RulesText
