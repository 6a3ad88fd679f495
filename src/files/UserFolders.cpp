// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace UserFolders {
namespace {

// The variable's value when it is an absolute path; empty when unset, empty or relative.
QString AbsoluteVariable(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

QString AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system sets no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry yields 0 with `found` null, so both are tested. The strings of
    // `entry` lie in `buffer`, which must outlive their use.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    const QString home = QFile::decodeName(found->pw_dir);
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home) : QString();
}

QString Folder(QStandardPaths::StandardLocation testLocation, const char* variable,
               const char* belowHome) {
    // Comes first, so that in test mode the environment has no say.
    if (QStandardPaths::isTestModeEnabled()) return QStandardPaths::writableLocation(testLocation);
    if (const QString set = AbsoluteVariable(variable); !set.isEmpty()) return set;
    const QString home = Home();
    // An empty home must stay empty: QDir would take it for the current folder.
    return home.isEmpty() ? QString() : QDir(home).filePath(QLatin1String(belowHome));
}

} // namespace

QString Home() {
    // A relative HOME counts as unset, and the account's entry decides.
    const QString home = AbsoluteVariable("HOME");
    return home.isEmpty() ? AccountHome() : home;
}

QString Config() {
    return Folder(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME", ".config");
}

QString Data() {
    // With XDG_DATA_HOME unset and HOME=/home/u this gives /home/u/.local/share.
    return Folder(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", ".local/share");
}

} // namespace UserFolders
