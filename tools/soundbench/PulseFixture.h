// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PulseAudio server with one null sink, for checking what the program really plays:
// the server, a silent stream that keeps the sink running (an idle null sink renders in long
// blocks, which leaves gaps in a recording), and a recorder of the sink's monitor.
//
// Start() must run before anything in the process touches Qt Multimedia: it points this
// process's sound clients at the private server through the environment.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PulseFixture {
public:
    static constexpr int Rate = 44100; // of the sink and of the recording (mono)

    PulseFixture();
    ~PulseFixture();
    PulseFixture(const PulseFixture&) = delete;
    PulseFixture& operator=(const PulseFixture&) = delete;

    // Starts the server and the keep-alive stream, trying three times; false, with the reason
    // in `why`, when the server cannot start here.
    bool Start(QString* why);
    // The last Start() failed because a program it needs is not installed (rather than
    // installed and not starting, which a test must not take for a reason to skip).
    bool ToolMissing() const { return toolMissing_; }
    void Stop();
    // Ends the keep-alive stream: the sink then runs only while someone plays into it, as a
    // desktop's sink does (no recording is needed). While nothing plays, it renders ahead in
    // blocks of two seconds, which it finishes before a new stream is heard.
    void StopKeepAwake();
    bool StartKeepAwake(QString* why);

    // Records the sink's monitor from now on. `onChunk`, when given, is called on arrival of
    // each block of samples with the count recorded so far. A recording asks the sink for
    // `latencyMs`: a short one keeps it rendering in small steps, a long one lets it idle in
    // long blocks while nothing plays (the recording then arrives in such blocks).
    bool StartRecording(QString* why, std::function<void(size_t total)> onChunk = {},
                        int latencyMs = 2);
    // Lets events run until the recording flows (the sink may first finish a long idle
    // block); false when nothing arrives within `milliseconds`.
    bool WaitForRecording(int milliseconds = 10000);
    // Stops and returns everything recorded: 16-bit mono samples at Rate.
    std::vector<int16_t> StopRecording();
    const std::vector<int16_t>& Recorded() const { return samples_; }

    // What the process `pid` has open at the server: its connections (clients), and its
    // playback streams (sink inputs); -1 when the server does not answer.
    int ClientsOf(qint64 pid) const;
    int StreamsOf(qint64 pid) const;
    // Counts the playback streams opened at the server from now on, by anyone.
    bool StartCountingStreams(QString* why);
    // Those opened so far, once the server has told of them.
    int StreamsOpened();
    void StopCountingStreams();

    QString ServerAddress() const;
    // The server's process id, 0 when it does not run.
    qint64 ServerProcess() const;

private:
    bool StartOnce(QString* why);

    bool toolMissing_ = false;
    QProcessEnvironment Environment() const;
    bool RunClient(const QStringList& arguments, QString* output = nullptr) const;
    void Drain();
    // How many entries of `pactl list <what>` name `pid` as their process.
    int CountOf(const QString& what, qint64 pid) const;

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> keepAwake_;
    std::unique_ptr<QProcess> recorder_;
    std::unique_ptr<QProcess> watcher_; // the server's events
    int streamsOpened_ = 0;
    std::function<void(size_t)> onChunk_;
    QByteArray partial_;
    std::vector<int16_t> samples_;
};
