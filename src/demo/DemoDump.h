// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dump of the move record: one line per entry, "ArrDemo(i) = v" for the moves and
// "ArrDemoCard(i) = v" for the first cards, appended to the text file "array.txt".

#include "DemoRecording.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace DemoDump {

inline constexpr char FileName[] = "array.txt";

// One dump of the record as it stands: plain ASCII, every line ending in CR LF.
QByteArray Text(const DemoRecording::Record& record);

// A file that did not take the dump, and why.
struct Refusal {
    QString file;
    QString reason;
};

struct Outcome {
    enum class Result {
        Written,         // `file` holds the dump at its end
        NothingRecorded, // no game has started yet: nothing was written anywhere
        Failed,          // no folder took it
    };
    Result result = Result::NothingRecorded;
    QString file;
    // The files tried before, in order.
    QList<Refusal> refused;
};

// The folders tried in turn: beside the program, then the player's own data folder (a program
// folder the player cannot write is normal once the game is installed).
QStringList Folders(const QString& programFolder);

// Appends one dump to "array.txt" in the first folder that takes the whole of it. A file that
// could not take it is left exactly as it was: a partly written dump is cut off again, and a
// file created for it is removed. A pipe, device or folder in the file's place is never
// written to.
Outcome cmdPrint_Click(const DemoRecording::Record& record, const QStringList& folders);

// One sentence for the player: where the dump went, or why it could not be written.
QString Describe(const Outcome& outcome);

} // namespace DemoDump
