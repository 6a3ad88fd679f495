// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinInstall.h"

#include "LocalPath.h"
#include "OutsideFile.h"
#include "OwnPlace.h"
#include "PictureClip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SkinInstall {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("SkinInstall", text);
}

// Names may hold bytes that are not UTF-8: shown with replacement characters.
QString Shown(const QString& path) {
    return LocalPath::Shown(path);
}

QString NothingChanged(QString reason) {
    if (!reason.endsWith(QLatin1Char('.')) && !reason.endsWith(QLatin1Char('!'))) reason += u'.';
    return reason + QLatin1Char('\n') + Tr("Nothing was changed.");
}

// Whether the file at `path`, or the file its link leads to, lies in one of `folders`.
bool LiesIn(const QString& path, const QStringList& folders) {
    const QFileInfo file(path);
    QStringList places{LocalPath::Canonical(file.absolutePath())};
    const QString target = LocalPath::Canonical(path);
    if (!target.isEmpty()) places << QFileInfo(target).absolutePath();
    for (const QString& folder : folders) {
        const QString canonical = LocalPath::Canonical(folder);
        if (!canonical.isEmpty() && places.contains(canonical)) return true;
    }
    return false;
}

// Anything at all under that name, a dangling link included; a name that cannot be looked up
// counts as taken.
bool NameTaken(const QString& path) {
    return OwnPlace::At(path) != OwnPlace::Holds::Nothing;
}

// Deletes the file `path` (by its own bytes); empty, or the system's words for why not.
QString Remove(const QString& path) {
    if (::unlink(LocalPath::Encode(path).constData()) == 0 || errno == ENOENT) return {};
    return OutsideFile::SystemError(errno);
}

struct DroppedSheet {
    QByteArray Bytes;
    QString Error; // empty when the bytes are a usable card sheet
};

// The dropped file read once, as the game reads its card sheets (a regular file of bounded
// size): what is checked is what is copied.
DroppedSheet ReadSheet(const QString& path) {
    DroppedSheet sheet;
    const QImage picture = PictureClip::ReadSheet(path, &sheet.Error, &sheet.Bytes);
    PictureClip clip;
    if (!picture.isNull() && !clip.SetPicture(picture)) sheet.Error = clip.ErrorString();
    return sheet;
}

// Everything that can be checked without writing; `sheet` receives the file read.
QString Problem(const Request& request, DroppedSheet& sheet) {
    const QFileInfo source(request.Source);
    const QString name = FileNameOf(request.Source);
    const QString shown = Shown(name);
    if (request.Source.isEmpty() || !source.isAbsolute())
        return Tr("Only a file on this computer can be installed as a skin.");
    if (OutsideFile::IsFolder(request.Source))
        return Tr("%1 is a folder; drop a card-sheet picture file instead.").arg(shown);
    if (LiesIn(request.Source, request.SkinFolders))
        return Tr("%1 already lies in a skins folder, so it is not moved: %2")
            .arg(shown, Shown(source.absolutePath()));
    if (name.startsWith(QLatin1Char('.')))
        return Tr("%1 is a hidden file, and a hidden file is never listed as a skin; rename it "
                  "without the leading dot first.")
            .arg(shown);
    if (request.OtherSkins.contains(name) ||
        (name != request.Replaced && NameTaken(request.Folder + name)))
        return Tr("A skin file named %1 is already there; it is not overwritten. Rename the new "
                  "file first, or drop it on that skin to replace it.")
            .arg(shown);
    sheet = ReadSheet(request.Source);
    if (!sheet.Error.isEmpty())
        return Tr("%1 is not a card sheet the game can use: %2").arg(shown, sheet.Error);
    // A link in the skin's place, and what it leads to, belong to whoever made the link.
    if (const QString notOurs = request.Replaced.isEmpty()
                                    ? QString()
                                    : OwnPlace::WhyNotOurs(request.Folder + request.Replaced);
        !notOurs.isEmpty())
        return Tr("The skin %1 is not replaced, as its file %2 is left as it is: %3. Drop the "
                  "file on an empty thumbnail to add it as a new skin instead.")
            .arg(Shown(request.Replaced), Shown(request.Folder + request.Replaced), notOurs);
    if (!request.Replaced.isEmpty() && !QFileInfo(request.Folder).isWritable())
        return Tr("The skin %1 cannot be replaced: its folder %2 cannot be changed. Drop the "
                  "file on an empty thumbnail to add it as a new skin instead.")
            .arg(Shown(request.Replaced), Shown(request.Folder));
    return {};
}

// Renames without ever replacing a file that is there: the name may have been taken since the
// check.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to, int& error) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error = errno;
        return false;
    }
    // A file system without that flag: a hard link, too, refuses a name that is taken.
    if (::link(from.constData(), to.constData()) != 0) {
        error = errno;
        return false;
    }
    ::unlink(from.constData());
    return true;
}

