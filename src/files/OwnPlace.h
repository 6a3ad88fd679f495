// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a place the game writes, replaces or renames a file into is its own. Nothing there
// yet, or a regular file, is: the game may create it, append to it or rename a new file over
// it. Anything else is not: a symbolic link (whatever it leads to, dangling or not) belongs,
// with its target, to whoever made it, and a folder, pipe, device or socket never came from the
// game. Such a place is left exactly as it is, and the write goes elsewhere or not at all.
// Links are never followed here: a rename over a link would drop the link, and a write through
// it (as QSaveFile and open() do) would change the file it leads to.

#include <QString>

namespace OwnPlace {

enum class Holds {
    Nothing,     // no entry of that name, not even a dangling link
    RegularFile, // a regular file itself, not a link to one
    NotOurs,     // a link, a folder, a pipe, a device, a socket
};

// What stands at `path` itself.
Holds At(const QString& path);

// Whether the game may create, replace or append to `path`: nothing is there, or a regular file.
bool IsOurs(const QString& path);

// Why `path` is not ours, in words fit for a message ("it is a symbolic link"); empty when it
// is ours.
QString WhyNotOurs(const QString& path);

} // namespace OwnPlace
