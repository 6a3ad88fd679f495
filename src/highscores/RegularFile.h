#pragma once
// Reading a file the user's folders hold without ever blocking on it.

#include <QByteArray>
#include <QString>
#include <optional>

// The first `maxBytes` bytes of `path` (and one more, so that a caller can tell a file that is
// too large), when it is a regular file after following links; nothing for a folder, a pipe, a
// device, a socket or a file that cannot be read. Those are never opened: opening a pipe waits
// for a writer, and reading a device may never end.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);
