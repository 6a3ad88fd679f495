// SPDX-License-Identifier: GPL-3.0-or-later
// The move record and its dump to "array.txt": the exact lines, appending, the record's limit,
// and every way the file can refuse the dump without losing what it held or blocking.

#include "DemoDump.h"
#include "DemoRecording.h"
#include "OrdinaryUser.h"
#include "TestFolders.h"
#include "UserEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Result = DemoDump::Outcome::Result;

namespace {

// The record of the games played so far.
DemoRecording::Record played;

// The record of a window that has just opened and seen these games: each game's first card
// and the squares its pointer entered.
void Record(const QList<QPair<int16_t, QList<int16_t>>>& games) {
    played = {};
    for (const auto& [card, squares] : games) {
        played.RecordGameStart(card);
        for (int16_t square : squares) played.RecordSquare(square);
    }
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QByteArray Earlier = "ArrDemo(0) = 0\r\nArrDemoCard(0) = 3\r\n";

// Twenty games of ten squares each: a dump of some 3,600 bytes.
void RecordLongPlay() {
    QList<QPair<int16_t, QList<int16_t>>> games;
    for (int16_t g = 0; g < 20; ++g) games.append({g, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    Record(games);
}

} // namespace

class DemoDumpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // One game in which the pointer entered squares 12, 8 and 9 and card 17 came first.
    void lines() {
        Record({{17, {12, 8, 9}}});
        QCOMPARE(DemoDump::Text(played), QByteArray("ArrDemo(0) = 0\r\n"
                                                    "ArrDemo(1) = 12\r\n"
                                                    "ArrDemo(2) = 8\r\n"
                                                    "ArrDemo(3) = 9\r\n"
                                                    "ArrDemoCard(0) = 17\r\n"));
        // Two games: the indices run on, the entries are bytes written in decimal.
        Record({{38, {15}}, {0, {}}});
        QCOMPARE(DemoDump::Text(played), QByteArray("ArrDemo(0) = 0\r\n"
                                                    "ArrDemo(1) = 15\r\n"
                                                    "ArrDemo(2) = 0\r\n"
                                                    "ArrDemoCard(0) = 38\r\n"
                                                    "ArrDemoCard(1) = 0\r\n"));
    }

    // Each dump adds a whole copy after what the file held.
    void appends() {
        QTemporaryDir dir;
        const QString file = dir.filePath("array.txt");
        Write(file, Earlier);
        Record({{17, {12, 8, 9}}});
        const QByteArray once = DemoDump::Text(played);
        for (int dumps = 1; dumps <= 2; ++dumps) {
            const DemoDump::Outcome outcome = DemoDump::cmdPrint_Click(played, {dir.path()});
            QCOMPARE(outcome.result, Result::Written);
            QCOMPARE(outcome.file, file);
            QVERIFY(outcome.refused.isEmpty());
            QCOMPARE(ReadAll(file), Earlier + once.repeated(dumps));
        }
        QCOMPARE(DemoDump::Describe(DemoDump::cmdPrint_Click(played, {dir.path()})),
                 QString("The moves were added to %1.").arg(file));
    }

    // Before the first game there is nothing to write: no file is created anywhere.
    void nothingRecorded() {
        Record({});
        QTemporaryDir dir;
        const DemoDump::Outcome outcome = DemoDump::cmdPrint_Click(played, {dir.path()});
        QCOMPARE(outcome.result, Result::NothingRecorded);
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(DemoDump::Describe(outcome),
                 QString("No game has been played yet: there are no moves to write."));
    }

    // The program's folder is tried first and the player's data folder, created when missing,
    // second.
    void folders() {
        const QStringList folders = DemoDump::Folders("/opt/quatrelo");
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders[0], QString("/opt/quatrelo"));
        QCOMPARE(folders[1], QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 "/Quatrelo");
        QTemporaryDir dir;
        const QString data = dir.filePath("share/Quatrelo");
        Record({{17, {12}}});
        const DemoDump::Outcome outcome = DemoDump::cmdPrint_Click(played, {data});
        QCOMPARE(outcome.result, Result::Written);
        QCOMPARE(ReadAll(data + "/array.txt"), DemoDump::Text(played));
    }

    // The player's data folder by the XDG rules: a relative XDG_DATA_HOME is ignored.
    void dataFolderOfTheXdgRules() {
        const UserEnvironment environment({{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "reldata"}});
        QCOMPARE(DemoDump::Folders("/opt/quatrelo").value(1),
                 QString("/home/ann/.local/share/Quatrelo"));
    }

    // The file beside the program cannot take the dump: it keeps what it held (a pipe gets
    // nothing and blocks nothing) and the dump goes to the next folder.
    void refusedBesideTheProgram_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe nobody reads") << "pipe";
        QTest::newRow("a pipe being read") << "pipe with reader";
        QTest::newRow("a link to a device") << "device";
        // Neither the link nor what it leads to is the game's own.
        QTest::newRow("a link to another file") << "link to a file";
        QTest::newRow("a dangling link") << "dangling link";
        QTest::newRow("a read-only folder without the file") << "read-only folder";
        QTest::newRow("a read-only file") << "read-only file";
        QTest::newRow("a folder that cannot be created") << "missing folder";
    }
    void refusedBesideTheProgram() {
        QFETCH(QString, place);
        if (place.startsWith("read-only") && OrdinaryUser::IsRoot()) {
            OrdinaryUser::RunCurrentCase();
            return;
        }
        QTemporaryDir dir;
        const QString program = dir.filePath("program");
        const QString data = dir.filePath("data");
        QVERIFY(QDir().mkpath(program) && QDir().mkpath(data));
        QString file = program + "/array.txt";
        int reader = -1;
        if (place == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (place.startsWith("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            if (place == "pipe with reader")
                reader = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK);
        } else if (place == "device") {
            QVERIFY(QFile::link("/dev/null", file));
        } else if (place == "link to a file") {
            Write(dir.filePath("notes.txt"), Earlier);
            QVERIFY(QFile::link(dir.filePath("notes.txt"), file));
        } else if (place == "dangling link") {
            QVERIFY(QFile::link(dir.filePath("notes.txt"), file));
        } else if (place.startsWith("read-only")) {
            // A file that is there takes the lines whatever its folder's mode: a read-only
            // folder refuses only a file it does not hold yet.
            if (place == "read-only file") Write(file, Earlier);
            QFile::setPermissions(place == "read-only file" ? file : program,
                                  QFile::ReadOwner | QFile::ExeOwner);
        } else {
            // Under a regular file no folder can be made.
            Write(dir.filePath("plain"), Earlier);
            file = dir.filePath("plain/sub/array.txt");
        }
        const QString firstFolder = QFileInfo(file).path();
        RecordLongPlay();
        const DemoDump::Outcome outcome = DemoDump::cmdPrint_Click(played, {firstFolder, data});
        if (reader >= 0) {
            char byte;
            QCOMPARE(::read(reader, &byte, 1), ssize_t(0)); // nothing went into the pipe
            ::close(reader);
        }
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(outcome.result, Result::Written);
        QCOMPARE(outcome.file, data + "/array.txt");
        QCOMPARE(ReadAll(outcome.file), DemoDump::Text(played));
        QCOMPARE(outcome.refused.size(), 1);
        QCOMPARE(outcome.refused[0].file, file);
        QVERIFY(!outcome.refused[0].reason.isEmpty());
        if (place == "read-only file") QCOMPARE(ReadAll(file), Earlier);
        if (place == "read-only folder") QVERIFY(!QFile::exists(file));
        if (place.contains("link")) {
            QCOMPARE(outcome.refused[0].reason, QString("it is a symbolic link"));
            QCOMPARE(QFileInfo(file).symLinkTarget(), dir.filePath("notes.txt"));
            QCOMPARE(ReadAll(dir.filePath("notes.txt")),
                     place == "link to a file" ? Earlier : QByteArray("(missing)"));
        }
        QCOMPARE(DemoDump::Describe(outcome),
                 QString("The moves were added to %1, as they could not be written to %2 (%3).")
                     .arg(outcome.file, file, outcome.refused[0].reason));
    }

    // The disk fills up during the dump (here: the process's file-size limit cuts the writes
    // short): the file that held earlier dumps is cut back to them, a file that was created for
    // the dump is removed, and the failure is told for both places.
    void diskFullPartWay() {
        QTemporaryDir dir;
        const QString program = dir.filePath("program");
        const QString data = dir.filePath("data");
        QVERIFY(QDir().mkpath(program) && QDir().mkpath(data));
        Write(program + "/array.txt", Earlier);
        RecordLongPlay();
        QVERIFY(DemoDump::Text(played).size() > 1000);

        std::signal(SIGXFSZ, SIG_IGN);
        DemoDump::Outcome outcome;
        {
            const TestFolders::FileSizeLimit limit(200);
            QVERIFY(limit.Ok());
            outcome = DemoDump::cmdPrint_Click(played, {program, data});
        }

        QCOMPARE(outcome.result, Result::Failed);
        QCOMPARE(ReadAll(program + "/array.txt"), Earlier);
        QVERIFY(!QFile::exists(data + "/array.txt"));
        QCOMPARE(outcome.refused.size(), 2);
        QCOMPARE(DemoDump::Describe(outcome),
                 QString("The moves could not be written to %1 (%2) or %3 (%4).")
                     .arg(outcome.refused[0].file, outcome.refused[0].reason,
                          outcome.refused[1].file, outcome.refused[1].reason));
    }

    // The counts are 16-bit: at 32,767 entries a record stops growing; the other record goes on
    // to its own limit.
    void recordLimit() {
        Record({{4, {}}});
        while (played.ArrDemoCount < DemoRecording::MaxEntries)
            played.RecordSquare(int16_t(played.ArrDemoCount % 16));
        played.RecordSquare(3);
        played.RecordGameStart(9);
        QCOMPARE(played.ArrDemoCount, int16_t(32767));
        QCOMPARE(played.ArrDemo.size(), 32767);
        QCOMPARE(played.ArrDemoCardCount, int16_t(2));
        QCOMPARE(played.ArrDemoCard, QByteArray("\x04\x09"));
        const QByteArray text = DemoDump::Text(played);
        QVERIFY(
            text.endsWith("ArrDemo(32766) = 14\r\nArrDemoCard(0) = 4\r\nArrDemoCard(1) = 9\r\n"));
        QCOMPARE(text.count('\n'), 32769);

        // A full record of first cards: games still start their moves with a 0.
        Record({});
        while (played.ArrDemoCardCount < DemoRecording::MaxEntries)
            played.RecordGameStart(int16_t(played.ArrDemoCardCount % 39));
        QCOMPARE(played.ArrDemoCount, DemoRecording::MaxEntries);
        played.ArrDemo.clear();
        played.ArrDemoCount = 0;
        played.RecordGameStart(5);
        played.RecordSquare(12);
        QCOMPARE(played.ArrDemo, QByteArray("\x00\x0c", 2));
        QCOMPARE(played.ArrDemoCardCount, DemoRecording::MaxEntries);
        QCOMPARE(played.ArrDemoCard.size(), DemoRecording::MaxEntries);
    }
};

QTEST_GUILESS_MAIN(DemoDumpTest)
#include "tst_demo_dump.moc"
