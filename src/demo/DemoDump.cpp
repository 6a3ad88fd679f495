#include "DemoDump.h"

#include "DemoRecording.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace DemoDump {

namespace {

void AppendLines(QByteArray& out, const char* name, const QByteArray& entries, int16_t count) {
    for (int i = 0; i < count && i < entries.size(); ++i) {
        out += name;
        out += '(';
        out += QByteArray::number(i);
        out += ") = ";
        out += QByteArray::number(uint8_t(entries[i]));
        out += "\r\n";
    }
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Appends all of `text` to the regular file `path`, or leaves it as it was and says why.
std::optional<QString> AppendWhole(const QString& path, const QByteArray& text) {
    const QByteArray name = QFile::encodeName(path);
    // Never waits on a pipe, never takes a terminal.
    constexpr int Flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool created = false;
    int fd = ::open(name.constData(), Flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), Flags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
    }
    if (fd < 0) return ErrorText(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return QStringLiteral("it is not a regular file");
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
        return ErrorText(failure);
    }
    if (::close(fd) != 0) return ErrorText(errno);
    return std::nullopt;
}

} // namespace

QByteArray Text() {
    using namespace DemoRecording;
    QByteArray out;
    AppendLines(out, "ArrDemo", ArrDemo, ArrDemoCount);
    AppendLines(out, "ArrDemoCard", ArrDemoCard, ArrDemoCardCount);
    return out;
}

QStringList Folders(const QString& programFolder) {
    QStringList folders{programFolder};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) folders << data + QStringLiteral("/Quatrelo");
    return folders;
}

Outcome cmdPrint_Click(const QStringList& folders) {
    Outcome outcome;
    // Before the first game there is no record to write.
    if (DemoRecording::ArrDemoCount == 0 && DemoRecording::ArrDemoCardCount == 0) return outcome;
    const QByteArray text = Text();
    outcome.result = Outcome::Result::Failed;
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QString file = QDir(folder).filePath(QLatin1String(FileName));
        if (!QDir().mkpath(folder)) {
            outcome.refused.append({file, QStringLiteral("its folder cannot be created")});
            continue;
        }
        if (const std::optional<QString> failure = AppendWhole(file, text)) {
            outcome.refused.append({file, *failure});
            continue;
        }
        outcome.result = Outcome::Result::Written;
        outcome.file = file;
        return outcome;
    }
    return outcome;
}

QString Describe(const Outcome& outcome) {
    QStringList refusals;
    for (const Refusal& refusal : outcome.refused)
        refusals << QStringLiteral("%1 (%2)").arg(refusal.file, refusal.reason);
    switch (outcome.result) {
    case Outcome::Result::Written:
        if (refusals.isEmpty())
            return QStringLiteral("The moves were added to %1.").arg(outcome.file);
        return QStringLiteral("The moves were added to %1, as they could not be written to %2.")
            .arg(outcome.file, refusals.join(QStringLiteral(" or ")));
    case Outcome::Result::NothingRecorded:
        return QStringLiteral("No game has been played yet: there are no moves to write.");
    case Outcome::Result::Failed:
        break;
    }
    if (refusals.isEmpty())
        return QStringLiteral("The moves could not be written: no folder to write to.");
    return QStringLiteral("The moves could not be written to %1.")
        .arg(refusals.join(QStringLiteral(" or ")));
}

} // namespace DemoDump
