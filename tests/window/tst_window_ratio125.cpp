// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a display of device pixel ratio 1.25 (run with QT_SCALE_FACTOR=1.25): lines
// one layout pixel thin fall between device pixels, and must still show.

#include "WindowControls.h"
#include "WindowFixture.h"

#include <QFrame>

namespace {

constexpr qreal Ratio = 1.25;
const QColor LineGrey(150, 160, 170);

bool Near(QRgb a, QColor b, int tolerance = 12) {
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
           qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// The runs of pixels like `colour` down the column `x` of `image`.
int RunsDown(const QImage& image, int x, QColor colour) {
    int runs = 0;
    bool in = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool like = Near(image.pixel(x, y), colour);
        runs += like && !in;
        in = like;
    }
    return runs;
}

} // namespace

class WindowRatio125Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), Ratio); }

    // The high-score table's five rules, above the first row and under each of the four.
    void scoreTableRulesAllShow() {
        WindowFixture f;
        f.game->imgButton_Click(3);
        QCOMPARE(f.game->VisiblePanel(), 3);
        const QImage shot = f.game->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.devicePixelRatio(), Ratio);
        const QWidget* panel = Controls(*f.game).fraScreen[3];
        // Left of the names, where only the rules cross the column.
        const int x = qRound((panel->mapTo(f.game.get(), QPoint(19, 0)).x()) * Ratio);
        const QRect device(panel->mapTo(f.game.get(), QPoint(0, 0)) * Ratio, panel->size() * Ratio);
        QCOMPARE(RunsDown(shot.copy(device), x - device.left(), LineGrey), 5);
    }
};

WINDOW_TEST_MAIN(WindowRatio125Test)
#include "tst_window_ratio125.moc"
