// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistryFile.h"

#include "OutsideFile.h"
#include "OwnPlace.h"
#include "ReplacementFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLockFile>

namespace {

const QString HiveMember = QStringLiteral("HKEY_CURRENT_USER");

// A store holds a dozen short values; anything far larger is not one of ours and is not worth
// reading into memory.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

// The member whose name equals `name` without regard to letter case, spelled as stored.
std::optional<QString> FindMember(const QJsonObject& object, const QString& name) {
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (QString::compare(it.key(), name, Qt::CaseInsensitive) == 0) return it.key();
    }
    return std::nullopt;
}

// A program killed after creating its lock file but before writing its name into it leaves a
// lock Qt cannot attribute, and Qt would wait the whole stale time. The advisory lock the owner
// took on the file died with it, though, and removeStaleLockFile() takes that advisory lock
// before it deletes anything, so it cannot remove the lock of a live owner. An unnamed lock is
// therefore removed as soon as it is older than a live owner would take to name itself.
constexpr int UnnamedLockGraceMs = 100;
constexpr int LockPollMs = 10;

// Waits at most LockWaitMs in all; gives up at once on a lock that can never be taken.
bool Acquire(QLockFile& lock) {
    const QDeadlineTimer deadline(RegistryFile::LockWaitMs);
    for (;;) {
        // A folder, a pipe, a device or a link there can never become our lock file, and Qt
        // would open a pipe there to read its owner and wait for a writer.
        if (!OwnPlace::IsOurs(lock.fileName())) return false;
        if (lock.tryLock(LockPollMs)) return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        qint64 pid = 0;
        QString host, application;
        if (!lock.getLockInfo(&pid, &host, &application)) {
            const QFileInfo lockFile(lock.fileName());
            if (lockFile.exists() && lockFile.lastModified().msecsTo(QDateTime::currentDateTime()) >
                                         UnnamedLockGraceMs) {
                lock.removeStaleLockFile();
            }
        }
    }
}

bool IsStoreLayout(const QJsonObject& top) {
    const QJsonValue hive = top.value(HiveMember);
    if (hive.isUndefined()) return true;
    if (!hive.isObject()) return false;
    const QJsonObject keys = hive.toObject();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        if (!it.value().isObject()) return false;
    }
    return true;
}

} // namespace

RegistryFile::RegistryFile(QString path) : path_(std::move(path)) {}

RegistryFile::Loaded RegistryFile::Load() const {
    Loaded result;
    switch (OwnPlace::At(path_)) {
    case OwnPlace::Holds::Nothing:
        return result;
    case OwnPlace::Holds::NotOurs:
        result.state = State::Unreadable;
        return result;
    case OwnPlace::Holds::RegularFile:
        break;
    }
    const OutsideFile::Contents file =
        OutsideFile::Read(path_, MaxFileBytes, OutsideFile::Longer::Nothing);
    if (!file.Read) {
        result.state = State::Unreadable;
        return result;
    }
    QJsonParseError error{};
    const QJsonDocument document =
        file.Complete() ? QJsonDocument::fromJson(file.Bytes, &error) : QJsonDocument();
    if (!file.Complete() || error.error != QJsonParseError::NoError || !document.isObject() ||
        !IsStoreLayout(document.object())) {
        result.state = State::Damaged;
        return result;
    }
    result.state = State::Valid;
    result.top = document.object();
    return result;
}

RegistryFile::State RegistryFile::Inspect() const {
    return Load().state;
}

RegistryValues RegistryFile::Read() const {
    Loaded loaded = Load();
    return RegistryValues(loaded.state == State::Valid ? std::move(loaded.top) : QJsonObject());
}

std::optional<QString> RegistryFile::ReadString(const QString& keyPath,
                                                const QString& valueName) const {
    return Read().ReadString(keyPath, valueName);
}

bool RegistryFile::SetAside() const {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path_ + QStringLiteral(".damaged-") + stamp;
    // Several damaged files within one second each keep a name of their own.
    for (int n = 1; n <= 100; ++n) {
        const QString aside = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (OwnPlace::At(aside) != OwnPlace::Holds::Nothing) continue;
        return OwnPlace::At(path_) == OwnPlace::Holds::RegularFile && QFile::rename(path_, aside);
    }
    return false;
}

bool RegistryFile::Update(const std::function<void(RegistryValues&)>& change) {
    if (path_.isEmpty() || !QDir().mkpath(QFileInfo(path_).absolutePath())) return false;

    // Two programs may change the store at once: the whole read-modify-write runs under the
    // lock, and the file is read again inside it so that nothing another writer stored
    // meanwhile is lost.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    if (!Acquire(lock)) return false;
    // Under the lock no other writer is between writing its new file and renaming it.
    ReplacementFile::RemoveLeftovers(path_);

    Loaded current = Load();
    // Replacing what cannot be read could destroy a good table.
    if (current.state == State::Unreadable) return false;
    const bool damaged = current.state == State::Damaged;
    RegistryValues values(damaged ? QJsonObject() : std::move(current.top));
    change(values);
    if (values.Writes().isEmpty()) return true;
    const bool setAside = damaged || (current.state == State::Valid && values.SetAsideAsked());

    const QByteArray bytes = QJsonDocument(values.Document()).toJson(QJsonDocument::Indented);
    // A link that took the file's place since it was read stops the change here, and so does
    // one that takes it while the new file is written: a rename over it would drop the link.
    if (!OwnPlace::IsOurs(path_)) return false;
    ReplacementFile out(path_);
    // Whatever is left of a damaged file may still matter to the player: keep it for them,
    // but only once the new file is whole and ready to take its place.
    if (!out.Write(bytes) || !OwnPlace::IsOurs(path_) || (setAside && !SetAside())) return false;
    return out.Commit();
}

bool RegistryFile::WriteString(const QString& keyPath, const QString& valueName,
                               const QString& data) {
    return Update([&](RegistryValues& values) { values.WriteString(keyPath, valueName, data); });
}

std::optional<QJsonValue> RegistryValues::ReadValue(const QString& keyPath,
                                                    const QString& valueName) const {
    const QJsonObject hive = top_.value(HiveMember).toObject();
    const std::optional<QString> keyName = FindMember(hive, keyPath);
    if (!keyName) return std::nullopt;
    const QJsonObject key = hive.value(*keyName).toObject();
    const std::optional<QString> valueMember = FindMember(key, valueName);
    if (!valueMember) return std::nullopt;
    return key.value(*valueMember);
}

std::optional<QString> RegistryValues::ReadString(const QString& keyPath,
                                                  const QString& valueName) const {
    const std::optional<QJsonValue> value = ReadValue(keyPath, valueName);
    if (!value || !value->isString()) return std::nullopt;
    const QString data = value->toString();
    const qsizetype nul = data.indexOf(QChar(u'\0'));
    return nul < 0 ? data : data.left(nul);
}

void RegistryValues::WriteString(const QString& keyPath, const QString& valueName,
                                 const QString& data) {
    QJsonObject hive = top_.value(HiveMember).toObject();
    const QString keyName = FindMember(hive, keyPath).value_or(keyPath);
    QJsonObject key = hive.value(keyName).toObject();
    key.insert(FindMember(key, valueName).value_or(valueName), data);
    hive.insert(keyName, key);
    top_.insert(HiveMember, hive);
    writes_.append({keyPath, valueName, data});
}
