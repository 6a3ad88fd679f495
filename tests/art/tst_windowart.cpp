// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures as the program gets them: built-in resources of quatrelo_art.

#include "ContrastRatio.h"
#include "QuatreloArt.h"

#include <QImage>
#include <QRect>
#include <QtTest>
#include <algorithm>

namespace {

constexpr QRgb Base = 0xff000000u | (QuatreloArt::BaseRed << 16) | (QuatreloArt::BaseGreen << 8) |
                      QuatreloArt::BaseBlue;

// Click areas of the menu buttons inside the column, from the window's layout.
const QRect playArea(6, 144, 37, 36);
const QRect menuArea(6, 98, 39, 38);
const QRect helpArea(6, 6, 39, 38);
const QRect scoreArea(6, 54, 39, 37);

double meanLuminance(const QImage& image, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) sum += qGray(image.pixel(x, y));
    return sum / (area.width() * area.height());
}

} // namespace

class WindowArtTest : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void backgroundKeepsTheWindowColour();
    void pressedColumns_data();
    void pressedColumns();
    void pointerHotSpotIsTheFingertip();
    void finerDrawings_data();
    void finerDrawings();
    void soundSwitchLooks();
};

void WindowArtTest::pictures_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    // Pictures laid on panels of unknown colour must let that colour show around them.
    QTest::addColumn<bool>("transparentSurround");

    for (const QuatreloArt::WindowPicture& picture : QuatreloArt::windowPictures)
        QTest::newRow(picture.name)
            << QuatreloArt::resource(picture.name) << QSize(picture.width, picture.height)
            << picture.transparentSurround;
}

void WindowArtTest::pictures() {
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(bool, transparentSurround);

    const QImage image(resource);
    QVERIFY2(!image.isNull(), qPrintable(resource));
    QCOMPARE(image.size(), size);

    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    if (transparentSurround) {
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        QVERIFY(opaque > image.width() * image.height() / 5);
    } else {
        QCOMPARE(opaque, image.width() * image.height());
    }
}

void WindowArtTest::backgroundKeepsTheWindowColour() {
    // The window's client area is larger than the picture and shows the background colour
    // beyond it, so the picture's own plain areas must be exactly that colour.
    // The board, whose grey box always covers the middle, is left out of the count.
    const QImage image = QImage(QuatreloArt::background()).convertToFormat(QImage::Format_RGB32);
    const QRect board(44, 54, 275, 275);
    QHash<QRgb, int> counts;
    int counted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!board.contains(x, y)) {
                ++counts[image.pixel(x, y)];
                ++counted;
            }
        }
    }
    const auto mode = std::max_element(counts.cbegin(), counts.cend());
    QCOMPARE(QColor(mode.key()), QColor(Base));
    QVERIFY2(mode.value() > counted / 4, qPrintable(QString::number(mode.value())));

    // Between the board and the button column, and at the foot beside the counters.
    for (const QPoint& plain : {QPoint(330, 200), QPoint(160, 400), QPoint(385, 70)})
        QCOMPARE(QColor(image.pixel(plain)), QColor(Base));
}

void WindowArtTest::pressedColumns_data() {
    QTest::addColumn<int>("resource");
    QTest::addColumn<QRect>("area");
    QTest::newRow("105 play") << 105 << playArea;
    QTest::newRow("106 menu") << 106 << menuArea;
    QTest::newRow("107 help") << 107 << helpArea;
    QTest::newRow("108 score") << 108 << scoreArea;
}

