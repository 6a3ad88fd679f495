// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names as the file system holds them: bytes, most often UTF-8 but not always (a name
// made under another locale, or copied from an old disk, may hold any byte). Qt's own file
// classes read such a name as replacement characters and then find no file by it, or find
// another one. Here a path is text that keeps every byte: each byte that is not part of valid
// UTF-8 is kept as a stand-in character (U+DC80 to U+DCFF, a lone low surrogate that no valid
// text holds), which Encode() turns back into that byte. Such a path must reach the system only
// through Encode() (a Qt class would take a stand-in for "?"), and is shown through Shown().

#include <QByteArray>
#include <QString>
#include <QStringList>

class QUrl;

namespace LocalPath {

// `bytes` as text that Encode() gives back byte for byte.
QString Decode(const QByteArray& bytes);
// The bytes of the path `path`: UTF-8, with every stand-in its own byte again.
QByteArray Encode(const QString& path);
// `path` fit to be shown: every stand-in a replacement character, and native separators.
QString Shown(const QString& path);

// The absolute path of `path` with every link followed, or empty when it leads nowhere.
QString Canonical(const QString& path);

// The local file a "file:" address names, byte for byte: the file manager writes each byte of
// the name that is not UTF-8 as its own %-escape. Empty for an address that names no local file.
QString FromUrl(const QUrl& url);

// The names in `folder` (hidden ones included, "." and ".." not), unsorted; empty, with the
// system's error number in `error`, when the folder cannot be listed (`error` is 0 otherwise).
QStringList List(const QString& folder, int* error = nullptr);

} // namespace LocalPath
