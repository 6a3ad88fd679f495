// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The next version of one of the store's files, written whole beside it and renamed over it.
//
// The new file is named "<name>.quatrelo-new-XXXXXX" (six letters or digits), a name that is
// the store's own: a player's copy of the file ("registry.json.backup") never looks like one.
// QSaveFile cannot serve here: its temporary file, when the kernel cannot keep it nameless or
// for the moment before its rename, is "<name>.XXXXXX", which a player's copy may well be
// called, so what a killed writer left could not be told from the player's files.

#include <QByteArray>
#include <QString>

class ReplacementFile {
public:
    // The next version of `target`; nothing is created before Write().
    explicit ReplacementFile(QString target);
    // A new file that was not renamed over the target goes.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file under a name nothing holds yet and puts all of `bytes` on the disk:
    // false, with the new file gone, unless every write and the sync succeeded. A new file gets
    // read and write for all within the umask; one that replaces a regular file gets that file's
    // permission bits.
    bool Write(const QByteArray& bytes);
    // Renames the written file over the target; false, with the new file gone, when that fails.
    bool Commit();
    // Removes the written file; the target stays as it is.
    void Discard();

    // Removes what a writer killed between Write() and Commit() left beside `target`: regular
    // files of this user under a name Write() gives. Only one who holds the target's lock may
    // call it, or it could take another writer's file from under it.
    static void RemoveLeftovers(const QString& target);

private:
    QString target_;
    QString written_; // the new file, while it exists
};
