// SPDX-License-Identifier: GPL-3.0-or-later
// A sound server that takes the connection and never answers: the audio library then waits
// for it (up to its own 30 s), but only the player's own thread does. The game's thread goes
// on, the player gives up on the device after a while, it can be destroyed without waiting,
// and its thread ends by itself once the server goes away.

#include "WavePlayer.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Whether the player's thread exists, seen from the system's list of this process's threads.
bool SoundThreadRuns() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "quatrelo-sound")
            return true;
    }
    return false;
}

} // namespace

class SoundServerHang : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eventThreadGoesOnWhileTheServerSaysNothing();
    void cleanupTestCase();

private:
    QTemporaryDir dir_;
    // Takes connections and never reads from them.
    QLocalServer* server_ = nullptr;
};

void SoundServerHang::initTestCase() {
    QVERIFY(dir_.isValid());
    server_ = new QLocalServer;
    const QString socket = dir_.filePath(QStringLiteral("native"));
    QVERIFY(server_->listen(socket));
    connect(server_, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* connection = server_->nextPendingConnection())
            connection->setParent(server_);
    });
    // Before anything touches the audio library.
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket).toLocal8Bit());
}

void SoundServerHang::eventThreadGoesOnWhileTheServerSaysNothing() {
    auto* player = new WavePlayer;
    player->LoadSounds();
    QTRY_VERIFY(SoundThreadRuns());
    // Asked for while the voice is opening: taken, to play once it is open.
    QCOMPARE(player->DeviceState(), WavePlayer::Device::Opening);
    QVERIFY(player->PlayWave(104));
    QVERIFY(player->PlayFile(QString(), SoundFlags::FileName) == false);

    // The event loop keeps running: timers fire while the server keeps silent.
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        player->PlayWave(103);
    });
    tick.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 20, 5000);
    QVERIFY(server_->findChildren<QLocalSocket*>().size() >= 1);

    // The player gives the device up and refuses sounds from then on.
    QTRY_COMPARE_WITH_TIMEOUT(player->DeviceState(), WavePlayer::Device::Failed,
                              2 * WavePlayer::OpenTimeoutMs);
    QVERIFY(!player->PlayWave(104));
    tick.stop();

    // Destroying it does not wait for the stuck thread: a wait would last until the audio
    // library gives up, longer than this test may run.
    delete player;
    QVERIFY(SoundThreadRuns());

    // The server goes away; the orphaned thread fails to open, closes and ends.
    delete server_;
    server_ = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(!SoundThreadRuns(), 10000);
}

void SoundServerHang::cleanupTestCase() {
    // Lets a thread still waiting for the server go, whatever happened above.
    delete server_;
    server_ = nullptr;
}

QTEST_GUILESS_MAIN(SoundServerHang)
#include "tst_soundserverhang.moc"
