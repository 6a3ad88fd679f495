// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading (and appending to) files that lie beside the program or come from the player: only
// regular files, after following links, are ever opened for reading; appending follows no link. A
// pipe, a device or a socket of the same name would block the reader for good (or read without
// end), so it is refused before anything reads from it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace OutsideFile {

// Whether `path` names a regular file once links are followed. Opens nothing.
bool IsRegular(const QString& path);
// Whether `path` names a folder once links are followed. Opens nothing.
bool IsFolder(const QString& path);

struct Contents {
    bool Read = false;   // the file was opened and read
    QByteArray Bytes;    // its first bytes, at most the limit asked for
    qint64 FileSize = 0; // its whole size
    QString Error;       // why it was not read, in words fit for a message box
    bool Complete() const { return Read && Bytes.size() == FileSize; }
};

// What a file longer than the limit gives: its first bytes (a text shows what fits, a sound
// plays what they hold), or none at all (a picture or the store is of no use cut short, and is
// refused unread).
enum class Longer { FirstBytes, Nothing };

// Reads up to `maxBytes` of the regular file `path`. Anything else (missing, a folder, a pipe,
// a device, also one that replaces the file between the check and the opening) is refused
// without blocking; `Error` says why. A file longer than `maxBytes` read with Longer::Nothing
// is opened but not read: `Read` is true, `Bytes` empty and `FileSize` its size.
Contents Read(const QString& path, qint64 maxBytes, Longer longer = Longer::FirstBytes);

// Appends all of `bytes` to the regular file `path` (created when missing), or leaves the file
// as it was and says why. Never waits on a pipe or takes a terminal; a link or anything else
// that is not the game's own (OwnPlace) is left as it is, and so is what a link leads to.
std::optional<QString> Append(const QString& path, const QByteArray& bytes);

// The system's words for the error number `error`.
QString SystemError(int error);

} // namespace OutsideFile
