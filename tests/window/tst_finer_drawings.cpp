// SPDX-License-Identifier: GPL-3.0-or-later
// The finer drawings as the program has them: not built in, but read from the resource file in
// the data folder once a display needs one; without a usable file the 1x drawings are scaled up.
// This suite links the window as the program does, without the drawings the tests link in.

#include "WindowPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Background = QStringLiteral("background.png");

QImage Drawing(const QString& file) {
    return QImage(QStringLiteral(QUATRELO_ART_PICTURES_DIR "/") + file);
}

bool SamePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// The name of a resource file as the resource compiler stores it.
QByteArray StoredName(const QString& name) {
    QByteArray bytes;
    for (QChar c : name) bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return bytes;
}

QByteArray Contents(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class FinerDrawingsTest : public QObject {
    Q_OBJECT

private slots:
    // In this order: before the file is read, with files that cannot be used, then with the
    // data folder's own file.
    void notPartOfTheProgram() {
        QVERIFY(QFileInfo::exists(QStringLiteral(":/art/background.png")));
        QVERIFY(!QFileInfo::exists(QStringLiteral(":/art/background@2x.png")));
        QVERIFY(!QFileInfo::exists(QStringLiteral(":/art/background@3x.png")));
    }

    // The program itself carries the 1x drawings only; the data folder's file the finer ones.
    void theProgramsFileHoldsNone() {
        const QByteArray program = Contents(QUATRELO_PROGRAM);
        const QByteArray finer = Contents(QUATRELO_FINER_PICTURES_FILE);
        QVERIFY(!program.isEmpty() && !finer.isEmpty());
        QVERIFY(program.contains(StoredName(QStringLiteral("background.png"))));
        for (const char* name : {"background@2x.png", "background@3x.png", "exit@2x.png"}) {
            QVERIFY2(!program.contains(StoredName(QLatin1String(name))), name);
            QVERIFY2(finer.contains(StoredName(QLatin1String(name))), name);
        }
    }

    // No file beside this program: the 1x drawing, scaled to the display's pixels.
    void withoutTheFileTheCoarseDrawingIsScaled() {
        const QImage image = WindowPictures::Image(Background, 2);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), Drawing(QStringLiteral("background@2x.png")).size());
        QVERIFY(!SamePixels(image, Drawing(QStringLiteral("background@2x.png"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral(":/art/background@2x.png")));
    }

    void unusableFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder"); // a folder of the file's name instead
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("not a resource file\n") << false;
        QTest::newRow("header only") << QByteArray("qres\0\0\0\3", 8) << false;
        QTest::newRow("folder") << QByteArray() << true;
    }
    void unusableFilesAreRefused() {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QString path = data.filePath(QLatin1String(WindowPictures::FinerDrawingsFile));
        if (folder)
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(WriteFile(path, content));
        QVERIFY(!WindowPictures::RegisterFinerDrawings(data.path()));
        QVERIFY(!WindowPictures::RegisterFinerDrawings(data.filePath(QStringLiteral("none"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral(":/art/background@2x.png")));
        QVERIFY(!WindowPictures::Image(Background, 3).isNull());
    }

    // The data folder's file: each drawing exactly as drawn, and the ratios between drawings
    // made from the finer one.
    void theDataFoldersFileGivesEachDrawing() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QVERIFY(QFile::copy(QStringLiteral(QUATRELO_FINER_PICTURES_FILE),
                            data.filePath(QLatin1String(WindowPictures::FinerDrawingsFile))));
        QVERIFY(WindowPictures::RegisterFinerDrawings(data.path()));
        for (const char* name : {"background", "button111", "exit", "pointer"}) {
            for (int scale : {2, 3}) {
                const QString file =
                    QStringLiteral("%1@%2x.png").arg(QLatin1String(name)).arg(scale);
                const QImage image =
                    WindowPictures::Image(QLatin1String(name) + QStringLiteral(".png"), scale);
                QCOMPARE(image.devicePixelRatio(), qreal(scale));
                QVERIFY2(SamePixels(image, Drawing(file)), qPrintable(file));
            }
        }
        const QImage between = WindowPictures::Image(Background, 1.5);
        const QImage finer = Drawing(QStringLiteral("background@2x.png"));
        const QImage expected =
            finer.scaled(qRound(finer.width() * 0.75), qRound(finer.height() * 0.75),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(SamePixels(between, expected));
    }
};

QTEST_MAIN(FinerDrawingsTest)
#include "tst_finer_drawings.moc"
