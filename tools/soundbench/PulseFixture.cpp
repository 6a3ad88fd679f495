// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

// Asks the process to end, waits up to 3 s, then kills it and waits up to 3 s more. The pointer is
// null afterwards, and a null one is left alone, so this can be called for a process that was
// never started or is already finished.
void Finish(std::unique_ptr<QProcess>& process) {
    if (!process) return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    process.reset();
}

} // namespace

PulseFixture::PulseFixture() = default;

PulseFixture::~PulseFixture() {
    Stop();
}

// The server is not told this path. It derives its socket from the XDG_RUNTIME_DIR that
// Environment() sets, so the two must name the same runtime folder.
QString PulseFixture::ServerAddress() const {
    return QStringLiteral("unix:") + dir_.path() + QStringLiteral("/runtime/pulse/native");
}

qint64 PulseFixture::ServerProcess() const {
    return server_ ? server_->processId() : 0;
}

QProcessEnvironment PulseFixture::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The server and its clients keep their runtime files, cookie and state here, never in the
    // real user's folders.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path() + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("HOME"), dir_.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path() + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("PULSE_SERVER"), ServerAddress());
    // Either variable, inherited from the user's session, would take precedence over the default
    // sink or source that the fixture's server offers.
    env.remove(QStringLiteral("PULSE_SINK"));
    env.remove(QStringLiteral("PULSE_SOURCE"));
    return env;
}

// False covers a pactl that cannot start, hangs past 3 s, crashes or exits with an error. The
// output is filled in even when the exit code is not 0, but stays untouched after a hang.
bool PulseFixture::RunClient(const QStringList& arguments, QString* output) const {
    QProcess client;
    client.setProcessEnvironment(Environment());
    client.start(QStringLiteral("pactl"), arguments);
    if (!client.waitForFinished(3000)) {
        client.kill();
        client.waitForFinished(1000);
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(client.readAllStandardOutput());
    return client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
}

// Gives -1 when pactl fails, so a caller can tell that from a process that has none. The closing
// quote in the mark keeps pid 12 from matching 123.
int PulseFixture::CountOf(const QString& what, qint64 pid) const {
    QString listing;
    if (!RunClient({QStringLiteral("list"), what}, &listing)) return -1;
    const QString mark = QStringLiteral("application.process.id = \"%1\"").arg(pid);
    return int(listing.count(mark));
}

int PulseFixture::ClientsOf(qint64 pid) const {
    return CountOf(QStringLiteral("clients"), pid);
}

// Sink inputs are playback streams. A process can be connected as a client and still have none.
int PulseFixture::StreamsOf(qint64 pid) const {
    return CountOf(QStringLiteral("sink-inputs"), pid);
}

// On failure `why` is written without a null check, so it must point to a string. A missing
// program sets toolMissing_ and returns before any attempt, since trying again would not help.
bool PulseFixture::Start(QString* why) {
    toolMissing_ = false;
    if (!dir_.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    for (const char* tool : {"pulseaudio", "pactl", "pacat", "parec"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            *why = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
            toolMissing_ = true;
            return false;
        }
    }
    // A loaded machine can keep a server from coming up in time once.
    constexpr int Attempts = 3;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        if (StartOnce(why)) return true;
        // Only failures that are followed by another attempt are printed; the last one reaches the
        // caller through `why`.
        if (attempt < Attempts)
            std::fprintf(stderr, "pulseaudio, attempt %d: %s\n", attempt, qPrintable(*why));
    }
    return false;
}

bool PulseFixture::StartOnce(QString* why) {
    const QString runtime = dir_.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QDir().mkpath(dir_.path() + QStringLiteral("/home/.config"));
    // Only the owner may enter the runtime folder; PulseAudio insists on a private one.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    server_ = std::make_unique<QProcess>();
    server_->setProcessEnvironment(Environment());
    server_->setProcessChannelMode(QProcess::MergedChannels);
    server_->start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("-n"),
                    QStringLiteral("--load=module-null-sink sink_name=null rate=44100 "
                                   "channels=2"),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1"),
                    QStringLiteral("--log-target=file:") + runtime + QStringLiteral("/pulse.log")});
    if (!server_->waitForStarted(3000)) {
        *why = QStringLiteral("pulseaudio does not start: ") + server_->errorString();
        server_.reset();
        return false;
    }
    QDeadlineTimer ready(10000);
    // A started process does not yet accept clients, so pactl is asked until it gets an answer.
    // The 10 s are checked between calls, and one slow call can overrun them by a few seconds.
    while (!RunClient({QStringLiteral("info")})) {
        // Waiting a little for the server to end both paces the polling and notices at once
        // when it gave up.
        if (server_->waitForFinished(50) || ready.hasExpired()) {
            *why = QStringLiteral("pulseaudio gave no server: ") +
                   QString::fromLocal8Bit(server_->readAll()).trimmed();
            // The server logs to this file rather than to its output, so the reason for a failure
            // is mostly here. The text is gathered before Stop(), which destroys server_.
            QFile log(runtime + QStringLiteral("/pulse.log"));
            if (log.open(QIODevice::ReadOnly))
                *why += QLatin1Char(' ') + QString::fromLocal8Bit(log.readAll().right(400));
            Stop();
            return false;
        }
    }
    // Clients that name no sink of their own now play into the null sink, whose monitor
    // StartRecording() records.
    RunClient({QStringLiteral("set-default-sink"), QStringLiteral("null")});

    if (!StartKeepAwake(why)) {
        Stop();
        return false;
    }
    // This process's own sound clients (Qt Multimedia) find the server the same way.
    const QProcessEnvironment env = Environment();
    // Done last, so a failed start leaves this process's environment as it was. Connections opened
    // before this point are not redirected.
    for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_SERVER"})
        qputenv(name, env.value(QString::fromLatin1(name)).toLocal8Bit());
    return true;
}

