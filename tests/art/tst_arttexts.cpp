// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the window's pictures carry (the title, the counters' captions, the button words,
// "online"): each reaches a contrast ratio of 4.5:1 against every pixel behind its letters, in
// the pictures the program shows. The generator records each text's colour and place, and draws
// each such picture once more without the letters: where the two differ lie the letters, and
// the second holds what lies behind them.

#include "ContrastRatio.h"
#include "QuatreloArt.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const QColor Base(QuatreloArt::BaseRed, QuatreloArt::BaseGreen, QuatreloArt::BaseBlue);

// The picture as it shows on the window's background colour.
QImage OnBase(const QImage& picture) {
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(Base);
    QPainter p(&image);
    p.drawImage(0, 0, picture);
    return image;
}

// How much of `colour` covers the pixel that shows `drawn` over `behind`, 0 to 1: measured in the
// channel where the colour differs most from what lies behind.
double Coverage(QRgb drawn, QRgb behind, QRgb colour) {
    int diff = 0, range = 0;
    for (int shift : {16, 8, 0}) {
        const int under = (behind >> shift) & 0xff;
        const int span = std::abs(int((colour >> shift) & 0xff) - under);
        if (span > range) {
            range = span;
            diff = std::abs(int((drawn >> shift) & 0xff) - under);
        }
    }
    return range == 0 ? 0.0 : double(diff) / range;
}

} // namespace

class ArtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void textsStandOut_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QRect>("box");
        QFile record(QStringLiteral(QUATRELO_ART_TEXTS_DIR "/texts.tsv"));
        QVERIFY2(record.open(QIODevice::ReadOnly), qPrintable(record.fileName()));
        int rows = 0;
        while (!record.atEnd()) {
            const QStringList fields = QString::fromUtf8(record.readLine()).chopped(1).split('\t');
            QCOMPARE(fields.size(), 7);
            const QRect box(fields[2].toInt(), fields[3].toInt(), fields[4].toInt(),
                            fields[5].toInt());
            QTest::addRow("%s in %s", qPrintable(fields[6]), qPrintable(fields[0]))
                << fields[0] << QColor(fields[1]) << box;
            ++rows;
        }
        // The title, the two captions, four words on each of the five columns, "online", "?".
        QVERIFY(rows >= 10);
    }

    void textsStandOut() {
        QFETCH(QString, picture);
        QFETCH(QColor, colour);
        QFETCH(QRect, box);
        const QImage drawn = OnBase(QImage(QuatreloArt::resource(qPrintable(picture))));
        const QImage behind =
            OnBase(QImage(QStringLiteral(QUATRELO_ART_TEXTS_DIR "/behind-") + picture));
        QVERIFY(!drawn.isNull());
        QCOMPARE(behind.size(), drawn.size());
        const QRect area = box.intersected(drawn.rect());
        double worst = 1e9;
        QRgb worstBehind = 0;
        int letters = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (Coverage(drawn.pixel(x, y), behind.pixel(x, y), colour.rgb()) <= 0.3) continue;
                ++letters;
                const double ratio = ContrastRatio(colour.rgb(), behind.pixel(x, y));
                if (ratio < worst) {
                    worst = ratio;
                    worstBehind = behind.pixel(x, y);
                }
            }
        }
        QVERIFY2(letters > 0, "no letters drawn");
        const QString figures = QStringLiteral("%1 on %2, %3:1")
                                    .arg(colour.name(), QColor(worstBehind).name())
                                    .arg(worst, 0, 'f', 2);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(worst >= LegibleContrast, qPrintable(figures));
    }
};

QTEST_GUILESS_MAIN(ArtTextsTest)
#include "tst_arttexts.moc"
