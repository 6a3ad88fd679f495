// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures for a display of any ratio: the drawing for the ratio itself where one
// exists, else the next finer one reduced smoothly to the display's pixels, always covering the
// picture's layout size.

#include "ImagePreload.h"
#include "WindowPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QtTest>

namespace {

bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class WindowPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // First, while no image plugin is loaded: the window's own pictures, decoded ahead or read
    // at once, at every scale, have none of them loaded (each would be mapped, relocated and
    // initialised at start-up to be asked whether it reads a PNG).
    void loadsNoImagePlugin() {
        QVERIFY(!ImagePluginLoaded());
        ImagePreload::Start({WindowPictures::Resource(QStringLiteral("background.png"), 1),
                             WindowPictures::Resource(QStringLiteral("button111.png"), 2)});
        for (qreal ratio : {1.0, 2.0, 3.0}) {
            QVERIFY(!WindowPictures::Image(QStringLiteral("background.png"), ratio).isNull());
            QVERIFY(!WindowPictures::Image(QStringLiteral("button111.png"), ratio).isNull());
        }
        ImagePreload::Release();
        QVERIFY(!WindowPictures::Image(QStringLiteral("pointer.png"), 1).isNull());
        QVERIFY(!ImagePluginLoaded());
        // A read that leaves the format to be found loads them: the look is known to see them.
        QVERIFY(!QImage(QStringLiteral(":/art/exit.png")).isNull());
        if (!ImagePluginLoaded()) QSKIP("no image plugin is installed here");
    }

    void forEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("drawing"); // the resource the picture comes from
        QTest::addColumn<QSize>("device");
        QTest::newRow("1") << 1.0 << ":/art/exit.png" << QSize(17, 19);
        QTest::newRow("1.25") << 1.25 << ":/art/exit@2x.png" << QSize(21, 24);
        QTest::newRow("1.5") << 1.5 << ":/art/exit@2x.png" << QSize(26, 29);
        QTest::newRow("2") << 2.0 << ":/art/exit@2x.png" << QSize(34, 38);
        QTest::newRow("2.5") << 2.5 << ":/art/exit@3x.png" << QSize(43, 48);
        QTest::newRow("3") << 3.0 << ":/art/exit@3x.png" << QSize(51, 57);
        QTest::newRow("4, finer than any drawing") << 4.0 << ":/art/exit@3x.png" << QSize(68, 76);
    }

    void forEveryRatio() {
        QFETCH(qreal, ratio);
        QFETCH(QString, drawing);
        QFETCH(QSize, device);
        const QImage image = WindowPictures::Image(QStringLiteral("exit.png"), ratio);
        QCOMPARE(image.size(), device);
        QCOMPARE(image.devicePixelRatio(), ratio);
        QVERIFY(qAbs(image.deviceIndependentSize().width() - 17) < 0.5);
        QVERIFY(qAbs(image.deviceIndependentSize().height() - 19) < 0.5);
        const QImage source = QImage(drawing).convertToFormat(QImage::Format_ARGB32);
        QImage expected = source.size() == device ? source
                                                  : source.scaled(device, Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation);
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), expected);
        QCOMPARE(WindowPictures::Pixmap(QStringLiteral("exit.png"), ratio).devicePixelRatio(),
                 ratio);
    }

    void missingPicture() {
        QVERIFY(WindowPictures::Image(QStringLiteral("nothing.png"), 2).isNull());
        QCOMPARE(WindowPictures::Cursor(QStringLiteral("nothing.png"), QPoint(1, 1)).shape(),
                 Qt::PointingHandCursor);
    }

    void pointerKeepsItsHotSpot() {
        // Offscreen, as on every platform but X11, the hot spot stays in layout pixels.
        const QCursor pointer = WindowPictures::Cursor(QStringLiteral("pointer.png"), {11, 1}, 2);
        QCOMPARE(pointer.shape(), Qt::BitmapCursor);
        QCOMPARE(pointer.pixmap().size(), QSize(64, 64));
        QCOMPARE(pointer.pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(pointer.hotSpot(), QPoint(11, 1));
    }
};

QTEST_MAIN(WindowPicturesTest)
#include "tst_window_pictures.moc"
