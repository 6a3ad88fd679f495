// SPDX-License-Identifier: GPL-3.0-or-later
// Sound off, at a private PulseAudio server: a player whose sound is off from the start never
// connects to the server, so no device is looked for and no stream opened, whatever it is asked
// to play; turned on, its next sound opens a stream, and turned off again, the stream closes
// after the sound playing and no later sound opens one. Skipped, saying why, where no server can
// start.

#include "PulseFixture.h"
#include "WavePlayer.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

constexpr uint32_t LockFlags =
    SoundFlags::Async | SoundFlags::NoDefault | SoundFlags::FileName | SoundFlags::NoWait;

} // namespace

class SoundMuted : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void offFromTheStartOpensNothing();
    void onAgainPlaysAndOffAgainClosesTheStream();

private:
    // Polls the server for `ms`: the most streams this process had open meanwhile.
    int MostStreamsWithin(int ms) const;

    PulseFixture pulse_;
    qint64 self_ = QCoreApplication::applicationPid();
    WavePlayer player_;
};

void SoundMuted::initTestCase() {
    QString why;
    if (!pulse_.Start(&why)) {
        // Only a missing program skips: a server that is installed and does not start fails.
        const QString told = QStringLiteral("no PulseAudio server could start here: ") + why;
        if (pulse_.ToolMissing()) QSKIP(qPrintable(told));
        QFAIL(qPrintable(told));
    }
    pulse_.StopKeepAwake();
    QCOMPARE(pulse_.ClientsOf(self_), 0);
}

int SoundMuted::MostStreamsWithin(int ms) const {
    int most = 0;
    QElapsedTimer clock;
    clock.start();
    do {
        most = std::max(most, pulse_.StreamsOf(self_));
        QTest::qWait(20);
    } while (clock.elapsed() < ms);
    return most;
}

void SoundMuted::offFromTheStartOpensNothing() {
    player_.SetMuted(true);
    player_.LoadSounds({QStringLiteral(SOUND_DIR "/space.wav")});
    QVERIFY(player_.Muted());
    for (int sound = WavePlayer::FirstSound; sound <= WavePlayer::LastSound; ++sound)
        QVERIFY(!player_.PlayWave(sound));
    QVERIFY(!player_.PlayFile(QStringLiteral(SOUND_DIR "/space.wav"), LockFlags));
    QCOMPARE(MostStreamsWithin(500), 0);
    QCOMPARE(pulse_.ClientsOf(self_), 0);
    QCOMPARE(player_.DeviceState(), WavePlayer::Device::Closed);
}

void SoundMuted::onAgainPlaysAndOffAgainClosesTheStream() {
    player_.SetMuted(false);
    QTRY_COMPARE_WITH_TIMEOUT(player_.DeviceState(), WavePlayer::Device::Ready, 5000);
    // The long scoring sound: its stream is open for well over a second.
    QVERIFY(player_.PlayWave(108));
    QTRY_COMPARE_WITH_TIMEOUT(pulse_.StreamsOf(self_), 1, 2000);

    player_.SetMuted(true);
    QVERIFY(!player_.PlayWave(104));
    QVERIFY(!player_.PlayFile(QStringLiteral(SOUND_DIR "/space.wav"), LockFlags));
    // The sound playing ends, and its stream with it; on a loaded machine the server may take
    // several seconds to report the closed stream (9.5 s was seen while other suites ran).
    QTRY_COMPARE_WITH_TIMEOUT(pulse_.StreamsOf(self_), 0, 20000);
    for (int sound : {104, 106, 110}) QVERIFY(!player_.PlayWave(sound));
    QCOMPARE(MostStreamsWithin(500), 0);
}

QTEST_GUILESS_MAIN(SoundMuted)
#include "tst_soundmuted.moc"
