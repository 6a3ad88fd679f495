// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a folder holds, folders this test process cannot write, and disks it can fill: its own
// file-size limit, or a small disk. An
// ordinary user is stopped by a folder's mode; root is not, so for root a folder is made read-only
// by a bind mount, and the small disk is a tmpfs, both in a mount namespace of this process alone,
// which EnterPrivateMounts() makes (call it first thing in main(), before any thread starts).

#include "LocalPath.h"
#include "OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestFolders {

namespace Detail {

inline void AddTree(QMap<QString, QByteArray>& tree, const QString& root, const QString& under) {
    for (const QString& name : LocalPath::List(under.isEmpty() ? root : root + '/' + under)) {
        const QString key = under.isEmpty() ? name : under + '/' + name;
        const QString path = root + '/' + key;
        struct stat info {};
        if (::lstat(LocalPath::Encode(path).constData(), &info) != 0) {
            tree.insert(key, "<gone>");
        } else if (S_ISLNK(info.st_mode)) {
            QByteArray target(4096, '\0');
            const ssize_t length =
                ::readlink(LocalPath::Encode(path).constData(), target.data(), target.size());
            tree.insert(key, "-> " + target.left(length < 0 ? 0 : length));
        } else if (S_ISDIR(info.st_mode)) {
            tree.insert(key, "<folder>");
            AddTree(tree, root, key);
        } else if (!S_ISREG(info.st_mode)) {
            tree.insert(key, "<special>"); // a pipe: opening it would wait for a writer
        } else {
            const OutsideFile::Contents file = OutsideFile::Read(path, qint64(1) << 30);
            tree.insert(key, file.Read ? file.Bytes : "<unreadable>");
        }
    }
}

} // namespace Detail

// Every entry under `root`, hidden ones included and names that are not UTF-8 too (by their
// bytes, see LocalPath), with its contents, "<folder>", "<special>", or where its link leads.
inline QMap<QString, QByteArray> Tree(const QString& root) {
    QMap<QString, QByteArray> tree;
    Detail::AddTree(tree, root, QString());
    return tree;
}

inline bool& Private() {
    static bool entered = false;
    return entered;
}

inline QString& Failure() {
    static QString why;
    return why;
}

inline void EnterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0)
        Failure() = QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
    else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        Failure() =
            QStringLiteral("private mounts: ") + QString::fromLocal8Bit(std::strerror(errno));
    else
        Private() = true;
}

// Whether a new file can be made in `folder` (the probe is removed again).
inline bool Writable(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral("probe-of-the-test")));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    probe.remove();
    return true;
}

// Makes `folder` read-only until Restore(); false (with `why`) when this process cannot.
inline bool MakeReadOnly(const QString& folder, QString& why) {
    const QByteArray path = QFile::encodeName(folder);
    ::chmod(path.constData(), 0555);
    if (!Writable(folder)) return true;
    ::chmod(path.constData(), 0755);
    if (!Private()) {
        why = QStringLiteral("modes do not stop root and no mount namespace: ") + Failure();
        return false;
    }
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
            0) {
        why =
            QStringLiteral("read-only bind mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        ::umount2(path.constData(), MNT_DETACH);
        return false;
    }
    return !Writable(folder);
}

inline void Restore(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    ::chmod(path.constData(), 0755);
    ::umount2(path.constData(), MNT_DETACH);
}

// Makes `folder` unreadable while it lives: mode 0, and, since root reads any folder whatever
// its mode, this thread gives up root's power to pass over modes meanwhile.
class Unreadable {
public:
    explicit Unreadable(const QString& folder) : path_(LocalPath::Encode(folder)) {
        ::chmod(path_.constData(), 0);
        if (::syscall(SYS_capget, &header_, saved_) == 0) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            lowered[0].effective &=
                ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
            lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        }
        DIR* dir = ::opendir(path_.constData());
        ok_ = dir == nullptr && errno == EACCES;
        if (dir) ::closedir(dir);
    }
    ~Unreadable() {
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
        ::chmod(path_.constData(), 0755);
    }
    Unreadable(const Unreadable&) = delete;
    Unreadable& operator=(const Unreadable&) = delete;
    // Whether the folder now refuses to be listed.
    bool Ok() const { return ok_; }

private:
    QByteArray path_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
    bool ok_ = false;
};

// A tmpfs of `kilobytes` on the empty folder `folder`; false (with `why`) when it cannot mount.
inline bool MountSmallDisk(const QString& folder, int kilobytes, QString& why) {
    if (!Private()) {
        why = QStringLiteral("no mount namespace: ") + Failure();
        return false;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("quatrelo-test", QFile::encodeName(folder).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        why = QStringLiteral("mount tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// Lowers this process's file-size limit while it lives: a write beyond it fails as on a full
// disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) return; // nothing to put back
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        if (ok_) ::setrlimit(RLIMIT_FSIZE, &saved_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};

constexpr qint64 Page = 4096;

// Fills the file system of `filler` to its last byte, then gives `pagesFree` whole pages back:
// room for a small file (a lock, say) but not for a larger one.
inline bool FillUp(const QString& filler, int pagesFree = 0) {
    QFile file(filler);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray chunk(Page, 'x');
    while (file.write(chunk) == chunk.size()) {
    }
    file.close();
    const qint64 size = QFileInfo(filler).size();
    if (size <= 0 || size < pagesFree * Page) return false;
    return pagesFree == 0 || QFile::resize(filler, (size / Page - pagesFree) * Page);
}

} // namespace TestFolders
