// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoDump.h"

#include "DemoRecording.h"
#include "OutsideFile.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace DemoDump {

namespace {

// Writes a record's two arrays as text and appends it to the first folder that accepts it. Folders
// gives the candidates in order of preference, cmdPrint_Click tries them until one append succeeds
// and notes each refusal with its reason, and Describe turns that outcome into a sentence to show.
void AppendLines(QByteArray& out, const char* name, const QByteArray& entries, int16_t count) {
    for (int i = 0; i < count && i < entries.size(); ++i) {
        out += name;
        out += '(';
        out += QByteArray::number(i);
        out += ") = ";
        // Through uint8_t, as char may be signed: byte 0xC8 comes out as 200, not -56.
        out += QByteArray::number(uint8_t(entries[i]));
        out += "\r\n";
    }
}

} // namespace

QByteArray Text(const DemoRecording::Record& record) {
    QByteArray out;
    AppendLines(out, "ArrDemo", record.ArrDemo, record.ArrDemoCount);
    AppendLines(out, "ArrDemoCard", record.ArrDemoCard, record.ArrDemoCardCount);
    return out;
}

QStringList Folders(const QString& programFolder) {
    QStringList folders{programFolder};
    const QString data = UserFolders::Data();
    // Without this test an empty data path would give /Quatrelo at the file system's root.
    if (!data.isEmpty()) folders << data + QStringLiteral("/Quatrelo");
    return folders;
}

Outcome cmdPrint_Click(const DemoRecording::Record& record, const QStringList& folders) {
    Outcome outcome;
    // Before the first game there is no record to write.
    if (record.ArrDemoCount == 0 && record.ArrDemoCardCount == 0) return outcome;
    const QByteArray text = Text(record);
    // Stands unless a folder takes the text; with an empty list, or only empty names, Describe
    // then finds no refusals and says there was no folder to write to.
    outcome.result = Outcome::Result::Failed;
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QString file = QDir(folder).filePath(QLatin1String(FileName));
        if (!QDir().mkpath(folder)) {
            outcome.refused.append({file, QStringLiteral("its folder cannot be created")});
            continue;
        }
        if (const std::optional<QString> failure = OutsideFile::Append(file, text)) {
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
        // Both values go in with one arg call, so a %2 within a file name is not taken for a
        // placeholder.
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
