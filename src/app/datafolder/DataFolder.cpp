// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace DataFolder {
namespace {

// An absolute `installed` comes through as it is, a relative one is joined to the program's
// folder, and ".." is folded: /usr/bin with ../share/x gives /usr/share/x.
QString Resolved(const QString& programFolder, const QString& installed) {
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(installed));
}

} // namespace

QString Find(const QString& programFolder, const QString& installed) {
    for (const char* folder : {"Art", "Res", "wav"}) {
        // One of the three is enough; a plain file of that name does not count.
        if (QFileInfo(QDir(programFolder).filePath(QLatin1String(folder))).isDir())
            return QDir::cleanPath(programFolder);
    }
    return Resolved(programFolder, installed);
}

QString Find(const QString& programFolder) {
    return Find(programFolder, QStringLiteral(QUATRELO_DATA_DIR_FROM_PROGRAM));
}

QString Installed(const QString& programFolder) {
    return Resolved(programFolder, QStringLiteral(QUATRELO_DATA_DIR_FROM_PROGRAM));
}

} // namespace DataFolder
