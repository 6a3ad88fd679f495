#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    // The file may have been swapped for a pipe since it was looked at: the open does not wait
    // and what it opened is checked again.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // As much as the file holds, and one byte more so that a file grown past the limit shows:
    // a buffer of the whole limit for every read would cost far more than the read.
    QByteArray bytes = file.read(std::min<qint64>(status.st_size, maxBytes) + 1);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}
