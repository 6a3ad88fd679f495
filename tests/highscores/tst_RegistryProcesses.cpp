// The store across processes: a writer killed at any moment leaves a whole table behind, and
// two writers at once lose nothing of each other's.

#include "HighScores.h"
#include "RegistryFile.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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
        qInfo("%d reads while a writer ran", readsWhileWriting);
        // What a killed writer left behind goes with the next write.
        SaveRegString(HKEY_CURRENT_USER, HighScores::NameKey, "0", "done");
        QCOMPARE(HighScores::ReadTable()[0].Name, "done");
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QStringList expected{"registry.json"};
        for (const QString& name : left) QVERIFY2(expected.contains(name), qPrintable(name));
    }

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

QTEST_GUILESS_MAIN(RegistryProcessesTest)
#include "tst_RegistryProcesses.moc"
