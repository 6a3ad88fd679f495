#include "RulesText.h"

#include "OutsideFile.h"
#include "Windows1252.h"

#include <QDir>

namespace RulesText {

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
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace RulesText
