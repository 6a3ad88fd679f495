// SPDX-License-Identifier: GPL-3.0-or-later
// The store across processes: a writer killed at any moment leaves a whole table behind, two
// writers at once lose nothing of each other's, two copies entering scores at once or a copy
// killed during an entry leave a table that whole entries make, and a copy that froze while
// holding the lock delays the others only once, briefly.

#include "HighScores.h"
#include "RegistryFile.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <limits>

using mdlRegistry::HKEY_CURRENT_USER;
using mdlRegistry::SaveRegString;

namespace {

const QString Writer = QStringLiteral(HIGHSCORES_WRITER);

// The table's twelve values in the order the writer stores them: names, dates, scores.
QList<long long> TableInWriteOrder(bool* ok) {
    QList<long long> values;
    const auto table = HighScores::ReadTable();
    *ok = true;
    for (int column = 0; column < 3; ++column) {
        for (const HighScores::Row& row : table) {
            bool number = false;
            const QString& text = column == 0 ? row.Name : column == 1 ? row.Date : row.Score;
            values << text.toLongLong(&number);
            *ok = *ok && number;
        }
    }
    return values;
}

bool IsDefaultRow(const HighScores::Row& row) {
    return row == HighScores::Row{"", "0", "0"};
}

// What is wrong with a table the writer's entries made, or nothing: default rows below the
// entered ones, the entered ones in descending order, each with its own name and date.
QString Inconsistency(const std::array<HighScores::Row, HighScores::RowCount>& table) {
    int32_t above = std::numeric_limits<int32_t>::max();
    bool defaults = false;
    for (const HighScores::Row& row : table) {
        if (IsDefaultRow(row)) {
            defaults = true;
            continue;
        }
        const QString line = row.Name + ',' + row.Date + ',' + row.Score;
        const int32_t score = HighScores::ScoreValue(row.Score);
        const QString digits = QString::number(score);
        if (defaults) return "an entered row below a default one: " + line;
        if (score <= 0 || row.Name != "N" + digits || row.Date != "D" + digits) {
            return "a row not whole or mispaired: " + line;
        }
        if (score >= above) return "rows out of order or twice: " + line;
        above = score;
    }
    return {};
}

QString Show(const std::array<HighScores::Row, HighScores::RowCount>& table) {
    QStringList rows;
    for (const HighScores::Row& row : table) rows << row.Name + ',' + row.Date + ',' + row.Score;
    return rows.join(" / ");
}

bool StartWriter(QProcess& writer, const QStringList& arguments) {
    writer.start(Writer, arguments);
    return writer.waitForStarted();
}

// How long one entry into the table at `path` takes here.
qint64 EntryDurationUs(const QString& path) {
    const RegistryFile store(path);
    const QByteArray saved = QJsonDocument(store.Read().Document()).toJson();
    QElapsedTimer timer;
    timer.start();
    const int entries = 20;
    for (int n = 1; n <= entries; ++n) HighScores::EnterHighScore("N", "D", QString::number(n));
    const qint64 us = timer.nsecsElapsed() / 1000 / entries;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(saved);
    return us;
}

} // namespace

class RegistryProcessesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { mdlRegistry::SetStoreFile({}); }

    void killedWriterLeavesWholeTable() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("registry.json");
        mdlRegistry::SetStoreFile(path);
        // The player's own copy, under a name like that of a temporary file.
        const QString copy = dir.filePath("registry.json.backup");
        QFile player(copy);
        QVERIFY(player.open(QIODevice::WriteOnly));
        QCOMPARE(player.write("{}"), 2);
        player.close();
        for (const QString& key :
             {HighScores::NameKey, HighScores::DateKey, HighScores::ScoreKey}) {
            for (int row = 0; row < HighScores::RowCount; ++row) {
                SaveRegString(HKEY_CURRENT_USER, key, QString::number(row), "0");
            }
        }

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill delays from seed %u", seed);
        QRandomGenerator random(seed);
        QList<long long> seen(12, 0);
        const int kills = 300;
        int readsWhileWriting = 0;
        int killsThatLeftAFile = 0;
        for (int kill = 1; kill <= kills; ++kill) {
            // Each writer's generations lie above all earlier ones, so the table read in the
            // order of writing never rises: newer values first, then the older rest.
            const long long first = kill * 1'000'000LL;
            QProcess writer;
            writer.start(Writer, {"table", path, QString::number(first)});
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
            QVERIFY2(writer.waitForReadyRead(10000), "the writer stored nothing");

            // Readers need no lock: whatever moment they look, they find a whole file.
            QElapsedTimer wait;
            wait.start();
            const qint64 delayUs = random.bounded(4000);
            while (wait.nsecsElapsed() / 1000 < delayUs) {
                QCOMPARE(RegistryFile(path).Inspect(), RegistryFile::State::Valid);
                ++readsWhileWriting;
            }
            writer.kill();
            QVERIFY(writer.waitForFinished(5000));
            if (!QDir(dir.path()).entryList({"registry.json.quatrelo-new-*"}).isEmpty())
                ++killsThatLeftAFile;

            QCOMPARE(RegistryFile(path).Inspect(), RegistryFile::State::Valid);
            bool numbers = false;
            const QList<long long> table = TableInWriteOrder(&numbers);
            QVERIFY2(numbers, "a value of the table is missing or mangled");
            QVERIFY2(table[0] >= first, "the first stored value was lost");
            for (int i = 0; i < table.size(); ++i) {
                if (i > 0) QVERIFY2(table[i] <= table[i - 1], "values out of writing order");
                QVERIFY2(table[i] >= seen[i], "a stored value went back to an older one");
            }
            seen = table;
        }
        qInfo("%d reads while a writer ran; %d of %d kills left a new file behind",
              readsWhileWriting, killsThatLeftAFile, kills);
        // What a killed writer left behind goes with the next write; the player's copy stays.
        SaveRegString(HKEY_CURRENT_USER, HighScores::NameKey, "0", "done");
        QCOMPARE(HighScores::ReadTable()[0].Name, "done");
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QStringList expected{"registry.json", "registry.json.backup"};
        for (const QString& name : left) QVERIFY2(expected.contains(name), qPrintable(name));
        QVERIFY(player.open(QIODevice::ReadOnly));
        QCOMPARE(player.readAll(), QByteArray("{}"));
    }

    void twoCopiesEnterAtOnce();
    void killedEntryLeavesWholeEntries();
    void killedFirstStartLeavesNoPartTable();
    void lockHeldByFrozenCopy_data();
    void lockHeldByFrozenCopy();

    void twoWritersLoseNothing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("registry.json");
        const int writes = 400;
        const int names = 5;
        QProcess writers[2];
        const QString ids[2] = {"A", "B"};
        for (int w = 0; w < 2; ++w) {
            writers[w].setProcessChannelMode(QProcess::MergedChannels);
            writers[w].start(
                Writer, {"race", path, ids[w], QString::number(writes), QString::number(names)});
            QVERIFY2(writers[w].waitForStarted(), qPrintable(writers[w].errorString()));
        }
        // Both start at once: the line is sent now, not when the other writer has finished.
        for (QProcess& writer : writers) {
            writer.write("go\n");
            QVERIFY(writer.waitForBytesWritten());
        }
        for (QProcess& writer : writers) {
            QVERIFY(writer.waitForFinished(60000));
            QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                     writer.readAll().constData());
        }

        // Each value holds its writer's last count for it.
        const RegistryFile store(path);
        for (const QString& id : ids) {
            for (int slot = 0; slot < names; ++slot) {
                int last = writes;
                while (last % names != slot) --last;
                QCOMPARE(store.ReadString("Software\\Qua\\Race", id + '-' + QString::number(slot)),
                         QString::number(last));
            }
        }
    }
};

