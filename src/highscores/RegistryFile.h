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
// Every write re-reads the file and replaces it atomically (a new file renamed over the old
// one) while holding a lock file beside it, so a write killed half-way leaves the previous
// file, and two programs writing at once lose only what the later writer of a value replaced.
// Reading needs no lock: a reader always finds a whole file.

#include <QJsonObject>
#include <QString>
#include <optional>

class RegistryFile {
public:
    enum class State {
        Missing,    // no file yet: an empty store
        Valid,      // read and understood
        Damaged,    // present but not a store (truncated, garbage, wrong layout): reads as empty
        Unreadable, // present but cannot be read: reads as empty and is never overwritten
    };

    explicit RegistryFile(QString path);

    const QString& Path() const { return path_; }
    State Inspect() const;

    // The text of a plain-string value up to its first NUL character; nothing when the file,
    // the key or the value is missing or the value has another type.
    std::optional<QString> ReadString(const QString& keyPath, const QString& valueName) const;

    // Sets a plain-string value (data stored whole, NULs included), creating the folder, the
    // file and the key as needed. A damaged file is first renamed aside to
    // "<name>.damaged-<time>"; it is never overwritten. Returns whether the value was stored.
    bool WriteString(const QString& keyPath, const QString& valueName, const QString& data);

    // How long a write waits for another writer before it gives up; long enough to outlast
    // one abandoned lock.
    static constexpr int LockWaitMs = 4000;
    // A lock whose owner has died is broken at once when the lock file names the owner, or
    // when it names nobody (the owner died while creating it) and no live process holds it.
    // Any other lock counts as abandoned after this long; a write holds it for milliseconds.
    static constexpr int StaleLockMs = 3000;

private:
    struct Loaded {
        State state = State::Missing;
        QJsonObject top;
    };
    Loaded Load() const;
    bool SetAsideDamaged() const;
    void RemoveLeftovers() const;

    QString path_;
};
