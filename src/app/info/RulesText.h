// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules text installed beside the program, in Res/, as single-byte text with CRLF lines.

#include <QString>
#include <QStringView>

namespace RulesText {

// At most this much of the file is read (1 MiB, some two hundred times the rules as shipped):
// a larger file shows its beginning.
inline constexpr qint64 MaxBytes = 1 << 20;

// The longest line shown as one (the rules' longest is some 560 characters). The text box lays
// a line out in a time that grows with the square of its length, so a longer line is broken.
inline constexpr qsizetype MaxLineLength = 1000;

// The text goes into the box a part at a time, at most this many characters or lines each, so
// that the window shows at once and the event thread is never held for long by a large file.
inline constexpr qsizetype PartLength = 32 * 1024;
inline constexpr int PartLines = 1024;

// Res/Quatrelo rules.txt in the program's folder.
QString Path(const QString& programFolder);
// The text of the rules file with its lines ended by "\n", as Showable gives it; empty when the
// file is missing, is not a regular file or cannot be read. Never waits on a pipe or a device.
QString Read(const QString& programFolder);

// `text` (lines ended by "\n") as the box shows it. Control characters other than the tab and
// the line break are damage (the NUL bytes of a cut or sparse file, above all): each run of
// them becomes one U+FFFD. A line longer than MaxLineLength is broken at its last space within
// that length, or at that length where the part has no space.
QString Showable(QStringView text);

// Where the part of `text` beginning at `from` ends: after the last whole line within
// PartLength characters and PartLines lines, or where PartLength ends when no line does, or at
// the end of the text.
qsizetype PartEnd(QStringView text, qsizetype from);

} // namespace RulesText
