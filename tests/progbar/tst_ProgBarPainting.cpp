// SPDX-License-Identifier: GPL-3.0-or-later
// The bar's pixels, painted onto an image filled beforehand with a colour the bar never uses,
// so that pixels the bar must leave alone show.

#include "ProgBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
const QRgb Sentinel = qRgb(0x5A, 0x01, 0xA5);
constexpr ProgBar::Colour BarColour = 0x00336699; // red 0x99, green 0x66, blue 0x33
constexpr ProgBar::Colour Back = 0x00CCBBAA;

struct Region {
    QRect rect;
    QRgb colour;
};

QRgb Rgb(ProgBar::Colour c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A bar loaded from a store, so that settings no setter would accept can be painted too.
struct Setup {
    int direction = 3;
    int style = 1;
    int percent = 0;
    ProgBar::Colour start = BarColour;
    ProgBar::Colour end = BarColour;
};

void Load(ProgBar& bar, const Setup& s) {
    PropertyBag bag;
    bag.Set("FillDirection", s.direction);
    bag.Set("BarStyle", s.style);
    bag.Set("Percent", QVariant::fromValue(static_cast<std::uint8_t>(s.percent)));
    bag.Set("BarStartColour", QVariant::fromValue(s.start));
    bag.Set("BarEndColour", QVariant::fromValue(s.end));
    bag.Set("BackColour", QVariant::fromValue(Back));
    bar.ReadProperties(bag);
}

QImage SentinelImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Sentinel);
    return image;
}

QImage PaintOnSentinel(ProgBar& bar, QSize size) {
    QImage image = SentinelImage(size);
    QPainter painter(&image);
    bar.Paint(painter, size);
    return image;
}

QImage Expected(QSize size, const QList<Region>& regions) {
    QImage image = SentinelImage(size);
    for (const Region& r : regions)
        for (int y = r.rect.top(); y <= r.rect.bottom(); ++y)
            for (int x = r.rect.left(); x <= r.rect.right(); ++x) image.setPixel(x, y, r.colour);
    return image;
}

// Empty when equal, else where and how the first row that differs does.
QString Difference(const QImage& got, const QImage& want) {
    if (got.size() != want.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(want.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return {};
}

// The bounding box of every pixel that differs from the given colour.
QRect Ink(const QImage& image, QRgb background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

// Whether some pixel in the area is all but black: the core of a black glyph's stroke (its
// edges are blended with what lies under it).
bool HasBlackInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 0x20 && qGreen(p) < 0x20 && qBlue(p) < 0x20) return true;
        }
    return false;
}

ProgBar::DepthQuery Depth(int bits) {
    return [bits](const QPaintDevice&) { return bits; };
}
} // namespace

Q_DECLARE_METATYPE(Setup)

