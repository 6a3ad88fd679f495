// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures decoded ahead on a worker are the pictures a plain read gives, handed out once.

#include "ImagePreload.h"
#include "PictureClip.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class ImagePreloadTest : public QObject {
    Q_OBJECT

private slots:
    void preloadedSheetsLoadAsTheFileWould() {
        QTemporaryDir dir;
        QImage sheet(180, 780, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter(&sheet).fillRect(120, 720, 60, 60, QColor(10, 200, 30)); // cell 38
        const QString path = dir.filePath("sea.png");
        QVERIFY(sheet.save(path, "PNG"));
        QFile text(dir.filePath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();

        ImagePreload::Start({path, text.fileName(), dir.filePath("missing.png")});
        PictureClip clip;
        QVERIFY(clip.Load(path));
        QCOMPARE(clip.GraphicCell(38).pixelColor(30, 30), QColor(10, 200, 30));
        QCOMPARE(clip.Picture().convertToFormat(QImage::Format_RGB32), sheet);
        // Handed out once: a second load reads the file as it is now.
        sheet.fill(Qt::black);
        QVERIFY(sheet.save(path, "PNG"));
        QVERIFY(clip.Load(path));
        QCOMPARE(clip.GraphicCell(38).pixelColor(30, 30), QColor(0, 0, 0));
        // What the worker could not decode fails as a plain load does.
        QVERIFY(ImagePreload::Take(text.fileName()).isNull());
        QVERIFY(!clip.Load(text.fileName()));
        QVERIFY(!clip.ErrorString().isEmpty());
        QVERIFY(ImagePreload::Take(dir.filePath("other.png")).isNull());
    }

    // A pipe, or a link to one or to a device, among the pictures: the worker opens none of
    // them (it would wait for a writer for good, and the window for the worker).
    void pipesAndDevicesAreNotOpened() {
        QTemporaryDir dir;
        const QString sheet = dir.filePath("sea.png");
        QVERIFY(QImage(180, 780, QImage::Format_RGB32).save(sheet, "PNG"));
        const QString pipe = dir.filePath("pipe.png");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, dir.filePath("link to pipe.png")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("zero.png")));
        const QStringList paths{pipe, dir.filePath("link to pipe.png"), dir.filePath("zero.png"),
                                sheet};
        ImagePreload::Start(paths);
        QCOMPARE(ImagePreload::Take(sheet).size(), QSize(180, 780));
        for (const QString& path : paths) QVERIFY(ImagePreload::Take(path).isNull());
    }

    // Once handed out, or once start-up is over, the preloader keeps no copy of a picture.
    void nothingIsKeptOnceUsed() {
        QTemporaryDir dir;
        QStringList paths;
        for (const char* name : {"a.png", "b.png"}) {
            paths << dir.filePath(QString::fromLatin1(name));
            QVERIFY(QImage(180, 780, QImage::Format_RGB32).save(paths.back(), "PNG"));
        }
        ImagePreload::Start(paths);
        QImage taken = ImagePreload::Take(paths[0]);
        QVERIFY(!taken.isNull());
        ImagePreload::Release(); // also waits for the workers to be done
        QVERIFY2(taken.isDetached(), "the preloader still shares the picture it handed out");
        QVERIFY(ImagePreload::Take(paths[1]).isNull());
    }
};

QTEST_MAIN(ImagePreloadTest)
#include "tst_imagepreload.moc"
