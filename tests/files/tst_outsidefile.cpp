// SPDX-License-Identifier: GPL-3.0-or-later
// Outside files are read only when they are regular files, links followed: pipes, devices and
// folders are refused without blocking, and a read stops at the limit it was given. A place the
// game writes into is its own only when nothing is there or a regular file is: a link of any
// kind, a folder, a pipe and a device are not, whatever they lead to.

#include "LocalPath.h"
#include "OutsideFile.h"
#include "OwnPlace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Builds one temporary folder of files, links and a pipe, then checks OwnPlace and OutsideFile
// against it by table. Qt Test runs initTestCase first, then fills each test's table from the
// function of the same name ending in _data and calls the test once per row. Rows refer to entries
// by name, so the names in the tables must match those made at the start. Those entries stay
// unchanged afterwards; only the huge file is added later. The two enums are declared as metatypes
// because table columns are stored by Qt's type system.
Q_DECLARE_METATYPE(OutsideFile::Longer)
Q_DECLARE_METATYPE(OwnPlace::Holds)

class OutsideFileTest : public QObject {
    Q_OBJECT

private slots:
    // A failed check here keeps Qt Test from running the test functions, so no row is judged
    // against a half-built folder.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The length matters: these 13 bytes are the size and the limits that the reading tests
        // compare with.
        QVERIFY(Write(Path("sheet.png"), "picture bytes"));
        QVERIFY(QFile::link(Path("sheet.png"), Path("link to sheet")));
        QVERIFY(QFile::link(Path("link to sheet"), Path("link to link")));
        // Nothing ever opens the other end, so a plain blocking open for reading would hang the
        // test instead of failing it.
        QCOMPARE(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(Path("pipe"), Path("link to pipe")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), Path("link to zero")));
        QVERIFY(QFile::link(QStringLiteral("/dev/tty"), Path("link to tty")));
        // The target is never created; a symbolic link can be made without it. The "dangling link"
        // row expects this very path in the error text.
        QVERIFY(QFile::link(Path("nowhere"), Path("dangling link")));
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::link(Path("folder"), Path("link to folder")));
        // The first link of the loop points at a name that exists only after the next line.
        QVERIFY(QFile::link(Path("loop b"), Path("loop a")));
        QVERIFY(QFile::link(Path("loop a"), Path("loop b")));
        QVERIFY(QFile::link(Path("link to itself"), Path("link to itself")));
        QVERIFY(QFile::link(Path("loop a"), Path("link into a loop")));
        // A name that is not UTF-8 (Latin-1 "café.png"), made with the file system's bytes.
        const QByteArray latin1 = QFile::encodeName(dir_.path()) + "/caf\xe9.png";
        // The relative target is resolved from the link's own folder, so the working directory
        // does not matter.
        QCOMPARE(::symlink("sheet.png", latin1.constData()), 0);
        QVERIFY(QFile::link(QStringLiteral("sheet.png"), Path("relative link")));
        // Uses the system call because QFile::link makes symbolic links on Unix.
        QCOMPARE(::link(QFile::encodeName(Path("sheet.png")).constData(),
                        QFile::encodeName(Path("hard link")).constData()),
                 0);
    }

    void whatIsOurs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OwnPlace::Holds>("holds");
        QTest::addColumn<QString>("why"); // part of the reason; empty when ours
        using OwnPlace::Holds;
        QTest::newRow("nothing") << "missing.png" << Holds::Nothing << "";
        // The system reports this path as "not a directory" rather than "no such file"; both must
        // count as nothing being there.
        QTest::newRow("below a regular file") << "sheet.png/sub" << Holds::Nothing << "";
        QTest::newRow("regular file") << "sheet.png" << Holds::RegularFile << "";
        // Renaming over one name of a file leaves the file under its other name.
        QTest::newRow("hard link") << "hard link" << Holds::RegularFile << "";
        QTest::newRow("link to a file") << "link to sheet" << Holds::NotOurs << "symbolic link";
        QTest::newRow("relative link") << "relative link" << Holds::NotOurs << "symbolic link";
        QTest::newRow("link to a link") << "link to link" << Holds::NotOurs << "symbolic link";
        // A lookup that follows links would find nothing here and take the place for a free one,
        // so the link itself has to be looked at.
        QTest::newRow("dangling link") << "dangling link" << Holds::NotOurs << "symbolic link";
        QTest::newRow("link to a folder") << "link to folder" << Holds::NotOurs << "symbolic link";
        QTest::newRow("link to a device") << "link to zero" << Holds::NotOurs << "symbolic link";
        QTest::newRow("folder") << "folder" << Holds::NotOurs << "is a folder";
        QTest::newRow("pipe") << "pipe" << Holds::NotOurs << "not a regular file";
        QTest::newRow("device") << "/dev/null" << Holds::NotOurs << "not a regular file";
        // Looked at by its own bytes, not as the look-alike "caf?.png" that Qt would name.
        QTest::newRow("a link named in Latin-1")
            << LocalPath::Decode("caf\xe9.png") << Holds::NotOurs << "symbolic link";
    }
    void whatIsOurs() {
        QFETCH(QString, name);
        QFETCH(OwnPlace::Holds, holds);
        QFETCH(QString, why);
        // QTemporaryDir::filePath accepts relative names only, so "/dev/null" has to bypass it.
        const QString path = QDir::isAbsolutePath(name) ? name : Path(name);
        QCOMPARE(OwnPlace::At(path), holds);
        QCOMPARE(OwnPlace::IsOurs(path), why.isEmpty());
        const QString reason = OwnPlace::WhyNotOurs(path);
        // Needed beside the next check: every string contains the empty string, so for a place
        // that is ours only this line proves that no reason is given.
        QCOMPARE(reason.isEmpty(), why.isEmpty());
        QVERIFY2(reason.contains(why), qPrintable(reason));
    }

    // The "read" column serves both IsRegular and Read, which must agree on every row. "errorHas"
    // is used only where reading is refused.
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
        QTest::newRow("dangling link")
            << "dangling link" << false << "a link to " + Path("nowhere") + ", which does not";
        QTest::newRow("missing") << "missing.png" << false << "not found";
        QTest::newRow("loop of links") << "loop a" << false << "loop of symbolic links";
        QTest::newRow("link to itself") << "link to itself" << false << "loop of symbolic links";
        QTest::newRow("link into a loop")
            << "link into a loop" << false << "loop of symbolic links";
        // Decode keeps the byte E9, so the path reaches the link made in initTestCase and, through
        // it, the 13 bytes of sheet.png.
        QTest::newRow("a name that is not UTF-8") << LocalPath::Decode("caf\xe9.png") << true << "";
        // The same bytes read as UTF-8 turn E9 into U+FFFD, which is written back as EF BF BD: a
        // name the folder does not hold.
        QTest::newRow("that name, as Qt reads it")
            << QString::fromUtf8("caf\xe9.png") << false << "not found";
    }
    void onlyRegularFilesAreRead() {
        QFETCH(QString, name);
        QFETCH(bool, read);
        QFETCH(QString, errorHas);
        QCOMPARE(OutsideFile::IsRegular(Path(name)), read);
        // The limit is far above 13 bytes, so it plays no part in these rows.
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
            // The message must carry the name in its displayable form, not the internal text that
            // stands for raw bytes.
            QVERIFY2(contents.Error.contains(LocalPath::Shown(name)), qPrintable(contents.Error));
        }
    }

    // The limit bounds what is read, not what the file holds: the caller sees both. Asked for
    // nothing of a longer file, the caller gets its size alone.
    void readStopsAtTheLimit_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<OutsideFile::Longer>("longer");
        QTest::addColumn<QByteArray>("bytes");
        using OutsideFile::Longer;
        QTest::newRow("below the size") << qint64(7) << Longer::FirstBytes << QByteArray("picture");
        // A limit equal to the size still gives a complete read; the same boundary is tested below
        // with Longer::Nothing.
        QTest::newRow("the size") << qint64(13) << Longer::FirstBytes
                                  << QByteArray("picture bytes");
        QTest::newRow("above the size")
            << qint64(1 << 20) << Longer::FirstBytes << QByteArray("picture bytes");
        // A limit of zero is a successful read without bytes, not an error: Read stays true and
        // FileSize is still 13.
        QTest::newRow("nothing") << qint64(0) << Longer::FirstBytes << QByteArray();
        // 13 bytes do not fit in 7, so instead of "picture" the caller gets no bytes.
        QTest::newRow("whole, below the size") << qint64(7) << Longer::Nothing << QByteArray();
        QTest::newRow("whole, the size")
            << qint64(13) << Longer::Nothing << QByteArray("picture bytes");
        QTest::newRow("whole, above the size")
            << qint64(1 << 20) << Longer::Nothing << QByteArray("picture bytes");
    }
    void readStopsAtTheLimit() {
        QFETCH(qint64, limit);
        QFETCH(OutsideFile::Longer, longer);
        QFETCH(QByteArray, bytes);
        // Reading through a link also shows that FileSize is the target's size, not that of the
        // link.
        const OutsideFile::Contents contents =
            OutsideFile::Read(Path("link to sheet"), limit, longer);
        QVERIFY(contents.Read);
        QCOMPARE(contents.Bytes, bytes);
        QCOMPARE(contents.FileSize, 13);
        QCOMPARE(contents.Complete(), bytes.size() == 13);
    }

    // A huge sparse file costs nothing to be refused by size: only the limit is read, or
    // nothing at all when the caller has no use for a part.
    void hugeFileIsReadOnlyToTheLimit_data() {
        QTest::addColumn<OutsideFile::Longer>("longer");
        QTest::addColumn<qint64>("read");
        // Must equal the limit passed to Read in the test below.
        QTest::newRow("first bytes") << OutsideFile::Longer::FirstBytes << qint64(4096);
        QTest::newRow("nothing") << OutsideFile::Longer::Nothing << qint64(0);
    }
    void hugeFileIsReadOnlyToTheLimit() {
        QFETCH(OutsideFile::Longer, longer);
        QFETCH(qint64, read);
        QFile huge(Path("huge.bin"));
        // Opening for writing empties the file, so the second row starts afresh although the name
        // is reused.
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Extending an empty file writes no data. The size, 8589934592 bytes, needs 64 bits: the
        // cast comes before the shift because an int would overflow, and a size cut to 32 bits
        // would show as 0.
        QVERIFY(huge.resize(qint64(8) << 30));
        huge.close();
        const OutsideFile::Contents contents = OutsideFile::Read(huge.fileName(), 4096, longer);
        QVERIFY(contents.Read);
        // The unwritten part of a file reads as zeros, so 4096 zero bytes are expected, or an
        // empty array when "read" is 0.
        QCOMPARE(contents.Bytes, QByteArray(read, '\0'));
        QCOMPARE(contents.FileSize, qint64(8) << 30);
        QVERIFY(!contents.Complete());
    }

private:
    // For names in valid UTF-8 only; a name with other bytes has to go through LocalPath::Decode
    // and the overload below.
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // False if the file cannot be opened or takes fewer bytes than given. It is closed on return,
    // so the content is there for the next step.
    static bool Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Lives as long as the test object, so all tests share the folder; its destructor removes it
    // with its contents.
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(OutsideFileTest)
#include "tst_outsidefile.moc"
