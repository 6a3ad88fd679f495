// Pictures decoded ahead on a worker are the pictures a plain read gives, handed out once.

#include "ImagePreload.h"
#include "PictureClip.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_MAIN(ImagePreloadTest)
#include "tst_imagepreload.moc"