void RegistryProcessesTest::twoCopiesEnterAtOnce() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("registry.json");
    mdlRegistry::SetStoreFile(path);
    HighScores::InitHighScores();

    // Both copies enter rising scores, one the odd ones, the other the even ones, so that
    // nearly every entry moves the whole table down while the other copy does the same.
    const int entries = 150;
    QProcess writers[2];
    for (int w = 0; w < 2; ++w) {
        QVERIFY(StartWriter(
            writers[w], {"enter", path, QString::number(w + 1), "2", QString::number(entries)}));
    }
    for (QProcess& writer : writers) {
        writer.write("go\n");
        QVERIFY(writer.waitForBytesWritten());
    }
    // Whenever a third copy looks, it finds a table whole entries make.
    int looks = 0;
    QElapsedTimer running;
    running.start();
    while (writers[0].state() != QProcess::NotRunning ||
           writers[1].state() != QProcess::NotRunning) {
        const auto table = HighScores::ReadTable();
        const QString fault = Inconsistency(table);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + " in " + Show(table)));
        ++looks;
        QVERIFY2(running.elapsed() < 120000, "the writers never finished");
        writers[0].waitForFinished(1);
        writers[1].waitForFinished(1);
    }
    for (QProcess& writer : writers) {
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                 writer.readAllStandardError().constData());
    }
    qInfo("%d looks at the table while both copies entered scores", looks);

    // The four best of all 300 scores, each with its own name.
    const auto table = HighScores::ReadTable();
    for (int row = 0; row < HighScores::RowCount; ++row) {
        const int score = 2 * entries - row;
        QCOMPARE(HighScores::ScoreValue(table[row].Score), score);
        QCOMPARE(table[row].Name, "N" + QString::number(score));
        QCOMPARE(table[row].Date, "D" + QString::number(score));
    }
}

void RegistryProcessesTest::killedEntryLeavesWholeEntries() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("registry.json");
    mdlRegistry::SetStoreFile(path);
    HighScores::InitHighScores();

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("kill delays from seed %u", seed);
    QRandomGenerator random(seed);
    // The kills fall from the first entry to well past the fourth.
    const qint64 entryUs = EntryDurationUs(path);
    qInfo("one entry takes %lld us", entryUs);
    auto before = HighScores::ReadTable();
    int partly = 0; // kills after fewer than four entries of that copy
    for (int kill = 1; kill <= 200; ++kill) {
        // Each copy enters rising scores above all earlier copies' from `first` on: every
        // entry lands in row 0, so its whole entries are the top rows, counting down by one,
        // and the rows they pushed down are the earlier table's, in order.
        const long long first = kill * 1'000'000LL;
        QProcess writer;
        QVERIFY(StartWriter(writer, {"enter", path, QString::number(first), "1", "0"}));
        writer.write("go\n");
        QVERIFY2(writer.waitForReadyRead(10000), "the first entry was never stored");
        QElapsedTimer wait;
        wait.start();
        const qint64 delayUs = random.bounded(entryUs * 12);
        while (wait.nsecsElapsed() / 1000 < delayUs) {
        }
        writer.kill();
        QVERIFY(writer.waitForFinished(5000));

        const auto table = HighScores::ReadTable();
        const QString fault = Inconsistency(table);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + " in " + Show(table)));
        int fresh = 0;
        while (fresh < HighScores::RowCount &&
               HighScores::ScoreValue(table[fresh].Score) >= first) {
            ++fresh;
        }
        const QString context = Show(table) + " after " + Show(before);
        QVERIFY2(fresh >= 1, qPrintable("the announced entry is gone: " + context));
        for (int row = 1; row < fresh; ++row) {
            QVERIFY2(HighScores::ScoreValue(table[row].Score) ==
                         HighScores::ScoreValue(table[row - 1].Score) - 1,
                     qPrintable("an entry lost: " + context));
        }
        if (fresh < HighScores::RowCount) {
            ++partly;
            QVERIFY2(HighScores::ScoreValue(table[fresh - 1].Score) == first,
                     qPrintable("an entry lost: " + context));
            for (int row = fresh; row < HighScores::RowCount; ++row) {
                QVERIFY2(table[row] == before[row - fresh],
                         qPrintable("the rows pushed down changed: " + context));
            }
        }
        before = table;
    }
    qInfo("%d of 200 copies were killed before their fourth entry", partly);
}

