// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the pictures built into the program for its window, and the scalable
// icon installed beside them, which must show the same drawing.

#include "QuatreloIcon.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Checks each built-in picture for size, transparency and equality with its installed PNG, then
// reads the SVG as XML and finally has an external renderer draw it. PNGs are compared pixel for
// pixel, but the SVG drawing only by meanDifference, against the built-in picture of the same
// size. The _data slots supply the sizes, and Qt Test runs the slot of the matching name once per
// row.
const QString IconDir = QStringLiteral(QUATRELO_ICON_DIR);

// The mean difference of the colour channels, premultiplied by alpha, from 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    // Premultiplied, a fully transparent pixel is zero in all channels, so a colour hidden under
    // alpha 0 adds nothing to the sum.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    // Only the first image bounds the loops, so the second must be at least as large.
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                   qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
        }
    }
    // Four channels are averaged: if red alone is off by 40 everywhere, the result is 10.
    return sum / (4.0 * x.width() * x.height());
}

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void windowIconHasEverySize();
    void svgIsWellFormed();
    void svgShowsThePictures_data();
    void svgShowsThePictures();
};

void IconTest::pictures_data() {
    QTest::addColumn<int>("size");
    for (int size : QuatreloArt::IconSizes) QTest::addRow("%d", size) << size;
}

void IconTest::pictures() {
    QFETCH(int, size);
    const QImage image(QuatreloArt::iconPicture(size));
    QVERIFY2(!image.isNull(), qPrintable(QuatreloArt::iconPicture(size)));
    QCOMPARE(image.size(), QSize(size, size));
    // The plate's rounded corners let the taskbar show through; its middle is solid.
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    // The installed picture is the one the window shows.
    QCOMPARE(QImage(IconDir + QStringLiteral("/icon-%1.png").arg(size)), image);
}

void IconTest::windowIconHasEverySize() {
    const QIcon icon = QuatreloArt::windowIcon();
    QList<QSize> expected;
    for (int size : QuatreloArt::IconSizes) expected << QSize(size, size);
    // Lists compare in order, so the icon must report its sizes in the order of IconSizes.
    QCOMPARE(icon.availableSizes(), expected);
}

void IconTest::svgIsWellFormed() {
    QFile file(IconDir + QStringLiteral("/icon.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int shapes = 0;
    bool root = true;
    // atEnd() also turns true on a parse error, so broken XML ends the loop and is told apart by
    // hasError() below.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (root) {
            QCOMPARE(xml.name(), QStringLiteral("svg"));
            QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
            QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")),
                     QStringLiteral("0 0 256 256"));
            root = false;
        }
        if (xml.name() == QStringLiteral("rect") || xml.name() == QStringLiteral("ellipse") ||
            xml.name() == QStringLiteral("polygon"))
            ++shapes;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // A bare svg root would pass every check above; at least five shapes are required, counted at
    // any depth.
    QVERIFY(shapes > 4);
}

void IconTest::svgShowsThePictures_data() {
    QTest::addColumn<int>("size");
    // At 256 one viewBox unit is one pixel; at 48 it is 0.1875 of a pixel, so thin details blur.
    // Both sizes need a built-in picture.
    QTest::newRow("48") << 48;
    QTest::newRow("256") << 256;
}

void IconTest::svgShowsThePictures() {
    QFETCH(int, size);
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (renderer.isEmpty()) QSKIP("rsvg-convert (librsvg2-bin) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("icon.png"));
    QProcess render;
    render.start(renderer, {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"),
                            QString::number(size), QStringLiteral("-o"), out,
                            IconDir + QStringLiteral("/icon.svg")});
    // This is also false when the renderer could not be started.
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    const QImage rendered(out);
    // A missing or unreadable output file loads as a null image of size 0 x 0 and stops here,
    // before meanDifference would divide by zero.
    QCOMPARE(rendered.size(), QSize(size, size));
    // Two renderers never agree pixel for pixel at the edges; a missing or misplaced shape
    // changes far more than this.
    const double difference = meanDifference(rendered, QImage(QuatreloArt::iconPicture(size)));
    // For scale, a shape over 2% of the picture that is off by 200 in all four channels already
    // gives 4.
    QVERIFY2(difference < 3.0, qPrintable(QString::number(difference)));
}

QTEST_MAIN(IconTest)
#include "tst_icon.moc"