// Makes the rename last through a power cut.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process's umask, which can be read only by setting it anew unless the kernel shows it.
mode_t CurrentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            bool ok = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok) return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The mode a copy of the dropped file gets, as cp gives one: the file's own permission bits
// within the umask. Its owner can always read it, or the game could not load the skin.
mode_t CopyMode(const QString& source) {
    struct stat status {};
    const mode_t bits =
        ::stat(LocalPath::Encode(source).constData(), &status) == 0 ? status.st_mode & 0777 : 0644;
    return (bits & ~CurrentUmask()) | S_IRUSR;
}

// Writes `bytes` whole to a new hidden file in `folder`, with `mode`; false with `error` set.
// The hidden name keeps a copy cut short by a crash out of the skin listing.
bool WriteTemporary(QTemporaryFile& file, const QByteArray& bytes, mode_t mode, QString& error) {
    if (!file.open()) {
        error = file.errorString();
        return false;
    }
    ::fchmod(file.handle(), mode);
    // A full disk can show at the write, the flush or the sync; each is checked.
    const bool written = file.write(bytes) == bytes.size() && file.flush() &&
                         ::fsync(file.handle()) == 0 && file.error() == QFileDevice::NoError;
    if (!written)
        error = file.error() != QFileDevice::NoError ? file.errorString()
                                                     : OutsideFile::SystemError(errno);
    file.close();
    return written;
}

} // namespace

QString FileNameOf(const QString& source) {
    return QFileInfo(source).fileName();
}

QString Check(const Request& request) {
    DroppedSheet sheet;
    const QString problem = Problem(request, sheet);
    return problem.isEmpty() ? QString() : NothingChanged(problem);
}

Outcome Install(const Request& request, const std::function<void()>& beforePlacing) {
    Outcome outcome;
    DroppedSheet sheet;
    if (const QString problem = Problem(request, sheet); !problem.isEmpty()) {
        outcome.Message = NothingChanged(problem);
        return outcome;
    }
    const QString name = FileNameOf(request.Source);
    const QString dest = request.Folder + name;
    const auto failed = [&](const QString& reason) {
        outcome.Message = NothingChanged(Tr("%1 could not be copied into the skins folder %2: %3")
                                             .arg(Shown(name), Shown(request.Folder), reason));
        return outcome;
    };

    if (!QDir().mkpath(request.Folder)) return failed(Tr("the folder cannot be made"));
    QTemporaryFile copy(request.Folder + QStringLiteral(".quatrelo-skin-XXXXXX"));
    QString error;
    if (!WriteTemporary(copy, sheet.Bytes, CopyMode(request.Source), error)) return failed(error);
    if (beforePlacing) beforePlacing();
    // A link or a folder put at the replaced skin's name since the check is left as it is.
    if (!request.Replaced.isEmpty()) {
        const QString old = request.Folder + request.Replaced;
        if (const QString notOurs = OwnPlace::WhyNotOurs(old); !notOurs.isEmpty()) {
            outcome.Message = NothingChanged(
                Tr("The skin %1 is not replaced, as its file %2 is left as it is: %3.")
                    .arg(Shown(request.Replaced), Shown(old), notOurs));
            return outcome;
        }
    }
    const QByteArray from = QFile::encodeName(copy.fileName());
    const QByteArray to = LocalPath::Encode(dest);
    int renameError = 0;
    // The skin replaced by a file of its own name is swapped in one step; any other name must
    // be free.
    const bool placed = name == request.Replaced ? ::rename(from.constData(), to.constData()) == 0
                                                 : RenameNoReplace(from, to, renameError);
    if (!placed) {
        if (name == request.Replaced) renameError = errno;
        return failed(renameError == EEXIST ? Tr("a file of that name is there now")
                                            : OutsideFile::SystemError(renameError));
    }
    copy.setAutoRemove(false);
    SyncFolder(request.Folder);
    outcome.Installed = true;
    outcome.FileName = name;

    QStringList undone;
    if (!request.Replaced.isEmpty() && request.Replaced != name) {
        const QString old = request.Folder + request.Replaced;
        if (const QString error = Remove(old); !error.isEmpty())
            undone << Tr("The replaced skin's file %1 could not be deleted: %2")
                          .arg(Shown(old), error);
    }
    if (const QString error = Remove(request.Source); !error.isEmpty())
        undone
            << Tr("The dropped file %1 could not be deleted: %2").arg(Shown(request.Source), error);
    if (!undone.isEmpty())
        outcome.Message = Tr("The skin %1 is installed.").arg(Shown(name)) + QLatin1Char('\n') +
                          undone.join(QLatin1Char('\n'));
    return outcome;
}

} // namespace SkinInstall
