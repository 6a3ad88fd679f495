// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size changed on a real X server (1600 x 1400), with openbox and without a window
// manager: the X window takes the new size at once, stays wholly on the screen, and what the
// server shows is the window drawn afresh at the new ratio, every control of it, with no part
// left as it was drawn before. Skipped where Xvfb or openbox is missing.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ScreenZoom.h"
#include "XvfbFixture.h"

#include <QScreen>
#include <QWindow>

class WindowZoomX11Test : public QObject {
    Q_OBJECT

public:
    static XvfbFixture server;
    static QString unavailable;
    static bool withManager;

private slots:
    void initTestCase() {
        if (!unavailable.isEmpty()) {
            if (server.ToolMissing()) QSKIP(qPrintable(unavailable));
            QFAIL(qPrintable(unavailable));
        }
    }
    void cleanup() { ScreenZoom::SetPercent(100); }

    void drawnAfreshAtEachSize_data() {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QList<int>>("steps"); // presses: +1 larger, -1 smaller, 0 Ctrl+0
        QTest::addColumn<int>("percent");
        QTest::newRow("menu at 150 %") << 1 << QList<int>{1, 1} << 150;
        QTest::newRow("help at 200 %") << 2 << QList<int>{1, 1, 1, 1} << 200;
        QTest::newRow("scores at 300 %") << 3 << QList<int>{1, 1, 1, 1, 1, 1} << 300;
        QTest::newRow("menu back at 125 %")
            << 1 << QList<int>{1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1} << 125;
        QTest::newRow("help back at 100 %") << 2 << QList<int>{1, 1, 1, 0} << 100;
    }
    void drawnAfreshAtEachSize() {
        QFETCH(int, panel);
        QFETCH(QList<int>, steps);
        QFETCH(int, percent);
        WindowFixture f;
        frmGame& w = *f.game;
        // Near the screen's lower right corner, so that the larger sizes have to move back.
        w.move(1100, 900);
        QTest::qWait(200);
        if (panel != 2) w.imgButton_Click(int16_t(panel));
        for (int step : steps) {
            QTest::keyClick(&w,
                            step > 0   ? Qt::Key_Plus
                            : step < 0 ? Qt::Key_Minus
                                       : Qt::Key_0,
                            Qt::ControlModifier);
        }
        QCOMPARE(ScreenZoom::Percent(), percent);
        const QSize device(qRound(399 * percent / 100.0), qRound(411 * percent / 100.0));
        // The server's own idea of the window: its size and its place.
        QTRY_COMPARE(server.WindowSize(w.winId()), device);
        const QRect onServer(server.WindowPosition(w.winId()), device);
        QVERIFY2(QRect(0, 0, 1600, 1400).contains(onServer),
                 qPrintable(QStringLiteral("%1,%2").arg(onServer.x()).arg(onServer.y())));
        QTest::qWait(300);
        const QImage shown =
            w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), device);
        QCOMPARE(drawn.size(), device);
        int differing = 0;
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x)
                differing += shown.pixel(x, y) != drawn.pixel(x, y);
        QCOMPARE(differing, 0);
    }
};

XvfbFixture WindowZoomX11Test::server;
QString WindowZoomX11Test::unavailable;
bool WindowZoomX11Test::withManager = false;

int main(int argc, char** argv) {
    WindowZoomX11Test::withManager = qgetenv("QUATRELO_TEST_WM") == "openbox";
    XvfbFixture::Options options;
    options.screen = QStringLiteral("1600x1400x24");
    options.windowManager = WindowZoomX11Test::withManager;
    options.tools = {QStringLiteral("xwininfo")};
    if (WindowZoomX11Test::server.Start(options, &WindowZoomX11Test::unavailable)) {
        qputenv("DISPLAY", WindowZoomX11Test::server.Display().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    GameFonts::Load();
    WindowZoomX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_zoom_x11.moc"
