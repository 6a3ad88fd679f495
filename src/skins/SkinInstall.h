// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving a dropped picture file into a skins folder without ever losing a skin file: everything
// is checked before anything is written; the copy is written whole under a hidden temporary
// name in the skins folder and renamed into place; only then are the replaced skin's file and
// the dropped file deleted. A failure before the rename leaves every file as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace SkinInstall {

struct Request {
    // The dropped file, a full local path.
    QString Source;
    // The skins folder the file goes into, ending in "/"; made when it is missing.
    QString Folder;
    // The file name, in Folder, of the skin being replaced; empty for a new skin.
    QString Replaced;
    // Every skins folder: a file that already lies in one is not moved out of it.
    QStringList SkinFolders;
    // The file names of the skins shown, the replaced one excepted: none of them is overwritten.
    QStringList OtherSkins;
};

// The name the skin's file gets: the dropped file's own name, by the platform's rules.
QString FileNameOf(const QString& source);

// What stands in the way of the request, in words fit for a message box; empty when it may go
// ahead. Reads the dropped file to see that it is a card sheet; writes nothing.
QString Check(const Request& request);

struct Outcome {
    bool Installed = false;
    // The new skin's file name in the request's folder.
    QString FileName;
    // Why nothing changed when not installed; else what was left undone afterwards (a replaced
    // file or the dropped file that could not be deleted), or empty.
    QString Message;
};

// Checks the request again (the files may have changed since), then moves the file in. What
// lies at the replaced skin's name is looked at once more just before it is replaced or
// deleted, since writing the copy takes a while; `beforePlacing`, when given, runs just before
// that look (a test changes the folder there).
Outcome Install(const Request& request, const std::function<void()>& beforePlacing = {});

} // namespace SkinInstall
