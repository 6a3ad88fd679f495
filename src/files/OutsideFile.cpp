// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutsideFile.h"

#include "LocalPath.h"
#include "OwnPlace.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("OutsideFile", text);
}

// Closes the descriptor when the read is over, whichever way it ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

QByteArray Native(const QString& path) {
    return LocalPath::Encode(path);
}

// Where the link `path` leads, as it is written.
QString LinkTarget(const QString& path) {
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(Native(path).constData(), target.data(), target.size());
    return length < 0 ? QString() : LocalPath::Decode(target.left(length));
}

// Why `path` could not be followed to a file, from the error of stat().
QString Unreachable(const QString& path, int error) {
    const QString shown = LocalPath::Shown(path);
    if (error == ELOOP) return Tr("A loop of symbolic links, leading to no file: %1").arg(shown);
    if (error != ENOENT && error != ENOTDIR && !path.isEmpty())
        return Tr("Cannot open %1: %2").arg(shown, OutsideFile::SystemError(error));
    struct stat link {};
    if (!path.isEmpty() && ::lstat(Native(path).constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return Tr("File not found: %1 is a link to %2, which does not exist")
            .arg(shown, LocalPath::Shown(LinkTarget(path)));
    return Tr("File not found: %1").arg(shown);
}

} // namespace

namespace OutsideFile {

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool IsRegular(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && ::stat(Native(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && ::stat(Native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

Contents Read(const QString& path, qint64 maxBytes, Longer longer) {
    Contents contents;
    const QString shown = LocalPath::Shown(path);
    // Checked before opening, since opening some devices already does something; and again
    // on the opened file, which may have been swapped for a pipe in between. O_NONBLOCK keeps
    // that opening of a pipe from waiting for a writer.
    if (struct stat found{}; path.isEmpty() || ::stat(Native(path).constData(), &found) != 0) {
        contents.Error = Unreachable(path, errno);
        return contents;
    } else if (!S_ISREG(found.st_mode)) {
        contents.Error = Tr("Not a regular file: %1").arg(shown);
        return contents;
    }
    Descriptor file;
    file.fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        contents.Error = Tr("Cannot open %1: %2").arg(shown, SystemError(errno));
        return contents;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.Error = Tr("Not a regular file: %1").arg(shown);
        return contents;
    }
    contents.FileSize = info.st_size;
    if (longer == Longer::Nothing && info.st_size > maxBytes) {
        contents.Read = true;
        return contents;
    }
    const qint64 wanted = std::min<qint64>(std::max<qint64>(maxBytes, 0), info.st_size);
    contents.Bytes.resize(wanted);
    qint64 done = 0;
    while (done < wanted) {
        const ssize_t got =
            ::read(file.fd, contents.Bytes.data() + done, static_cast<size_t>(wanted - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            contents.Error = Tr("Cannot read %1: %2").arg(shown, SystemError(errno));
            contents.Bytes.clear();
            return contents;
        }
        if (got == 0) break; // the file shrank meanwhile: what is there is all there is
        done += got;
    }
    contents.Bytes.truncate(done);
    if (done < wanted) contents.FileSize = done;
    contents.Read = true;
    return contents;
}

std::optional<QString> Append(const QString& path, const QByteArray& text) {
    const QByteArray name = Native(path);
    if (const QString notOurs = OwnPlace::WhyNotOurs(path); !notOurs.isEmpty()) return notOurs;
    // Never waits on a pipe, never takes a terminal, never writes through a link that took the
    // file's place since the check.
    constexpr int Flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
    bool created = false;
    int fd = ::open(name.constData(), Flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), Flags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
    }
    if (fd < 0) return SystemError(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return Tr("it is not a regular file");
    }
    const off_t before = status.st_size;
    const char* data = text.constData();
    qsizetype left = text.size();
    int failure = 0;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            break;
        }
        data += written;
        left -= written;
    }
    if (failure == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) failure = errno;
    if (failure != 0) {
        // What the file held before stays; the part of this dump that went in does not.
        if (created) {
            ::unlink(name.constData());
        } else if (::ftruncate(fd, before) != 0) {
            failure = errno;
        }
        ::close(fd);
        return SystemError(failure);
    }
    if (::close(fd) != 0) return SystemError(errno);
    return std::nullopt;
}

} // namespace OutsideFile
