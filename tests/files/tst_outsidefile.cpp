// Outside files are read only when they are regular files, links followed: pipes, devices and
// folders are refused without blocking, and a read stops at the limit it was given.

#include "OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class OutsideFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(Write(Path("sheet.png"), "picture bytes"));
        QVERIFY(QFile::link(Path("sheet.png"), Path("link to sheet")));
        QVERIFY(QFile::link(Path("link to sheet"), Path("link to link")));
        QCOMPARE(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(Path("pipe"), Path("link to pipe")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), Path("link to zero")));
        QVERIFY(QFile::link(QStringLiteral("/dev/tty"), Path("link to tty")));
        QVERIFY(QFile::link(Path("nowhere"), Path("dangling link")));
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::link(Path("folder"), Path("link to folder")));
    }

    void onlyRegularFilesAreRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("errorHas");
        QTest::newRow("regular file") << "sheet.png" << true << "";
        QTest::newRow("link to it") << "link to sheet" << true << "";
        QTest::newRow("link to the link") << "link to link" << true << "";
        QTest::newRow("pipe") << "pipe" << false << "not a regular file";
        QTest::newRow("link to a pipe") << "link to pipe" << false << "not a regular file";
        QTest::newRow("link to /dev/zero") << "link to zero" << false << "not a regular file";
        QTest::newRow("link to a terminal") << "link to tty" << false << "not a regular file";
        QTest::newRow("folder") << "folder" << false << "not a regular file";
        QTest::newRow("link to a folder") << "link to folder" << false << "not a regular file";
        QTest::newRow("dangling link") << "dangling link" << false << "not found";
        QTest::newRow("missing") << "missing.png" << false << "not found";
    }
    void onlyRegularFilesAreRead() {
        QFETCH(QString, name);
        QFETCH(bool, read);
        QFETCH(QString, errorHas);
        QCOMPARE(OutsideFile::IsRegular(Path(name)), read);
        const OutsideFile::Contents contents = OutsideFile::Read(Path(name), 1024);
        QCOMPARE(contents.Read, read);
        if (read) {
            QCOMPARE(contents.Bytes, QByteArray("picture bytes"));
            QCOMPARE(contents.FileSize, 13);
            QVERIFY(contents.Complete());
            QVERIFY(contents.Error.isEmpty());
        } else {
            QVERIFY(contents.Bytes.isEmpty());
            QVERIFY(!contents.Complete());
            QVERIFY2(contents.Error.contains(errorHas, Qt::CaseInsensitive),
                     qPrintable(contents.Error));
            QVERIFY2(contents.Error.contains(name), qPrintable(contents.Error));
        }
    }

    // The limit bounds what is read, not what the file holds: the caller sees both.
    void readStopsAtTheLimit_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("below the size") << qint64(7) << QByteArray("picture");
        QTest::newRow("the size") << qint64(13) << QByteArray("picture bytes");
        QTest::newRow("above the size") << qint64(1 << 20) << QByteArray("picture bytes");
        QTest::newRow("nothing") << qint64(0) << QByteArray();
    }
    void readStopsAtTheLimit() {
        QFETCH(qint64, limit);
        QFETCH(QByteArray, bytes);
        const OutsideFile::Contents contents = OutsideFile::Read(Path("link to sheet"), limit);
        QVERIFY(contents.Read);
        QCOMPARE(contents.Bytes, bytes);
        QCOMPARE(contents.FileSize, 13);
        QCOMPARE(contents.Complete(), bytes.size() == 13);
    }

    // A huge sparse file costs nothing to be refused by size: only the limit is read.
    void hugeFileIsReadOnlyToTheLimit() {
        QFile huge(Path("huge.bin"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(8) << 30));
        huge.close();
        const OutsideFile::Contents contents = OutsideFile::Read(huge.fileName(), 4096);
        QVERIFY(contents.Read);
        QCOMPARE(contents.Bytes, QByteArray(4096, '\0'));
        QCOMPARE(contents.FileSize, qint64(8) << 30);
        QVERIFY(!contents.Complete());
    }

private:
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    static bool Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(OutsideFileTest)
#include "tst_outsidefile.moc"