void RegistryProcessesTest::killedFirstStartLeavesNoPartTable() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("registry.json");
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("kill delays from seed %u", seed);
    QRandomGenerator random(seed);
    // Kills spread over the run of a start and beyond, as long as one takes here.
    QElapsedTimer whole_run;
    whole_run.start();
    {
        QProcess starter;
        QVERIFY(StartWriter(starter, {"start", path}));
        QVERIFY(starter.waitForFinished(10000));
    }
    const qint64 runUs = whole_run.nsecsElapsed() / 1000;
    qInfo("one first start runs for %lld us", runUs);
    int missing = 0, whole = 0;
    for (int run = 0; run < 150; ++run) {
        QFile::remove(path);
        QProcess starter;
        QElapsedTimer wait;
        wait.start();
        QVERIFY(StartWriter(starter, {"start", path}));
        const qint64 delayUs = random.bounded(quint32(3 * runUs));
        while (wait.nsecsElapsed() / 1000 < delayUs) {
        }
        starter.kill();
        QVERIFY(starter.waitForFinished(5000));

        // Either no table yet or all twelve values of the default one.
        const RegistryFile store(path);
        if (store.Inspect() == RegistryFile::State::Missing) {
            ++missing;
            continue;
        }
        QCOMPARE(store.Inspect(), RegistryFile::State::Valid);
        const RegistryValues values = store.Read();
        for (int row = 0; row < HighScores::RowCount; ++row) {
            const QString name = QString::number(row);
            QCOMPARE(values.ReadString(HighScores::NameKey, name), QString(""));
            QCOMPARE(values.ReadString(HighScores::DateKey, name), QString("0"));
            QCOMPARE(values.ReadString(HighScores::ScoreKey, name), QString("0"));
        }
        ++whole;
    }
    qInfo("first starts killed: %d left no table, %d the whole default table", missing, whole);
}

void RegistryProcessesTest::lockHeldByFrozenCopy_data() {
    QTest::addColumn<bool>("firstStart"); // else an entry into a stored table
    QTest::addColumn<int>("lockAgeMs");   // how long the frozen copy has held the lock

    QTest::newRow("first start") << true << 0;
    QTest::newRow("entry") << false << 0;
    QTest::newRow("entry, lock older than the stale time")
        << false << RegistryFile::StaleLockMs + 500;
}

void RegistryProcessesTest::lockHeldByFrozenCopy() {
    QFETCH(bool, firstStart);
    QFETCH(int, lockAgeMs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("registry.json");
    mdlRegistry::SetStoreFile(path);
    if (!firstStart) {
        HighScores::InitHighScores();
        QVERIFY(HighScores::EnterHighScore("Ann", "1/1/24", "5,000"));
    }
    const auto before = HighScores::ReadTable();
    const bool existed = QFile::exists(path);

    QProcess holder;
    QVERIFY(StartWriter(holder, {"hold", path}));
    QVERIFY2(holder.waitForReadyRead(10000), "the holder never took the lock");
    // Stopped, not dead: its lock can neither be taken nor broken.
    QCOMPARE(::kill(pid_t(holder.processId()), SIGSTOP), 0);
    QThread::msleep(lockAgeMs);

    QElapsedTimer wait;
    wait.start();
    if (firstStart) {
        HighScores::InitHighScores();
    } else {
        QVERIFY(!HighScores::EnterHighScore("Bob", "2/2/24", "9,000"));
    }
    const qint64 waited = wait.elapsed();
    qInfo("gave up after %lld ms", waited);
    // Once, not for every value of the table.
    QVERIFY2(waited < 10 * RegistryFile::LockWaitMs, qPrintable(QString::number(waited)));
    QCOMPARE(QFile::exists(path), existed);
    QCOMPARE(HighScores::ReadTable(), before);

    // The lock of a copy that has died is broken at once.
    holder.kill();
    QVERIFY(holder.waitForFinished(5000));
    wait.restart();
    if (firstStart) {
        HighScores::InitHighScores();
        QCOMPARE(HighScores::ReadTable()[0], (HighScores::Row{"", "0", "0"}));
    } else {
        QCOMPARE(HighScores::EnterHighScore("Bob", "2/2/24", "9,000"), std::optional<int>(0));
    }
    qInfo("stored %lld ms after the holder died", wait.elapsed());
}

QTEST_GUILESS_MAIN(RegistryProcessesTest)
#include "tst_RegistryProcesses.moc"
