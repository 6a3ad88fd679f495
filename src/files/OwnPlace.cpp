// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnPlace.h"

#include "LocalPath.h"

#include <QCoreApplication>

#include <cerrno>
#include <sys/stat.h>

namespace OwnPlace {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("OwnPlace", text);
}

// The entry itself, links not followed; false with errno set when it cannot be looked at.
bool Entry(const QString& path, struct stat& status) {
    return ::lstat(LocalPath::Encode(path).constData(), &status) == 0;
}

} // namespace

Holds At(const QString& path) {
    struct stat status {};
    if (path.isEmpty()) return Holds::NotOurs;
    if (!Entry(path, status)) {
        // A folder we may not search hides what its entries are: none of them is ours.
        return errno == ENOENT || errno == ENOTDIR ? Holds::Nothing : Holds::NotOurs;
    }
    return S_ISREG(status.st_mode) ? Holds::RegularFile : Holds::NotOurs;
}

bool IsOurs(const QString& path) {
    return At(path) != Holds::NotOurs;
}

QString WhyNotOurs(const QString& path) {
    struct stat status {};
    if (At(path) != Holds::NotOurs) return {};
    if (!Entry(path, status)) return Tr("it cannot be looked at");
    if (S_ISLNK(status.st_mode)) return Tr("it is a symbolic link");
    if (S_ISDIR(status.st_mode)) return Tr("it is a folder");
    return Tr("it is not a regular file");
}

} // namespace OwnPlace
