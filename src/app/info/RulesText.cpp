#include "RulesText.h"

#include "RegularFile.h"
#include "Windows1252.h"

#include <QDir>

namespace RulesText {

QString Path(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Res/Quatrelo rules.txt"));
}

QString Read(const QString& programFolder) {
    const std::optional<QByteArray> bytes = ReadRegularFile(Path(programFolder), MaxBytes);
    if (!bytes) return {};
    QString text = FromWindows1252(QByteArrayView(*bytes).first(qMin(bytes->size(), MaxBytes)));
    // A text box takes "\n" as its line break; a lone CR ends a line too.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace RulesText
