// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a display of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): its
// pictures are the drawings made for that ratio, shown one to one, with sharp edges; the squares'
// marks and the time bar are drawn on the display's own pixels; card cells, which exist at one
// size only, are enlarged smoothly.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ColourRef.h"
#include "ControlLabel.h"
#include "ProgBar.h"
#include "SquareWidget.h"

#include <QLabel>

namespace {

constexpr qreal Ratio = 2;

bool Near(QRgb a, QRgb b, int tolerance = 6) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The pixels strictly between `from` and `to` (device pixels, along a row or a column) that are
// like neither end: the blur across an edge running between them.
int Intermediates(const QImage& image, QPoint from, QPoint to) {
    const QRgb a = image.pixel(from);
    const QRgb b = image.pixel(to);
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    int count = 0;
    for (QPoint p = from + step; p != to; p += step) {
        const QRgb c = image.pixel(p);
        count += !Near(c, a) && !Near(c, b);
    }
    return count;
}

// Device pixels of `shot` (a grab at the window's ratio) in `area` (layout pixels) that differ
// from `picture` laid at `at` (layout pixels).
int Differences(const QImage& shot, const QImage& picture, QRect area, QPoint at) {
    int count = 0;
    const QRect device(area.topLeft() * Ratio, area.size() * Ratio);
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            count += shot.pixel(x, y) != picture.pixel(x - at.x() * Ratio, y - at.y() * Ratio);
    return count;
}

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class WindowRatio2Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), Ratio); }

    void windowArtAtTheDisplaysResolution() {
        WindowFixture f;
        QCOMPARE(f.game->devicePixelRatioF(), Ratio);
        const QImage shot = Rgb(f.game->grab().toImage());
        QCOMPARE(shot.devicePixelRatio(), Ratio);
        QCOMPARE(shot.size(), QSize(798, 822));

        // The title band between the corner controls and the button column show their drawings
        // for ratio 2 pixel for pixel.
        const QImage background = Rgb(QImage(":/art/background@2x.png"));
        QCOMPARE(background.size(), QSize(794, 820));
        QCOMPARE(Differences(shot, background, QRect(60, 0, 270, 46), QPoint(0, 0)), 0);
        const QImage column = Rgb(QImage(":/art/button111@2x.png"));
        QCOMPARE(column.size(), QSize(102, 388));
        QCOMPARE(Differences(shot, column, QRect(342, 100, 51, 194), QPoint(342, 100)), 0);

        // One-pixel lines of the art are two device pixels with no blur on either side: the
        // dark line under the title band (layout row 46) and the rail's outline (column 342).
        const int x = 345 * Ratio;
        QCOMPARE(Intermediates(shot, QPoint(x, 45 * Ratio), QPoint(x, 46 * Ratio)), 0);
        QCOMPARE(Intermediates(shot, QPoint(x, 46 * Ratio + 1), QPoint(x, 47 * Ratio + 1)), 0);
        QCOMPARE(shot.pixel(x, 46 * Ratio), shot.pixel(x, 46 * Ratio + 1));
        const int y = 130 * Ratio;
        QVERIFY(Intermediates(shot, QPoint(341 * Ratio - 1, y), QPoint(342 * Ratio, y)) <= 1);
        QVERIFY(Intermediates(shot, QPoint(342 * Ratio + 1, y), QPoint(343 * Ratio + 1, y)) <= 1);
    }

    void picturesCarryTheRatio() {
        WindowFixture f;
        frmGame& w = *f.game;
        const QList<std::pair<const QLabel*, QSize>> pictures{
            {Controls(w).Image2, {51, 194}},     {Controls(w).imgMinimaize, {17, 17}},
            {Controls(w).Image1, {17, 19}},      {Controls(w).imgWebLink, {27, 59}},
            {Controls(w).imgMouse[0], {36, 44}}, {Controls(w).imgMouse[1], {30, 40}},
            {Controls(w).imgMouse[2], {30, 40}}, {Controls(w).Picture2, {26, 29}},
            {Controls(w).imgErasor, {37, 37}},
        };
        for (const auto& [label, size] : pictures) {
            const QPixmap pixmap = label->pixmap();
            QCOMPARE(pixmap.devicePixelRatio(), Ratio);
            QCOMPARE(pixmap.size(), size * 2);
            QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        }
    }

    void activeCardFrameIsSharp() {
        WindowFixture f;
        f.Play(0, 5, 6);
        SquareWidget* square = Controls(*f.game).picMat[12];
        const QImage shot = Rgb(square->grab().toImage());
        QCOMPARE(shot.size(), QSize(128, 128));
        // Along the middle row: the card, the red frame, the card again.
        const int y = 64;
        const QRgb card = shot.pixel(40, y); // the drawing area starts at device pixel 4
        const QRgb frame = qRgb(qRed(card), 0, 0);
        int first = -1, last = -1;
        for (int x = 4; x < 30; ++x) {
            if (shot.pixel(x, y) == frame) {
                if (first < 0) first = x;
                last = x;
            }
        }
        QVERIFY2(first > 0, "no frame");
        QCOMPARE(shot.pixel(first - 1, y), card);
        // Three pixels of pen at the layout's resolution, six on the display's.
        QCOMPARE(last - first + 1, 6);
        QCOMPARE(Intermediates(shot, QPoint(first - 1, y), QPoint(first, y)), 0);
        QCOMPARE(Intermediates(shot, QPoint(last, y), QPoint(last + 2, y)), 0);
        QCOMPARE(shot.pixel(last + 1, y), card);
    }

    void cellsEnlargedSmoothlyMarksSharp_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 2") << 2.0;
        QTest::newRow("ratio 1.25") << 1.25;
        QTest::newRow("ratio 1.5") << 1.5;
    }

    void cellsEnlargedSmoothlyMarksSharp() {
        QFETCH(qreal, ratio);
        // A white card with a black stripe from column 20 to 39, framed over white.
        QImage card(60, 60, QImage::Format_RGB32);
        card.fill(Qt::white);
        for (int y = 0; y < 60; ++y)
            for (int x = 20; x < 40; ++x) card.setPixel(x, y, qRgb(0, 0, 0));
        SquareView view;
        view.SetDrawMode(DrawMode::MaskPen);
        view.SetDrawWidth(3);
        view.DrawFrame();
        const int side = qCeil(60 * ratio);
        QImage area(side, side, QImage::Format_RGB32);
        area.setDevicePixelRatio(ratio);
        SquareWidget::Compose(area, view, card, Qt::white);

        const int y = qRound(30 * ratio);
        // The frame on the left: only white and pure red, on whole device pixels.
        int red = 0;
        for (int x = 0; x < qRound(12 * ratio); ++x) {
            const QRgb c = area.pixel(x, y);
            QVERIFY2(c == qRgb(255, 255, 255) || c == qRgb(255, 0, 0),
                     qPrintable(QStringLiteral("pixel %1: %2").arg(x).arg(c, 0, 16)));
            red += c == qRgb(255, 0, 0);
        }
        // Three pixels of pen, as many device pixels as the ratio makes of them.
        QVERIFY2(red >= qFloor(3 * ratio) && red <= qCeil(3 * ratio),
                 qPrintable(QString::number(red)));
        // The stripe's edge blends over a pixel or two.
        int grey = 0;
        for (int x = qRound(20 * ratio) - 3; x <= qRound(20 * ratio) + 3; ++x)
            grey += qGray(area.pixel(x, y)) > 8 && qGray(area.pixel(x, y)) < 247;
        QVERIFY(grey >= 1);
        QVERIFY(grey <= 2);
    }

    void timeBarOnDevicePixels() {
        WindowFixture f;
        f.Play(4, 5, 6);
        ProgBar& bar = *Controls(*f.game).prbTime;
        QVERIFY(bar.isVisible());
        QVERIFY(bar.SetValue(bar.Max() / 2));
        const QImage shot = Rgb(bar.grab().toImage());
        QCOMPARE(shot.size(), QSize(26, 526));

        // The same bar laid out on a surface of the display's size.
        ProgBar reference;
        reference.ReadProperties(ProgBar::TimeBarSettings());
        QVERIFY(reference.SetMax(bar.Max()));
        QVERIFY(reference.SetValue(bar.Value()));
        const QRgb untouched = qRgb(1, 2, 3);
        QImage expected(26, 526, QImage::Format_RGB32);
        expected.fill(untouched);
        QPainter painter(&expected);
        reference.Paint(painter, expected.size());
        painter.end();
        int compared = 0;
        for (int y = 0; y < 526; ++y) {
            for (int x = 0; x < 26; ++x) {
                if (expected.pixel(x, y) == untouched) continue;
                QCOMPARE(shot.pixel(x, y), expected.pixel(x, y));
                ++compared;
            }
        }
        QVERIFY(compared > 26 * 500);
        // Half full: the bar's part ends on device row 263, which no whole layout row can give
        // (the layout's resolution would end it at layout row 132, device row 264).
        QCOMPARE(bar.Percent(), 50);
        QCOMPARE(shot.pixel(0, 263), ToQColor(bar.BackColour()).rgb());
        QVERIFY(shot.pixel(0, 262) != ToQColor(bar.BackColour()).rgb());
    }
};

WINDOW_TEST_MAIN(WindowRatio2Test)
#include "tst_window_ratio2.moc"
