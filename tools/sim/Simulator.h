// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window with no display, no sound device and no waits, driven one script
// command at a time; after each command its state reads back as one line of JSON.

#include "RecordingEventWaiter.h"
#include "RecordingSleeper.h"
#include "RecordingSoundSink.h"
#include "ScriptedRandom.h"
#include "SimScript.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class frmGame;

// The scripted stream, remembering the first draw that failed: the menu handler catches
// failures and shows them, but for a script a failed draw always ends the run.
class SimRandom final : public RandomSource {
public:
    void Append(int value) { stream_.Append(value); }
    void Reseed() override { stream_.Reseed(); }
    int Draw(int bound) override;
    // The failure of a draw since the last call, or an empty string.
    QString TakeFailure();

private:
    ScriptedRandom stream_;
    QString failure_;
};

class Simulator {
public:
    // `programFolder` holds the Art/ folder with the card sheets.
    explicit Simulator(const QString& programFolder);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Runs one command as the window would receive it. A failed random draw, and any other
    // failure the handlers let through, throws std::runtime_error.
    void Run(const SimCommand& command);
    // The state after the last command, as one JSON object without a line break; the sounds
    // started since the previous call are taken.
    QByteArray StateLine(const QString& commandText);
    // The Esc key ended the program.
    bool Exited() const { return exited_; }
    // Failures the window showed to the player since the last call.
    QStringList TakeShownErrors();

private:
    // The high-score table as the "table" value: its stored rows as JSON arrays.
    QByteArray TableArray();

    QTemporaryDir store_; // a high-score table of this run's own
    QTemporaryDir dumps_; // where "print" writes the move dump
    SimRandom random_;
    RecordingSoundSink sounds_;
    NoSleeper noWaits_;
    ImmediateEventWaiter events_;
    bool printed_ = false; // the last command was "print"
    QStringList shownErrors_;
    bool exited_ = false;
    QByteArray table_;
    bool tableStale_ = true; // the store was written since table_ was read
    std::unique_ptr<frmGame> game_;
};
