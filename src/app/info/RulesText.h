#pragma once
// The rules text installed beside the program, in Res/, as single-byte text with CRLF lines.

#include <QString>

namespace RulesText {

// At most this much of the file is read (1 MiB, some two hundred times the rules as shipped):
// a larger file shows its beginning.
inline constexpr qint64 MaxBytes = 1 << 20;

// Res/Quatrelo rules.txt in the program's folder.
QString Path(const QString& programFolder);
// The text of the rules file with its lines ended by "\n"; empty when the file is missing, is
// not a regular file or cannot be read. Never waits on a pipe or a device.
QString Read(const QString& programFolder);

} // namespace RulesText