void WindowArtTest::pressedColumns() {
    // Holding a button must change that button and nothing else of the column.
    QFETCH(int, resource);
    QFETCH(QRect, area);
    const QImage rest =
        QImage(QuatreloArt::buttonColumn(111)).convertToFormat(QImage::Format_RGB32);
    const QImage held =
        QImage(QuatreloArt::buttonColumn(resource)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(held.size(), rest.size());

    // The key's shadow may reach two pixels beyond its click area.
    const QRect reach = area.adjusted(-2, -2, 2, 2);
    int changedInside = 0;
    for (int y = 0; y < rest.height(); ++y) {
        for (int x = 0; x < rest.width(); ++x) {
            const bool changed = rest.pixel(x, y) != held.pixel(x, y);
            if (reach.contains(x, y))
                changedInside += changed;
            else if (changed)
                QFAIL(qPrintable(
                    QStringLiteral("pixel (%1, %2) changed outside the key").arg(x).arg(y)));
        }
    }
    QVERIFY2(changedInside > area.width() * area.height() / 2,
             qPrintable(QString::number(changedInside)));
    // A held key sinks: it is darker than at rest.
    QVERIFY(meanLuminance(held, area) < meanLuminance(rest, area) - 10);
}

void WindowArtTest::pointerHotSpotIsTheFingertip() {
    const QImage pointer(QuatreloArt::pointer());
    const QPoint hot = QuatreloArt::pointerHotSpot;
    QVERIFY(QRect(QPoint(0, 0), pointer.size()).contains(hot));
    QVERIFY(qAlpha(pointer.pixel(hot)) >= 128);
    // Nothing of the hand lies above its tip.
    for (int y = 0; y < hot.y(); ++y)
        for (int x = 0; x < pointer.width(); ++x) QVERIFY(qAlpha(pointer.pixel(x, y)) < 128);
    // The finger is slim: the row of the tip is covered only near the hot spot.
    for (int x = 0; x < pointer.width(); ++x)
        if (qAlpha(pointer.pixel(x, hot.y())) >= 128) QVERIFY(qAbs(x - hot.x()) <= 3);
}

void WindowArtTest::finerDrawings_data() {
    pictures_data();
}

void WindowArtTest::finerDrawings() {
    // Every picture also exists drawn for displays of two and three device pixels to the pixel,
    // under Qt's names for them; reduced to the layout's size each is the same picture.
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(bool, transparentSurround);
    const QImage base = QImage(resource).convertToFormat(QImage::Format_ARGB32);
    for (int scale : {2, 3}) {
        QString name = resource;
        name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
        const QImage finer = QImage(name).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!finer.isNull(), qPrintable(name));
        QCOMPARE(finer.size(), size * scale);
        if (transparentSurround) {
            QCOMPARE(qAlpha(finer.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(finer.pixel(finer.width() - 1, finer.height() - 1)), 0);
        }
        const QImage reduced = finer.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = base.pixel(x, y), b = reduced.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                              qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
            }
        }
        difference /= 4.0 * size.width() * size.height();
        QVERIFY2(difference < 8,
                 qPrintable(QStringLiteral("%1 differs by %2").arg(name).arg(difference)));
    }
}

void WindowArtTest::soundSwitchLooks() {
    // Six looks, each its own: on and off, each at rest, under the pointer and held down; and
    // in each the sign stands out from the key's face as a text must. The face is what most of
    // the key shows, the sign its lightest pixels.
    QList<QImage> looks;
    for (bool on : {true, false}) {
        for (const char* look : {"", "hover", "pressed"}) {
            const QString name = QuatreloArt::sound(on, look);
            const QImage image = QImage(name).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!image.isNull(), qPrintable(name));
            for (const QImage& other : looks) QVERIFY2(image != other, qPrintable(name));
            looks << image;
            for (int scale : {1, 3}) {
                QString file = name;
                if (scale > 1) file.insert(file.size() - 4, QStringLiteral("@3x"));
                const QImage drawn = QImage(file).convertToFormat(QImage::Format_ARGB32);
                QList<QRgb> opaque;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (qAlpha(drawn.pixel(x, y)) == 255) opaque << drawn.pixel(x, y);
                std::sort(opaque.begin(), opaque.end(), [](QRgb a, QRgb b) {
                    return RelativeLuminance(a) < RelativeLuminance(b);
                });
                QVERIFY(!opaque.isEmpty());
                const QRgb face = opaque[opaque.size() / 2], sign = opaque.last();
                QVERIFY2(
                    ContrastRatio(face, sign) >= LegibleContrast,
                    qPrintable(QStringLiteral("%1: %2").arg(file).arg(ContrastRatio(face, sign))));
            }
        }
    }
}

QTEST_GUILESS_MAIN(WindowArtTest)
#include "tst_windowart.moc"
