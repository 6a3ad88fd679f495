// SPDX-License-Identifier: GPL-3.0-or-later
// Every player can tell a skin's three colours apart: to normal vision, to each kind of
// dichromacy and in greyscale, on the plain cards and as the active card over a locked card.

#include "BoardViews.h"
#include "ColourVision.h"
#include "SkinSheets.h"

#include <QPainter>
#include <QtTest>

using views::Shown;
using vision::Kind;
using vision::Rgb;

namespace {

// The smallest CIE76 difference between the three colours under each simulated dichromacy, and
// their smallest difference in lightness.
constexpr double LeastDifference = 30;
constexpr double LeastLightness = 15;

// A sheet of flat discs in three colours, one colour per column, the quantity in discs.
QList<QImage> flatSheet(const std::array<QColor, 3>& colours) {
    QList<QImage> cells;
    for (int card = 0; card < sheets::Cards; ++card) {
        QImage cell(sheets::Cell, sheets::Cell, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter p(&cell);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[card % 3]);
        for (int i = 0; i < (card < 36 ? sheets::quantity(card) : 0); ++i)
            p.drawEllipse(QPoint(15 + 10 * i, 30), 4, 4);
        p.end();
        cells << cell;
    }
    return cells;
}

QString figures(const std::array<Rgb, 3>& colours) {
    QStringList parts;
    for (Kind kind : vision::Dichromacies)
        parts << QStringLiteral("%1 %2")
                     .arg(QLatin1String(vision::nameOf(kind)))
                     .arg(vision::smallestDifference(colours, kind), 0, 'f', 1);
    parts << QStringLiteral("L* %1").arg(vision::smallestLightnessDifference(colours), 0, 'f', 1);
    return parts.join(QStringLiteral(", "));
}

} // namespace

class ColourVisionTest : public QObject {
    Q_OBJECT

private slots:
    void labOfPrimaries_data();
    void labOfPrimaries();
    void measureOfKnownPalettes_data();
    void measureOfKnownPalettes();
    void everySkin_data();
    void everySkin();
};

void ColourVisionTest::labOfPrimaries_data() {
    // Published L*a*b* (D65) values of the sRGB primaries and of mid grey.
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("red") << QColor(255, 0, 0) << 53.24 << 80.09 << 67.20;
    QTest::newRow("green") << QColor(0, 255, 0) << 87.73 << -86.18 << 83.18;
    QTest::newRow("blue") << QColor(0, 0, 255) << 32.30 << 79.19 << -107.86;
    QTest::newRow("grey 128") << QColor(128, 128, 128) << 53.59 << 0.0 << 0.0;
}

void ColourVisionTest::labOfPrimaries() {
    QFETCH(QColor, colour);
    QFETCH(double, L);
    QFETCH(double, a);
    QFETCH(double, b);
    const vision::Lab lab = vision::labOf(vision::rgbOf(colour.rgb()));
    QVERIFY2(qAbs(lab.L - L) < 0.05 && qAbs(lab.a - a) < 0.05 && qAbs(lab.b - b) < 0.05,
             qPrintable(QStringLiteral("%1 %2 %3").arg(lab.L).arg(lab.a).arg(lab.b)));
}

void ColourVisionTest::measureOfKnownPalettes_data() {
    // The measure on flat colours, against figures worked out apart from this code.
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<QColor>("third");
    QTest::addColumn<double>("deuteranopia");
    QTest::addColumn<double>("protanopia");
    QTest::addColumn<double>("tritanopia");
    QTest::addColumn<double>("lightness");
    // Red and green become one olive for the red-blind and the green-blind.
    QTest::newRow("red, green, blue") << QColor(212, 42, 46) << QColor(58, 172, 64)
                                      << QColor(40, 88, 210) << 10.7 << 39.4 << 31.3 << 5.4;
    // Orange and sky blue stay apart for everyone but have the same lightness.
    QTest::newRow("orange, sky blue, black") << QColor(230, 159, 0) << QColor(86, 180, 233)
                                             << QColor(0, 0, 0) << 77.7 << 79.5 << 81.8 << 0.8;
}

void ColourVisionTest::measureOfKnownPalettes() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(QColor, third);
    QFETCH(double, deuteranopia);
    QFETCH(double, protanopia);
    QFETCH(double, tritanopia);
    QFETCH(double, lightness);
    const std::array<Rgb, 3> colours = vision::columnColours(flatSheet({first, second, third}));
    const std::array<std::pair<Kind, double>, 3> expected{{{Kind::Deuteranopia, deuteranopia},
                                                           {Kind::Protanopia, protanopia},
                                                           {Kind::Tritanopia, tritanopia}}};
    for (const auto& [kind, figure] : expected)
        QVERIFY2(qAbs(vision::smallestDifference(colours, kind) - figure) < 0.1,
                 qPrintable(figures(colours)));
    QVERIFY2(qAbs(vision::smallestLightnessDifference(colours) - lightness) < 0.1,
             qPrintable(figures(colours)));
}

void ColourVisionTest::everySkin_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Shown>("shown");
    for (const QString& file : sheets::skinFiles()) {
        for (Shown shown : {Shown::Plain, Shown::ActiveOverLocked})
            QTest::addRow("%s %s", qPrintable(file), views::nameOf(shown)) << file << shown;
    }
}

void ColourVisionTest::everySkin() {
    QFETCH(QString, file);
    QFETCH(Shown, shown);
    const QList<QImage> cells = views::cardsAsShown(file, shown);
    QVERIFY2(!cells.isEmpty(), qPrintable(file));
    const std::array<Rgb, 3> colours = vision::columnColours(cells);
    // The figures go to the log, for the record of each skin.
    qInfo("%s %s: %s", qPrintable(file), views::nameOf(shown), qPrintable(figures(colours)));
    for (Kind kind : vision::Dichromacies)
        QVERIFY2(vision::smallestDifference(colours, kind) >= LeastDifference,
                 qPrintable(figures(colours)));
    QVERIFY2(vision::smallestLightnessDifference(colours) >= LeastLightness,
             qPrintable(figures(colours)));
}

QTEST_MAIN(ColourVisionTest)
#include "tst_colourvision.moc"