bool PulseFixture::StartKeepAwake(QString* why) {
    keepAwake_ = std::make_unique<QProcess>();
    keepAwake_->setProcessEnvironment(Environment());
    // Endless zero bytes are silence that never runs out, so this stream plays on the null sink
    // until StopKeepAwake() or Stop() ends it.
    keepAwake_->setStandardInputFile(QStringLiteral("/dev/zero"));
    keepAwake_->start(QStringLiteral("pacat"),
                      {QStringLiteral("--playback"), QStringLiteral("-d"), QStringLiteral("null"),
                       QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--channels=2"), QStringLiteral("--rate=44100"),
                       QStringLiteral("--latency-msec=10")});
    if (!keepAwake_->waitForStarted(3000)) {
        *why = QStringLiteral("pacat does not start");
        keepAwake_.reset();
        return false;
    }
    return true;
}

bool PulseFixture::StartCountingStreams(QString* why) {
    streamsOpened_ = 0;
    watcher_ = std::make_unique<QProcess>();
    watcher_->setProcessEnvironment(Environment());
    watcher_->start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
    if (!watcher_->waitForStarted(3000)) {
        *why = QStringLiteral("pactl subscribe does not start");
        watcher_.reset();
        return false;
    }
    // It tells nothing once it listens: a stream of its own, opened and closed, is the sign.
    QProcess probe;
    probe.setProcessEnvironment(Environment());
    // With empty input pacat reaches the end at once and closes its stream without being told to.
    probe.setStandardInputFile(QProcess::nullDevice());
    QDeadlineTimer until(5000);
    // Events from before the subscription are lost, so the probe is repeated until a line arrives
    // or 5 s are over.
    while (!watcher_->canReadLine()) {
        if (until.hasExpired() || watcher_->state() == QProcess::NotRunning) {
            *why = QStringLiteral("pactl subscribe tells nothing");
            StopCountingStreams();
            return false;
        }
        probe.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("-d"),
                                              QStringLiteral("null"), QStringLiteral("--raw")});
        probe.waitForFinished(3000);
        watcher_->waitForReadyRead(200);
    }
    // What the probe caused is not counted; it may still be arriving.
    while (watcher_->waitForReadyRead(300)) {
    }
    watcher_->readAll();
    return true;
}

