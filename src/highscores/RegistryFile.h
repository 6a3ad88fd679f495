// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A registry-like store of keys and named values kept in one JSON file.
//
// Layout of the file:
//   { "HKEY_CURRENT_USER": { "Software\\Qua\\Score": { "0": "12,345", ... }, ... } }
// A JSON string is a plain string value; any other JSON type is a value of another type, which
// the string reader treats as missing and a rewrite of the file keeps as it is. Key paths and
// value names are matched without regard to letter case; a key keeps the spelling it was
// created with. Unknown top-level members are kept on rewrite.
//
// Every change re-reads the file and replaces it atomically (a new file renamed over the old
// one) while holding a lock file beside it, so a writer killed half-way leaves the previous
// file, and two programs changing it at once each see the other's whole change. Reading needs
// no lock: a reader always finds a whole file.
//
// The file, its lock and its temporary files are the store's own only as regular files it
// made: a symbolic link in any of these places (and whatever it leads to), a folder, a pipe or
// a device is never read, written, renamed or removed, and the store goes on without storing.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The values of a store as read at one moment, and the values a change sets on them.
class RegistryValues {
public:
    struct Write {
        QString KeyPath;
        QString ValueName;
        QString Data;
    };

    RegistryValues() = default;
    explicit RegistryValues(QJsonObject top) : top_(std::move(top)) {}

    // The text of a plain-string value up to its first NUL character; nothing when the key or
    // the value is missing or the value has another type.
    std::optional<QString> ReadString(const QString& keyPath, const QString& valueName) const;
    // The value as stored, of whatever type; nothing when the key or the value is missing.
    std::optional<QJsonValue> ReadValue(const QString& keyPath, const QString& valueName) const;
    // Sets a plain-string value (data kept whole, NULs included), creating the key as needed;
    // later reads of these values see it.
    void WriteString(const QString& keyPath, const QString& valueName, const QString& data);

    // Asks for the file as it was to be set aside, as a damaged one is, when this change
    // replaces it: for values the change overwrites that it could not read as they stand.
    void SetAsideOldFile() { setAside_ = true; }
    bool SetAsideAsked() const { return setAside_; }

    // Every value set, in order.
    const QList<Write>& Writes() const { return writes_; }
    const QJsonObject& Document() const { return top_; }

private:
    QJsonObject top_;
    QList<Write> writes_;
    bool setAside_ = false;
};

class RegistryFile {
public:
    enum class State {
        Missing,    // no file yet: an empty store
        Valid,      // read and understood
        Damaged,    // present but not a store (truncated, garbage, wrong layout): reads as empty
        Unreadable, // present but cannot be read, or not a regular file (a link, a folder, a
                    // pipe, a device): reads as empty and is never replaced; one that
                    // is not a regular file is never opened
    };

    explicit RegistryFile(QString path);

    const QString& Path() const { return path_; }
    State Inspect() const;

    // All values as they are now, read once: several reads from it agree with each other.
    RegistryValues Read() const;
    std::optional<QString> ReadString(const QString& keyPath, const QString& valueName) const;

    // Runs `change` on the values as they are under the lock and replaces the file once with
    // the result, creating the folder as needed. A damaged file (or one the change asked to set
    // aside) is renamed aside to "<name>.damaged-<time>" when the new one is ready; it is never
    // overwritten. Returns
    // whether the change was stored; a change that sets nothing stores nothing and succeeds.
    // On failure (lock not taken, file unreadable, any write short) the file is left exactly
    // as it was, and `change` may not have run.
    bool Update(const std::function<void(RegistryValues&)>& change);
    // Update with one value.
    bool WriteString(const QString& keyPath, const QString& valueName, const QString& data);

    // How long a change waits for another writer before it gives up without storing. A writer
    // holds the lock for milliseconds; a lock that is still held after this long belongs to a
    // copy that has stopped, and the program goes on without it.
    static constexpr int LockWaitMs = 2000;
    // A lock whose owner has died is broken at once when the lock file names the owner, or
    // when it names nobody (the owner died while creating it) and no live process holds it.
    // Any other lock counts as abandoned after this long.
    static constexpr int StaleLockMs = 3000;

private:
    struct Loaded {
        State state = State::Missing;
        QJsonObject top;
    };
    Loaded Load() const;
    bool SetAside() const;

    QString path_;
};