class TestProgBarPainting : public QObject {
    Q_OBJECT

private slots:
    // A solid bar: its fill edge is the fill line rounded half to even, the remainder starts
    // at the same edge.
    void solidBar_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("rest");
        const QSize narrow(13, 5), tall(13, 263);
        QTest::newRow("from left, 13 wide, 50%: columns 0-5")
            << narrow << Setup{3, 1, 50} << QRect(0, 0, 6, 5) << QRect(6, 0, 7, 5);
        QTest::newRow("from right, 13 wide, 50%: columns 6-12")
            << narrow << Setup{2, 1, 50} << QRect(6, 0, 7, 5) << QRect(0, 0, 6, 5);
        QTest::newRow("from top, 263 high, 50%: bottom edge 132")
            << tall << Setup{1, 1, 50} << QRect(0, 0, 13, 132) << QRect(0, 132, 13, 131);
        QTest::newRow("from bottom, 263 high, 50%: top edge 132")
            << tall << Setup{0, 1, 50} << QRect(0, 132, 13, 131) << QRect(0, 0, 13, 132);
        QTest::newRow("from top, 29%")
            << QSize(4, 100) << Setup{1, 1, 29} << QRect(0, 0, 4, 29) << QRect(0, 29, 4, 71);
        QTest::newRow("100% leaves no remainder")
            << tall << Setup{1, 1, 100} << QRect(0, 0, 13, 263) << QRect();
        QTest::newRow("0% is all remainder")
            << narrow << Setup{3, 1, 0} << QRect() << QRect(0, 0, 13, 5);
        QTest::newRow("loaded 150% fills the bar and stays inside it")
            << tall << Setup{1, 1, 150} << QRect(0, 0, 13, 263) << QRect();
        QTest::newRow("loaded direction 7 at 50%: whole bar, then whole remainder")
            << narrow << Setup{7, 1, 50} << QRect() << QRect(0, 0, 13, 5);
        QTest::newRow("loaded direction 7 at 100%: whole bar")
            << narrow << Setup{7, 1, 100} << QRect(0, 0, 13, 5) << QRect();
        QTest::newRow("colour's high byte ignored")
            << narrow << Setup{3, 1, 50, 0xFF000000 | BarColour, BarColour} << QRect(0, 0, 6, 5)
            << QRect(6, 0, 7, 5);
    }
    void solidBar() {
        QFETCH(QSize, size);
        QFETCH(Setup, setup);
        QFETCH(QRect, bar);
        QFETCH(QRect, rest);
        ProgBar progBar;
        Load(progBar, setup);
        const QImage got = PaintOnSentinel(progBar, size);
        const QString diff =
            Difference(got, Expected(size, {{bar, Rgb(BarColour)}, {rest, Rgb(Back)}}));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A banded bar of one colour: bands stop short of the fill line by up to one band, the
    // strip between them and the remainder keeps what was there, and only a bar that reaches
    // its far end gets the end band.
    void bandedBar_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("depth");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("rest");
        const QSize timeBar(13, 263), square(64, 64);
        QTest::newRow("time bar 50%: bands 0-126, rows 130-131 untouched")
            << timeBar << 32 << Setup{1, 0, 50} << QRect(0, 0, 13, 130) << QRect(0, 132, 13, 131);
        QTest::newRow("time bar 100%: every band and the end band")
            << timeBar << 32 << Setup{1, 0, 100} << QRect(0, 0, 13, 263) << QRect();
        QTest::newRow("time bar 0%: no band at all")
            << timeBar << 32 << Setup{1, 0, 0} << QRect() << QRect(0, 0, 13, 263);
        QTest::newRow("64 bands from top, 50%")
            << square << 8 << Setup{1, 0, 50} << QRect(0, 0, 64, 31) << QRect(0, 32, 64, 32);
        QTest::newRow("64 bands from bottom, 50%")
            << square << 8 << Setup{0, 0, 50} << QRect(0, 33, 64, 31) << QRect(0, 0, 64, 32);
        QTest::newRow("64 bands from left, 50%")
            << square << 8 << Setup{3, 0, 50} << QRect(0, 0, 31, 64) << QRect(32, 0, 32, 64);
        QTest::newRow("64 bands from right, 50%")
            << square << 8 << Setup{2, 0, 50} << QRect(33, 0, 31, 64) << QRect(0, 0, 32, 64);
        QTest::newRow("from bottom, 0%")
            << square << 8 << Setup{0, 0, 0} << QRect() << QRect(0, 0, 64, 64);
        QTest::newRow("from right, 100%")
            << square << 8 << Setup{2, 0, 100} << QRect(0, 0, 64, 64) << QRect();
        QTest::newRow("from left, 100%")
            << square << 8 << Setup{3, 0, 100} << QRect(0, 0, 64, 64) << QRect();
        QTest::newRow("from bottom, 100%")
            << square << 8 << Setup{0, 0, 100} << QRect(0, 0, 64, 64) << QRect();
        QTest::newRow("1-bit display paints 64 bands")
            << square << 1 << Setup{1, 0, 50} << QRect(0, 0, 64, 31) << QRect(0, 32, 64, 32);
        QTest::newRow("15-bit display paints 32 bands of two rows")
            << square << 15 << Setup{1, 0, 50} << QRect(0, 0, 64, 30) << QRect(0, 32, 64, 32);
        // The last band fails at 99%, so the end band is painted and the remainder over it.
        QTest::newRow("99%: end band under the remainder")
            << square << 8 << Setup{1, 0, 99} << QRect(0, 0, 64, 63) << QRect(0, 63, 64, 1);
        QTest::newRow("98%: band 62 fails, no end band")
            << square << 8 << Setup{1, 0, 98} << QRect(0, 0, 64, 62) << QRect(0, 63, 64, 1);
        QTest::newRow("loaded style 5 paints banded")
            << square << 8 << Setup{1, 5, 50} << QRect(0, 0, 64, 31) << QRect(0, 32, 64, 32);
        QTest::newRow("loaded direction 9 at 50%: end band, then remainder over it")
            << square << 8 << Setup{9, 0, 50} << QRect() << QRect(0, 0, 64, 64);
        QTest::newRow("loaded direction 9 at 100%: whole bar in the end colour")
            << square << 8 << Setup{9, 0, 100} << QRect(0, 0, 64, 64) << QRect();
    }
    void bandedBar() {
        QFETCH(QSize, size);
        QFETCH(int, depth);
        QFETCH(Setup, setup);
        QFETCH(QRect, bar);
        QFETCH(QRect, rest);
        ProgBar progBar;
        progBar.SetDepthQuery(Depth(depth));
        Load(progBar, setup);
        const QImage got = PaintOnSentinel(progBar, size);
        const QString diff =
            Difference(got, Expected(size, {{bar, Rgb(BarColour)}, {rest, Rgb(Back)}}));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The gradient steps each channel evenly from the start colour towards the end colour, and
    // the end band is exactly the end colour. Over 256 rows and 256 bands, band i is row i; red
    // rises from 0 and blue falls from 255 by 255/256 a band, taken down to whole values.
    void gradientColours() {
        ProgBar bar;
        bar.SetDepthQuery(Depth(24));
        Load(bar, Setup{1, 0, 100, 0xFF0000, 0x0000FF});
        const QImage got = PaintOnSentinel(bar, QSize(3, 256));
        for (int i = 0; i < 255; ++i) {
            const QRgb want = qRgb(std::max(i - 1, 0), 0, 255 - i);
            QVERIFY2(got.pixel(1, i) == want, qPrintable(QString("row %1").arg(i)));
        }
        QCOMPARE(got.pixel(1, 255), qRgb(255, 0, 0));
    }

    // The time bar with two colours at 100%: the last band fails its test, so the end band from
    // row 262 is painted in exactly the end colour; the band above it is not.
    void timeBarEndBand() {
        ProgBar bar;
        bar.ReadProperties(ProgBar::TimeBarSettings());
        bar.SetBarStartColour(0x000000);
        bar.SetBarEndColour(0xFFFFFF);
        bar.SetPercent(100);
        const QImage got = PaintOnSentinel(bar, ProgBar::TimeBarSize());
        QCOMPARE(bar.BandCount(), std::int16_t{256});
        QCOMPARE(got.pixel(6, 262), qRgb(255, 255, 255));
        QCOMPARE(got.pixel(6, 261), qRgb(253, 253, 253));
        QCOMPARE(got.pixel(6, 0), qRgb(0, 0, 0));
        for (int y = 1; y < 262; ++y) QVERIFY(qRed(got.pixel(6, y)) >= qRed(got.pixel(6, y - 1)));
    }

    void colourDepthChoosesBands_data() {
        QTest::addColumn<int>("deviceDepth");
        QTest::addColumn<int>("colourDepth");
        QTest::addColumn<int>("bands");
        QTest::newRow("1 bit") << 1 << 4 << 64;
        QTest::newRow("2 bits") << 2 << 4 << 64;
        QTest::newRow("4 bits") << 4 << 4 << 64;
        QTest::newRow("8 bits") << 8 << 8 << 64;
        QTest::newRow("15 bits") << 15 << 15 << 32;
        QTest::newRow("16 bits") << 16 << 16 << 256;
        QTest::newRow("24 bits") << 24 << 24 << 256;
        QTest::newRow("32 bits") << 32 << 32 << 256;
        QTest::newRow("48 bits") << 48 << 4 << 64;
    }
    void colourDepthChoosesBands() {
        QFETCH(int, deviceDepth);
        QFETCH(int, colourDepth);
        QFETCH(int, bands);
        ProgBar bar;
        bar.SetDepthQuery(Depth(deviceDepth));
        PaintOnSentinel(bar, QSize(10, 10));
        QCOMPARE(bar.ColourDepth(), colourDepth);
        QCOMPARE(int(bar.BandCount()), bands);
    }

    // The depth is asked at the first paint only; a bar keeps its bands for life.
    void colourDepthAskedOnce() {
        ProgBar bar;
        int asked = 0;
        bar.SetDepthQuery([&asked](const QPaintDevice&) { return ++asked == 1 ? 15 : 32; });
        Load(bar, Setup{1, 0, 50});
        PaintOnSentinel(bar, QSize(64, 64));
        const QImage second = PaintOnSentinel(bar, QSize(64, 64));
        QCOMPARE(asked, 1);
        QCOMPARE(int(bar.BandCount()), 32);
        QCOMPARE(second.pixel(0, 30), Sentinel);
    }

    // Without a stand-in, the depth is the device's own.
    void colourDepthFromDevice_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("colourDepth");
        QTest::addColumn<int>("bands");
        QTest::newRow("32-bit image") << QImage::Format_RGB32 << 32 << 256;
        QTest::newRow("16-bit image") << QImage::Format_RGB16 << 16 << 256;
        QTest::newRow("1-bit image") << QImage::Format_Mono << 4 << 64;
    }
    void colourDepthFromDevice() {
        QFETCH(QImage::Format, format);
        QFETCH(int, colourDepth);
        QFETCH(int, bands);
        QImage image(10, 10, format);
        image.fill(0);
        ProgBar bar;
        QPainter painter(&image);
        bar.Paint(painter, image.size());
        QCOMPARE(bar.ColourDepth(), colourDepth);
        QCOMPARE(int(bar.BandCount()), bands);
    }

    void captionText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("showMessage");
        QTest::addColumn<bool>("showPercent");
        QTest::addColumn<bool>("showValue");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("caption");
        QTest::newRow("nothing shown") << "Time" << false << false << false << 30 << 40 << "";
        QTest::newRow("empty message") << "" << true << false << false << 30 << 40 << "";
        QTest::newRow("message only") << "Time" << true << false << false << 30 << 40 << "Time";
        QTest::newRow("message and percent")
            << "Time" << true << true << false << 30 << 40 << "Time 40%";
        QTest::newRow("value alone") << "Time" << false << false << true << 30 << 40 << "30/100";
        QTest::newRow("message and value")
            << "Left" << true << false << true << 30 << 40 << "Left 30/100";
        QTest::newRow("empty message and percent")
            << "" << true << true << false << 30 << 40 << "40%";
        QTest::newRow("percent 7") << "" << false << true << false << 7 << 7 << "7%";
        QTest::newRow("percent 100") << "" << false << true << false << 100 << 100 << "100%";
        QTest::newRow("negative value") << "" << false << false << true << -5 << 0 << "-5/100";
        QTest::newRow("both flags loaded: percent wins")
            << "" << false << true << true << 30 << 40 << "40%";
    }
    void captionText() {
        QFETCH(QString, message);
        QFETCH(bool, showMessage);
        QFETCH(bool, showPercent);
        QFETCH(bool, showValue);
        QFETCH(int, value);
        QFETCH(int, percent);
        QFETCH(QString, caption);
        PropertyBag bag;
        bag.Set("Message", message);
        bag.Set("ShowMessage", showMessage);
        bag.Set("ShowPercent", showPercent);
        bag.Set("ShowValue", showValue);
        bag.Set("Value", value);
        bag.Set("Percent", QVariant::fromValue(static_cast<std::uint8_t>(percent)));
        ProgBar bar;
        bar.ReadProperties(bag);
        QCOMPARE(bar.CaptionText(), caption);
    }

    // A horizontal caption is centred in the inner area, in the font colour, over the bar.
    void horizontalCaption() {
        ProgBar bar;
        Load(bar, Setup{3, 1, 50});
        bar.SetFontColour(0x000000);
        bar.SetMessage(QStringLiteral("IIIIIIIIII"));
        bar.SetShowMessage(true);
        const QSize size(120, 30);
        const QImage got = PaintOnSentinel(bar, size);
        const QImage plain = Expected(
            size, {{QRect(0, 0, 60, 30), Rgb(BarColour)}, {QRect(60, 0, 60, 30), Rgb(Back)}});
        QRect ink;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (got.pixel(x, y) != plain.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(std::abs(ink.center().x() - 60) <= 2,
                 qPrintable(QString::number(ink.center().x())));
        QVERIFY2(std::abs(ink.center().y() - 15) <= 3,
                 qPrintable(QString::number(ink.center().y())));
        QVERIFY(ink.width() > ink.height());
        // The caption comes after the bar, so it shows over both parts.
        QVERIFY(HasBlackInk(got, QRect(0, 0, 60, 30)));
        QVERIFY(HasBlackInk(got, QRect(60, 0, 60, 30)));
    }

    // A vertical caption stands in one centred column, one character a line.
    void verticalCaption() {
        ProgBar bar;
        Load(bar, Setup{3, 1, 0});
        bar.SetFontColour(0x000000);
        bar.SetMessage(QStringLiteral("HIH"));
        bar.SetShowMessage(true);
        bar.SetVerticalText(true);
        const QSize size(20, 120);
        const QImage got = PaintOnSentinel(bar, size);
        const QRect ink = Ink(got, Rgb(Back));
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.height() > 2 * ink.width());
        QVERIFY2(std::abs(ink.center().x() - 10) <= 2,
                 qPrintable(QString::number(ink.center().x())));
        QVERIFY2(std::abs(ink.center().y() - 60) <= 4,
                 qPrintable(QString::number(ink.center().y())));
        // Each character has its own line of the column.
        const double line = QFontMetricsF(bar.font(), &got).height();
        const double top = (size.height() - 3 * line) / 2;
        for (int k = 0; k < 3; ++k) {
            const QRect lineBox(0, int(std::ceil(top + k * line)), size.width(), int(line) - 1);
            QVERIFY2(!Ink(got.copy(lineBox), Rgb(Back)).isEmpty(),
                     qPrintable(QString("character %1").arg(k)));
        }
        QVERIFY(HasBlackInk(got, ink));
    }

    // With no caption shown, nothing but the bar is painted even when a message is set.
    void hiddenCaptionDrawsNothing() {
        ProgBar bar;
        Load(bar, Setup{3, 1, 0});
        bar.SetMessage(QStringLiteral("Time"));
        const QImage got = PaintOnSentinel(bar, QSize(60, 20));
        QVERIFY(Ink(got, Rgb(Back)).isEmpty());
    }

    // The widget paints its border and then the bar inside it, straight over what the surface
    // held: a strip the bar leaves alone keeps the previous paint's pixels.
    void widgetPaintsOverPreviousContent() {
        ProgBar bar;
        bar.ReadProperties(ProgBar::TimeBarSettings());
        bar.resize(ProgBar::TimeBarSize());
        QImage surface = SentinelImage(bar.size());
        bar.SetPercent(50);
        bar.render(&surface);
        QCOMPARE(surface.pixel(6, 129), qRgb(0xE0, 0xE0, 0xE0));
        QCOMPARE(surface.pixel(6, 130), Sentinel);
        QCOMPARE(surface.pixel(6, 131), Sentinel);
        QCOMPARE(surface.pixel(6, 132), qRgb(0x40, 0x40, 0x40));

        bar.SetValue(100);
        bar.render(&surface);
        bar.SetValue(50);
        bar.render(&surface);
        QCOMPARE(surface.pixel(6, 130), qRgb(0xE0, 0xE0, 0xE0));
        QCOMPARE(surface.pixel(6, 131), qRgb(0xE0, 0xE0, 0xE0));
        QCOMPARE(surface.pixel(6, 132), qRgb(0x40, 0x40, 0x40));
    }

    // The border surrounds the inner area, and the bar stays inside it even when a loaded
    // share beyond 100% would reach past its edge.
    void widgetBorder() {
        ProgBar bar;
        Load(bar, Setup{1, 1, 150});
        bar.SetBorderStyle(1);
        bar.resize(20, 10);
        QImage surface = SentinelImage(bar.size());
        bar.render(&surface);
        const QString diff =
            Difference(surface, Expected(bar.size(), {{QRect(0, 0, 20, 10), qRgb(0, 0, 0)},
                                                      {QRect(1, 1, 18, 8), Rgb(BarColour)}}));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A change of value paints only the strip of the bar between the two fill lines; what the
    // screen shows after each change is exactly what painting the whole bar would show.
    void valueChangesPaintAStripAsTheWholeBarWould_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("depth");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("border");
        QList<int> values;
        for (int v = 0; v <= 100; v += 3) values << v; // a master card, to the full bar
        values << 100 << 0 << 3 << 50 << 20 << 70 << 69 << 0 << 96 << 97 << 99 << 100 << 40 << 1;
        values_ = values;
        const QSize timeBar(13, 263), square(64, 64), small(7, 9);
        QTest::newRow("time bar") << timeBar << 32 << Setup{1, 0, 0, 0xE0E0E0, 0xE0E0E0} << 0;
        QTest::newRow("time bar, bordered") << timeBar << 32 << Setup{1, 0, 0} << 1;
        for (int direction = 0; direction < 4; ++direction) {
            QTest::addRow("gradient of 64 bands, direction %d", direction)
                << square << 8 << Setup{direction, 0, 0, 0x0000FF, 0xFF0000} << 0;
            QTest::addRow("solid, direction %d", direction)
                << square << 32 << Setup{direction} << 0;
            QTest::addRow("bands thinner than a pixel, direction %d", direction)
                << small << 32 << Setup{direction, 0, 0, 0x00FF00, 0xFF00FF} << 0;
        }
    }
    void valueChangesPaintAStripAsTheWholeBarWould() {
        QFETCH(QSize, size);
        QFETCH(int, depth);
        QFETCH(Setup, setup);
        QFETCH(int, border);
        ProgBar strips, whole;
        int partPaints = 0;
        for (ProgBar* bar : {&strips, &whole}) {
            bar->SetDepthQuery(Depth(depth));
            Load(*bar, setup);
            bar->SetBorderStyle(border);
            bar->resize(size + QSize(2 * border, 2 * border));
            bar->show();
            QVERIFY(QTest::qWaitForWindowExposed(bar));
        }
        PaintWatch watch(strips, [&](const QRegion& region) {
            if (!QRegion(strips.rect()).subtracted(region).isEmpty()) ++partPaints;
        });
        QCoreApplication::processEvents();
        for (int value : values_) {
            QVERIFY(strips.SetValue(value));
            QCoreApplication::processEvents(); // painted with the frame
            QVERIFY(whole.SetValue(value));
            whole.repaint();
            const QString diff = Difference(Shown(strips), Shown(whole));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("at %1: ").arg(value) + diff));
        }
        QVERIFY(partPaints > values_.size() / 2);
    }

private:
    // What the window system has of a bar shown as a window of its own.
    static QImage Shown(ProgBar& bar) {
        return QGuiApplication::primaryScreen()
            ->grabWindow(bar.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Reports the region of every paint a widget receives.
    class PaintWatch : public QObject {
    public:
        PaintWatch(QWidget& widget, std::function<void(const QRegion&)> seen)
            : seen_(std::move(seen)) {
            widget.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) seen_(static_cast<QPaintEvent*>(event)->region());
            return false;
        }

    private:
        std::function<void(const QRegion&)> seen_;
    };

    QList<int> values_;
};

QTEST_MAIN(TestProgBarPainting)
#include "tst_ProgBarPainting.moc"