// The count runs on from StartCountingStreams() and covers streams of every process on this
// server. Events not yet read are lost when the watcher stops, so ask before
// StopCountingStreams(); afterwards the last count is returned.
int PulseFixture::StreamsOpened() {
    if (!watcher_) return streamsOpened_;
    // The server tells of a stream within moments of its opening.
    while (watcher_->waitForReadyRead(300)) {
    }
    // A line that has only half arrived stays in the buffer for the next call. 'change' and
    // 'remove' events are read and passed over.
    while (watcher_->canReadLine()) {
        if (watcher_->readLine().contains("'new' on sink-input")) ++streamsOpened_;
    }
    return streamsOpened_;
}

void PulseFixture::StopCountingStreams() {
    Finish(watcher_);
}

bool PulseFixture::StartRecording(QString* why, std::function<void(size_t)> onChunk,
                                  int latencyMs) {
    samples_.clear();
    partial_.clear();
    onChunk_ = std::move(onChunk);
    recorder_ = std::make_unique<QProcess>();
    recorder_->setProcessEnvironment(Environment());
    // Connected before the start so that no chunk goes unnoticed. Drain() then runs from this
    // thread's event loop, and so does onChunk, which receives the total number of samples so far.
    QObject::connect(recorder_.get(), &QProcess::readyReadStandardOutput, [this] { Drain(); });
    recorder_->start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), QStringLiteral("null.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                      QStringLiteral("--rate=44100"),
                      QStringLiteral("--latency-msec=%1").arg(latencyMs)});
    if (!recorder_->waitForStarted(3000)) {
        *why = QStringLiteral("parec does not start");
        recorder_.reset();
        return false;
    }
    return true;
}

bool PulseFixture::WaitForRecording(int milliseconds) {
    // Counted from what is already there, so this waits for new sound even in the middle of a
    // recording.
    const size_t flowing = samples_.size() + Rate / 5;
    QDeadlineTimer until(milliseconds);
    while (samples_.size() < flowing) {
        if (until.hasExpired() || !recorder_ || recorder_->state() == QProcess::NotRunning)
            return false;
        // Samples arrive only through Drain(), which needs a running event loop; a plain sleep
        // would never see them grow.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void PulseFixture::Drain() {
    partial_ += recorder_->readAllStandardOutput();
    // A read may end in the middle of a 2-byte sample. Of 5 bytes, 4 become two samples and the
    // fifth waits in partial_ for the next chunk.
    const qsizetype whole = partial_.size() / 2;
    if (whole == 0) return;
    const size_t old = samples_.size();
    samples_.resize(old + static_cast<size_t>(whole));
    std::memcpy(samples_.data() + old, partial_.constData(), static_cast<size_t>(whole) * 2);
    partial_.remove(0, whole * 2);
    // Called last, when samples_ and partial_ already agree with each other.
    if (onChunk_) onChunk_(samples_.size());
}

std::vector<int16_t> PulseFixture::StopRecording() {
    if (recorder_) {
        // Without the signal, Drain() does not run during the wait; the single call below collects
        // the rest. That is also why Finish() is not used here: it would destroy the recorder with
        // its unread output.
        recorder_->disconnect();
        recorder_->terminate();
        if (!recorder_->waitForFinished(3000)) {
            recorder_->kill();
            recorder_->waitForFinished(3000);
        }
        // What the pipe still holds arrived before the end.
        Drain();
        recorder_.reset();
    }
    // The samples are kept until the next StartRecording(), so a second call returns the same
    // recording.
    return samples_;
}

void PulseFixture::StopKeepAwake() {
    Finish(keepAwake_);
}

// The clients end before the server they are connected to. Parts that were never started are
// skipped, so this also clears up after a start that failed halfway, and calling it twice does no
// harm.
void PulseFixture::Stop() {
    if (recorder_) StopRecording();
    Finish(watcher_);
    Finish(keepAwake_);
    Finish(server_);
}
