// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplacementFile.h"

#include "LocalPath.h"
#include "OwnPlace.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Infix = QStringLiteral(".quatrelo-new-");
constexpr int RandomLength = 6;
// Enough to find a free name even among many leftovers of other users.
constexpr int NameAttempts = 100;

QString RandomPart() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < RandomLength; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return part;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

// Whether `name` is `target` + Infix + RandomLength ASCII letters or digits: a name only this
// code makes. (Plain character tests: the regular-expression library costs half a megabyte.)
bool IsOurName(const QString& name, const QString& target) {
    const QString prefix = target + Infix;
    if (name.size() != prefix.size() + RandomLength || !name.startsWith(prefix)) return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letterOrDigit =
            (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!letterOrDigit) return false;
    }
    return true;
}

} // namespace

ReplacementFile::ReplacementFile(QString target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() {
    Discard();
}

bool ReplacementFile::Write(const QByteArray& bytes) {
    Discard();
    // The mode of the file it replaces, or, for the first file, what the umask leaves of 0666.
    struct stat old {};
    const bool replaces =
        ::lstat(LocalPath::Encode(target_).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A name that is taken (by anything, a link included) is never opened: O_EXCL.
    constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int fd = -1;
    QString name;
    for (int attempt = 0; attempt < NameAttempts && fd < 0; ++attempt) {
        name = target_ + Infix + RandomPart();
        fd = ::open(LocalPath::Encode(name).constData(), Flags, replaces ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    written_ = name;
    // Owner only until the mode is the old file's: a private table never shows to others.
    if (replaces) ::fchmod(fd, old.st_mode & 0777);
    // A full disk can show at the write or only at the sync; both are checked.
    const bool whole = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed) {
        Discard();
        return false;
    }
    return true;
}

bool ReplacementFile::Commit() {
    if (written_.isEmpty()) return false;
    const bool renamed = ::rename(LocalPath::Encode(written_).constData(),
                                  LocalPath::Encode(target_).constData()) == 0;
    if (renamed) {
        written_.clear();
        return true;
    }
    Discard();
    return false;
}

void ReplacementFile::Discard() {
    if (written_.isEmpty()) return;
    ::unlink(LocalPath::Encode(written_).constData());
    written_.clear();
}

void ReplacementFile::RemoveLeftovers(const QString& target) {
    const QFileInfo place(target);
    const QString folder = place.absolutePath();
    for (const QString& name : LocalPath::List(folder)) {
        if (!IsOurName(name, place.fileName())) continue;
        const QByteArray path = LocalPath::Encode(folder + QLatin1Char('/') + name);
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}
