#include "RegistryFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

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

bool Acquire(QLockFile& lock) {
    const QDeadlineTimer deadline(RegistryFile::LockWaitMs);
    for (;;) {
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
    const QFileInfo info(path_);
    if (!info.exists()) return result;
    if (info.isDir()) {
        result.state = State::Unreadable;
        return result;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        result.state = State::Unreadable;
        return result;
    }
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.state = State::Unreadable;
        return result;
    }
    QJsonParseError error{};
    const QJsonDocument document =
        bytes.size() > MaxFileBytes ? QJsonDocument() : QJsonDocument::fromJson(bytes, &error);
    if (bytes.size() > MaxFileBytes || error.error != QJsonParseError::NoError ||
        !document.isObject() || !IsStoreLayout(document.object())) {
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

std::optional<QString> RegistryFile::ReadString(const QString& keyPath,
                                                const QString& valueName) const {
    const Loaded loaded = Load();
    if (loaded.state != State::Valid) return std::nullopt;
    const QJsonObject hive = loaded.top.value(HiveMember).toObject();
    const std::optional<QString> keyName = FindMember(hive, keyPath);
    if (!keyName) return std::nullopt;
    const QJsonObject key = hive.value(*keyName).toObject();
    const std::optional<QString> valueMember = FindMember(key, valueName);
    if (!valueMember) return std::nullopt;
    const QJsonValue value = key.value(*valueMember);
    if (!value.isString()) return std::nullopt;
    const QString data = value.toString();
    const qsizetype nul = data.indexOf(QChar(u'\0'));
    return nul < 0 ? data : data.left(nul);
}

bool RegistryFile::SetAsideDamaged() const {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path_ + QStringLiteral(".damaged-") + stamp;
    // Several damaged files within one second each keep a name of their own.
    for (int n = 1; n <= 100; ++n) {
        const QString aside = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(aside)) continue;
        return QFile::rename(path_, aside);
    }
    return false;
}

void RegistryFile::RemoveLeftovers() const {
    // A writer killed between naming its new file and renaming it over the store leaves that
    // file behind as "<name>.XXXXXX". Under the lock no other writer is at that point.
    const QFileInfo store(path_);
    const QRegularExpression leftover(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(store.fileName())));
    QDir folder = store.absoluteDir();
    const QStringList candidates = folder.entryList({store.fileName() + QStringLiteral(".??????")},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (leftover.match(name).hasMatch()) folder.remove(name);
    }
}

bool RegistryFile::WriteString(const QString& keyPath, const QString& valueName,
                               const QString& data) {
    if (path_.isEmpty() || !QDir().mkpath(QFileInfo(path_).absolutePath())) return false;

    // Two programs may write at once: the whole read-modify-write runs under the lock, and the
    // file is read again inside it so that nothing another writer stored meanwhile is lost.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    if (!Acquire(lock)) return false;
    RemoveLeftovers();

    Loaded current = Load();
    switch (current.state) {
    case State::Unreadable:
        // Replacing what cannot be read could destroy a good table.
        return false;
    case State::Damaged:
        // Whatever is left of it may still matter to the player: keep it for them.
        if (!SetAsideDamaged()) return false;
        current.top = QJsonObject();
        break;
    case State::Missing:
    case State::Valid:
        break;
    }

    QJsonObject hive = current.top.value(HiveMember).toObject();
    const QString keyName = FindMember(hive, keyPath).value_or(keyPath);
    QJsonObject key = hive.value(keyName).toObject();
    key.insert(FindMember(key, valueName).value_or(valueName), data);
    hive.insert(keyName, key);
    current.top.insert(HiveMember, hive);

    const QByteArray bytes = QJsonDocument(current.top).toJson(QJsonDocument::Indented);
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
