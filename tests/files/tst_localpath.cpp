// SPDX-License-Identifier: GPL-3.0-or-later
// File names as bytes: every byte of a name survives the trip through text and back, names that
// are not UTF-8 show with replacement characters, file addresses give the bytes they escape,
// and a folder lists such names so that they open.

#include "LocalPath.h"
#include "OutsideFile.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

class LocalPathTest : public QObject {
    Q_OBJECT

private slots:
    void bytesSurviveText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("/art/sea.png") << "/art/sea.png";
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << u"café €"_qs;
        QTest::newRow("UTF-8 beyond the BMP") << QByteArray("\xf0\x9f\x82\xa1.png") << u"🂡.png"_qs;
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.png") << u"caf\ufffd.png"_qs;
        QTest::newRow("every high byte alone")
            << QByteArray("\x80\xbf\xc0\xff") << u"\ufffd\ufffd\ufffd\ufffd"_qs;
        QTest::newRow("a sequence cut short, then ASCII")
            << QByteArray("\xe2\x82x") << u"\ufffd\ufffdx"_qs;
        QTest::newRow("a sequence cut short at the end") << QByteArray("a\xc3") << u"a\ufffd"_qs;
        QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << u"\ufffd\ufffd"_qs;
        QTest::newRow("an encoded surrogate")
            << QByteArray("\xed\xb3\xa9") << u"\ufffd\ufffd\ufffd"_qs;
        QTest::newRow("beyond Unicode")
            << QByteArray("\xf4\x90\x80\x80") << u"\ufffd\ufffd\ufffd\ufffd"_qs;
        QTest::newRow("a replacement character of its own")
            << QByteArray("\xef\xbf\xbd") << u"\ufffd"_qs;
    }
    void bytesSurviveText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString text = LocalPath::Decode(bytes);
        QCOMPARE(LocalPath::Encode(text), bytes);
        QCOMPARE(LocalPath::Shown(text), shown);
        // Valid UTF-8 reads as Qt reads it, so the names Qt lists stay the same names.
        if (QString::fromUtf8(bytes).toUtf8() == bytes) QCOMPARE(text, QString::fromUtf8(bytes));
    }

    // Text that did not come from a file name: surrogates of its own are no stand-ins.
    void textThatHoldsSurrogates() {
        const QString paired = QString::fromUcs4(U"\U0001F0A1");
        QCOMPARE(LocalPath::Encode(paired), QByteArray("\xf0\x9f\x82\xa1"));
        QCOMPARE(LocalPath::Encode(QString(QChar(0xD800))), QByteArray("\xef\xbf\xbd"));
        // A high surrogate before a stand-in pairs with it: not the byte.
        const QChar surrogates[] = {QChar(0xD83C), QChar(0xDCA1)};
        const QString pair(surrogates, 2);
        QCOMPARE(LocalPath::Encode(pair), QByteArray("\xf0\x9f\x82\xa1"));
    }

    void fileAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("Latin-1 escape")
            << "file:///home/me/caf%E9.png" << QByteArray("/home/me/caf\xe9.png");
        QTest::newRow("UTF-8 escapes")
            << "file:///home/me/caf%C3%A9.png" << QByteArray("/home/me/caf\xc3\xa9.png");
        QTest::newRow("UTF-8 as it stands")
            << u"file:///home/me/café.png"_qs << QByteArray("/home/me/caf\xc3\xa9.png");
        QTest::newRow("a folder not UTF-8") << "file:///T%E9l%E9chargements/a%20b.png"
                                            << QByteArray("/T\xe9l\xe9"
                                                          "chargements/a b.png");
        QTest::newRow("an escaped percent sign") << "file:///100%25.png" << QByteArray("/100%.png");
        QTest::newRow("another host")
            << "file://server/share/x.png" << QByteArray("//server/share/x.png");
        QTest::newRow("a web address") << "https://example.org/caf%E9.png" << QByteArray();
        QTest::newRow("no path") << "file://" << QByteArray();
    }
    void fileAddresses() {
        QFETCH(QString, address);
        QFETCH(QByteArray, path);
        // As the drop's list of addresses gives them.
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), address.toUtf8() + "\r\n");
        QCOMPARE(data.urls().size(), 1);
        QCOMPARE(LocalPath::Encode(LocalPath::FromUrl(data.urls().first())), path);
        // Qt's own reading loses the byte.
        if (path.contains('\xe9'))
            QVERIFY(QFile::encodeName(data.urls().first().toLocalFile()) != path);
    }

    void listingKeepsEveryByte() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        const QList<QByteArray> names{"caf\xe9.png", "caf\xc3\xa9.png", "caf?.png", ".hidden",
                                      "\xff"};
        for (const QByteArray& name : names) {
            const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, name.constData(), size_t(name.size())), ssize_t(name.size()));
            ::close(fd);
        }
        int error = -1;
        const QStringList listed = LocalPath::List(dir.path(), &error);
        QCOMPARE(error, 0);
        QList<QByteArray> bytes;
        for (const QString& name : listed) {
            bytes << LocalPath::Encode(name);
            // Each listed name opens its own file.
            const OutsideFile::Contents file = OutsideFile::Read(dir.filePath(name), 100);
            QVERIFY2(file.Read, qPrintable(file.Error));
            QCOMPARE(file.Bytes, LocalPath::Encode(name));
        }
        std::sort(bytes.begin(), bytes.end());
        QList<QByteArray> expected = names;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(bytes, expected);

        QVERIFY(LocalPath::List(dir.filePath("missing"), &error).isEmpty());
        QCOMPARE(error, ENOENT);
        QVERIFY(LocalPath::List(dir.filePath("caf?.png"), &error).isEmpty());
        QCOMPARE(error, ENOTDIR);
    }
};

QTEST_GUILESS_MAIN(LocalPathTest)
#include "tst_localpath.moc"
