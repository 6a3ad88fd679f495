// SPDX-License-Identifier: GPL-3.0-or-later
// The program's sound through its module: without a usable module (none, not a library, a
// library without the entry, a module of another build) nothing plays, nothing breaks, and
// loading is not tried again; the real module, loaded at a private PulseAudio server, is handed
// sound off before it loads (it connects to nothing), and turned on it opens the device and
// plays. Skipped, saying why, where no server can start.

#include "PulseFixture.h"
#include "SoundModule.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr uint32_t LockFlags =
    SoundFlags::Async | SoundFlags::NoDefault | SoundFlags::FileName | SoundFlags::NoWait;

} // namespace

class SoundModuleTest : public QObject {
    Q_OBJECT
private slots:
    void unusableModuleGivesNoSound_data();
    void unusableModuleGivesNoSound();
    void findsTheModuleBesideTheProgramOrInstalled();
    void realModuleTakesSoundOffAndPlays();
};

void SoundModuleTest::unusableModuleGivesNoSound_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("no file") << QStringLiteral("/nonexistent/quatrelo-sound.so")
                             << QStringLiteral("nonexistent");
    QTest::newRow("not a library")
        << QStringLiteral(SOUND_DIR "/space.wav") << QStringLiteral("space.wav");
    QTest::newRow("no entry") << QStringLiteral(NO_ENTRY_MODULE)
                              << QStringLiteral("quatrelo_sound_back_end");
    QTest::newRow("another build")
        << QStringLiteral(OTHER_BUILD_MODULE) << QStringLiteral("another build");
}

void SoundModuleTest::unusableModuleGivesNoSound() {
    QFETCH(QString, path);
    QFETCH(QString, error);
    SoundModule sound(path);
    sound.SetMuted(true);
    sound.SetMuted(false);
    QVERIFY(!sound.Load(QStringLiteral(STAGE_DIR)));
    QVERIFY(!sound.Loaded());
    QVERIFY2(sound.Error().contains(error), qPrintable(sound.Error()));
    QVERIFY(!sound.DeviceOpen());
    QVERIFY(!sound.PlayWave(111));
    QVERIFY(!sound.PlayFile(QStringLiteral(STAGE_DIR "/wav/space.wav"), LockFlags));
    // Tried once: a second load does not look again.
    QVERIFY(!sound.Load(QStringLiteral(STAGE_DIR)));
}

void SoundModuleTest::findsTheModuleBesideTheProgramOrInstalled() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString games = root.filePath(QStringLiteral("usr/games"));
    const QString installed =
        root.filePath(QStringLiteral("usr/lib/games/quatrelo/quatrelo-sound.so"));
    QVERIFY(QDir().mkpath(games));
    // Nothing beside the program: the installed place, whether or not it is there.
    QCOMPARE(SoundModule::PathFor(games), installed);
    // A folder of that name beside the program is not the module.
    QVERIFY(QDir().mkpath(games + QStringLiteral("/quatrelo-sound.so")));
    QCOMPARE(SoundModule::PathFor(games), installed);
    QVERIFY(QDir(games).rmdir(QStringLiteral("quatrelo-sound.so")));
    QFile beside(games + QStringLiteral("/quatrelo-sound.so"));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    QCOMPARE(SoundModule::PathFor(games), beside.fileName());
    // The build's own program finds the module of the build.
    QCOMPARE(SoundModule::PathFor(QStringLiteral(STAGE_DIR)), QStringLiteral(SOUND_MODULE));
}

void SoundModuleTest::realModuleTakesSoundOffAndPlays() {
    PulseFixture pulse;
    QString why;
    if (!pulse.Start(&why)) {
        // Only a missing program skips: a server that is installed and does not start fails.
        const QString told = QStringLiteral("no PulseAudio server could start here: ") + why;
        if (pulse.ToolMissing()) QSKIP(qPrintable(told));
        QFAIL(qPrintable(told));
    }
    pulse.StopKeepAwake();
    const qint64 self = QCoreApplication::applicationPid();

    SoundModule sound(QStringLiteral(SOUND_MODULE));
    QVERIFY(!sound.PlayWave(111)); // not loaded yet
    sound.SetMuted(true);
    QVERIFY(sound.Load(QStringLiteral(STAGE_DIR)));
    QVERIFY2(sound.Error().isEmpty(), qPrintable(sound.Error()));
    QVERIFY(!sound.PlayWave(111));
    QVERIFY(!sound.PlayFile(QStringLiteral(STAGE_DIR "/wav/space.wav"), LockFlags));
    QTest::qWait(500);
    QCOMPARE(pulse.ClientsOf(self), 0);
    QVERIFY(!sound.DeviceOpen());

    sound.SetMuted(false);
    QTRY_VERIFY_WITH_TIMEOUT(sound.DeviceOpen(), 5000);
    QVERIFY(sound.PlayWave(108));
    QVERIFY(sound.PlayFile(QStringLiteral(STAGE_DIR "/wav/space.wav"), LockFlags));
    QTRY_COMPARE_WITH_TIMEOUT(pulse.StreamsOf(self), 1, 5000);
}

QTEST_GUILESS_MAIN(SoundModuleTest)
#include "tst_soundmodule.moc"
