// SPDX-License-Identifier: GPL-3.0-or-later
// The options a user expects of the program, answered without a display, a window or any file
// written; every other way of starting it still starts the game.

#include "ProgramIdentity.h"
#include "Shortcuts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real program as a child process, once per row of answers_data, and compares its exit
// status, both output streams and what it leaves in its home folder. Each run gets a fresh
// temporary home and a bare environment, so neither the tester's display nor saved files can
// affect the result.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void CommandLineTest::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // What each stream must hold: the whole of it when it ends a line (so nothing at all when
    // empty), else its beginning.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString version = QStringLiteral("quatrelo %1\n").arg(ProgramIdentity::Version);
    const QString usage = QStringLiteral("Usage: quatrelo [OPTION]");
    // Without an option the game starts, and here it finds no display.
    const QString noDisplay =
        QStringLiteral("quatrelo: no display found; to play without a desktop "
                       "run it under a virtual one: xvfb-run -a " QUATRELO_PROGRAM "\n");

    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("after Qt's options")
        << QStringList{"-style", "fusion", "--version"} << 0 << version << QString();
    QTest::newRow("no option") << QStringList{} << 1 << QString() << noDisplay;
    QTest::newRow("another option") << QStringList{"-reverse"} << 1 << QString() << noDisplay;
}

void CommandLineTest::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), home.path());
    // Relative XDG folders are ignored: they would lie below the folder the game started in.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("relcfg"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("reldata"));
    // A program that gets as far as Qt's accessibility bridge must not autolaunch a bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUATRELO_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);

    const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    for (const auto& [shown, expected] : {std::pair{printed, out}, std::pair{errors, err}}) {
        if (expected.isEmpty() || expected.endsWith(QLatin1Char('\n')))
            QCOMPARE(shown, expected);
        else
            QVERIFY2(shown.startsWith(expected), qPrintable(shown));
    }
    if (arguments.contains(QStringLiteral("--help"))) {
        // The staged program's data lies beside it.
        const QString data = QFileInfo(QStringLiteral(QUATRELO_PROGRAM)).canonicalPath();
        for (const QString& text :
             {QStringLiteral("--help"), QStringLiteral("--version"), data + "/Art/",
              data + "/Res/Quatrelo rules.txt", data + "/wav/space.wav",
              home.path() + QStringLiteral("/.local/share/Quatrelo/Art/"),
              home.path() + QStringLiteral("/.config/Quatrelo/registry.json")})
            QVERIFY2(printed.contains(text), qPrintable(text));
        // Every command key, from the window's own table.
        QVERIFY2(printed.contains(QStringLiteral("Keys:\n") +
                                  QString::fromStdString(Shortcuts::HelpText("  "))),
                 qPrintable(printed));
    }
    // An answer writes nothing, not even the high-score table.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// No GUI application is needed here, as only the child process deals with displays.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
