// SPDX-License-Identifier: GPL-3.0-or-later
// The store on a disk that fills up: with room for the lock but not for the table, a change
// fails silently and leaves the file it would have replaced exactly as it was, whole or
// damaged, with nothing set aside and nothing left behind; once there is room again the next
// change is stored.
//
// The disk fills in two ways: the file-size limit of this process (the kernel cuts the write
// short, as on a full disk; works for any user), and a small tmpfs in a mount namespace of
// this process alone, filled to its last page (needs the right to mount; skipped without it).

#include "HighScores.h"
#include "RegistryFile.h"
#include "TestFolders.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using mdlRegistry::HKEY_CURRENT_USER;

namespace {

enum class Disk { FileSizeLimit, Tmpfs };

// Large enough for the lock file (about a hundred bytes), too small for a table.
constexpr rlim_t LimitBytes = 256;

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace

Q_DECLARE_METATYPE(Disk)

class RegistryFullDiskTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> mountPoint_;
    bool mounted_ = false;
    QString mountFailure_;

    // The mount namespace is entered in main(), so the tmpfs is seen by this process only
    // and goes with it, whatever happens to the test.
    void MountTmpfs() {
        mountPoint_ = std::make_unique<QTemporaryDir>();
        if (!mountPoint_->isValid()) {
            mountFailure_ = QStringLiteral("no temporary folder");
            return;
        }
        mounted_ = TestFolders::MountSmallDisk(mountPoint_->path(), 256, mountFailure_);
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // A write beyond the file-size limit fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        MountTmpfs();
    }

    void cleanupTestCase() {
        if (mounted_) ::umount2(QFile::encodeName(mountPoint_->path()).constData(), MNT_DETACH);
        mountPoint_.reset();
    }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void cleanup() {
        mdlRegistry::SetWriteObserver({});
        mdlRegistry::SetStoreFile({});
    }

    void failedWriteKeepsTheFile_data() {
        QTest::addColumn<Disk>("disk");
        QTest::addColumn<bool>("emptyFile"); // else a table of four rows

        QTest::newRow("file-size limit, table") << Disk::FileSizeLimit << false;
        QTest::newRow("file-size limit, empty file") << Disk::FileSizeLimit << true;
        QTest::newRow("full tmpfs, table") << Disk::Tmpfs << false;
        QTest::newRow("full tmpfs, empty file") << Disk::Tmpfs << true;
    }
    void failedWriteKeepsTheFile() {
        QFETCH(Disk, disk);
        QFETCH(bool, emptyFile);
        if (disk == Disk::Tmpfs && !mounted_) {
            QSKIP(qPrintable("no tmpfs of its own (" + mountFailure_ +
                             "); the file-size limit rows fill the disk instead"));
        }
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const QString folder = disk == Disk::Tmpfs ? mountPoint_->path() : temporary.path();
        const QString path = folder + "/registry.json";
        const QString filler = folder + "/filler";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        mdlRegistry::SetStoreFile(path);
        QList<bool> stored;
        mdlRegistry::SetWriteObserver(
            [&](const QString&, const QString&, const QString&, bool s) { stored << s; });

        using HighScores::Row;
        const std::array<Row, HighScores::RowCount> table{
            Row{"Ann", "1/1/24", "5,000"}, Row{"Bob", "1/2/24", "3,000"},
            Row{"Cy", "1/3/24", "1,000"}, Row{"Di", "1/4/24", "500"}};
        if (emptyFile) {
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else {
            HighScores::InitHighScores();
            for (const Row& row : table) {
                QVERIFY(HighScores::EnterHighScore(row.Name, row.Date, row.Score));
            }
            QCOMPARE(HighScores::ReadTable(), table);
        }
        const QByteArray before = ReadBytes(path);
        const QString longName(2000, QLatin1Char('n')); // the value alone outgrows the room
        stored.clear();

        {
            std::optional<TestFolders::FileSizeLimit> limit;
            if (disk == Disk::FileSizeLimit) {
                limit.emplace(LimitBytes);
                QVERIFY(limit->Ok());
            } else {
                QVERIFY(TestFolders::FillUp(filler, 1));
            }
            // There is room for the lock: what fails is the table.
            {
                QLockFile lock(path + ".lock");
                QVERIFY(lock.tryLock());
            }

            if (emptyFile) {
                mdlRegistry::SaveRegString(HKEY_CURRENT_USER, HighScores::NameKey, "0", longName);
            } else {
                QVERIFY(!HighScores::EnterHighScore("Eve", "1/5/24", "4,000"));
                mdlRegistry::SaveRegString(HKEY_CURRENT_USER, HighScores::NameKey, "0", longName);
                HighScores::InitHighScores();
            }
            QVERIFY(!stored.isEmpty());
            QVERIFY(!stored.contains(true));
            QCOMPARE(ReadBytes(path), before);
            // No new file left half-written, no damaged copy, no lock.
            QStringList expected{"registry.json"};
            if (disk == Disk::Tmpfs) expected << "filler";
            expected.sort();
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot,
                                            QDir::Name),
                     expected);
        }

        // Room again: the next change is stored.
        QFile::remove(filler);
        stored.clear();
        if (emptyFile) {
            mdlRegistry::SaveRegString(HKEY_CURRENT_USER, HighScores::NameKey, "0", longName);
            QCOMPARE(stored, QList<bool>{true});
            QCOMPARE(mdlRegistry::GetRegString(HKEY_CURRENT_USER, HighScores::NameKey, "0", ""),
                     longName);
            // Only now, with the new file whole, is the damaged one set aside.
            const QStringList copies =
                QDir(folder).entryList({"registry.json.damaged-*"}, QDir::Files);
            QCOMPARE(copies.size(), 1);
            QCOMPARE(ReadBytes(folder + '/' + copies[0]), QByteArray());
        } else {
            QCOMPARE(HighScores::EnterHighScore("Eve", "1/5/24", "4,000"), std::optional<int>(1));
            QCOMPARE(HighScores::ReadTable(),
                     (std::array<Row, HighScores::RowCount>{table[0], Row{"Eve", "1/5/24", "4,000"},
                                                            table[1], table[2]}));
        }
        // What failed before was too large for the room there was.
        QVERIFY(ReadBytes(path).size() > qint64(LimitBytes));
        QDir(folder).removeRecursively();
    }
};

int main(int argc, char** argv) {
    // Before the application object and any thread.
    TestFolders::EnterPrivateMounts();
    QCoreApplication app(argc, argv);
    RegistryFullDiskTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_RegistryFullDisk.moc"
