// SPDX-License-Identifier: GPL-3.0-or-later
// The game under a Wayland compositor (Weston's headless backend), natively through Qt's Wayland
// plugin: what the window paints reaches the compositor's screen, the rules window belongs to
// the main window, a minimised game leaves the screen (and takes the rules window with it), and
// what Wayland leaves to the compositor (where a window goes, the centring, the rules window
// beside the game, a move by the background) causes no warning. A headless Weston has no pointer
// or keyboard to drive, so presses are Qt's own: without a pointer the compositor knows, it
// refuses to start its move, and the window's own fallback is ignored. Skipped, and said so,
// when Weston is not installed; a Weston that does not start fails the suite.

#include "WindowFixture.h"

#include "ProgramIdentity.h"
#include "RulesWindow.h"
#include "WestonFixture.h"
#include "WindowPlacement.h"
#include "frmInfo.h"

#include <QDeadlineTimer>
#include <QScreen>
#include <QWindow>

namespace {

WestonFixture* Compositor = nullptr;
QString Unavailable; // why the suite is skipped
QString Broken;      // why the compositor could not be used although it is installed
QStringList Warnings;

void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) Warnings << message;
    fprintf(stderr, "%s\n", qPrintable(message));
}

// Pieces of the main window: its title, and its lower left corner (the globe, the next card).
const QRect Title(140, 10, 130, 40);
const QRect Corner(5, 330, 120, 70);

// A piece of what `window` painted, which the screen must show pixel for pixel.
QImage Sample(QWidget& window, QRect piece) {
    return window.grab(piece).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class WindowWaylandTest : public QObject {
    Q_OBJECT

    // Whether the compositor's screen shows `piece` of what `window` painted, or, with `shown`
    // false, no longer shows it; the compositor is given up to 5 s to get there.
    static bool Shows(QWidget& window, QRect piece, bool shown = true) {
        const QImage sample = Sample(window, piece);
        QString why;
        const QDeadlineTimer deadline(5000);
        do {
            const QImage shot = Compositor->Screenshot(&why);
            if (shot.isNull()) {
                qWarning("%s", qPrintable(why));
                return false;
            }
            if ((FindIn(shot, sample) != QPoint(-1, -1)) == shown) return true;
            QTest::qWait(100);
        } while (!deadline.hasExpired());
        return false;
    }

private slots:
    void initTestCase() {
        if (!Unavailable.isEmpty()) QSKIP(qPrintable(Unavailable));
        QVERIFY2(Broken.isEmpty(), qPrintable(Broken));
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
    }
    void init() { Warnings.clear(); }
    void cleanup() { QVERIFY2(Warnings.isEmpty(), qPrintable(Warnings.join('\n'))); }

    void theWindowPaintsOnTheCompositorsScreen() {
        WindowFixture f;
        frmGame& w = *f.game;
        // As the program centres it: the compositor places it as it likes, and says nothing.
        if (const QScreen* screen = w.screen())
            w.move(CentredIn(w.size(), screen->availableGeometry()));
        // The title and the board's help panel, as the window painted them.
        QVERIFY(Shows(w, Title));
        QVERIFY(Shows(w, QRect(70, 160, 200, 100)));
    }

    void theRulesWindowBelongsToTheGame() {
        WindowFixture f;
        frmGame& w = *f.game;
        RulesWindow rules(f.dir.path(), &f.sounds);
        rules.Open(&w); // beside the main window: a place the compositor chooses instead
        frmInfo* info = rules.Window();
        QVERIFY(QTest::qWaitForWindowExposed(info));
        QVERIFY(info->windowHandle());
        QCOMPARE(info->windowHandle()->transientParent(), w.windowHandle());
        QCOMPARE(info->windowTitle(), QString());
        // The compositor may put it over the main window: a corner of the game it leaves free.
        QVERIFY(Shows(*info, QRect(20, 340, 270, 40)));
        QVERIFY(Shows(w, Corner));
    }

    void aMinimisedGameLeavesTheScreen() {
        WindowFixture f;
        frmGame& w = *f.game;
        RulesWindow rules(f.dir.path(), &f.sounds);
        rules.Open(&w);
        QVERIFY(QTest::qWaitForWindowExposed(rules.Window()));
        QVERIFY(Shows(w, Corner));
        w.showMinimized(); // what the minimise control does
        QTRY_VERIFY(w.isMinimized());
        QTRY_VERIFY(!rules.Window()->isVisible());
        QVERIFY(Shows(w, Corner, false));
    }

    void aDragOnTheBackgroundCausesNoWarning() {
        WindowFixture f;
        frmGame& w = *f.game;
        QTest::qWait(200);
        const QPoint background(3, 405);
        QTest::mousePress(&w, Qt::LeftButton, {}, background);
        QTest::mouseMove(&w, background + QPoint(30, 20));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, background + QPoint(30, 20));
        // The window is still shown whole.
        QVERIFY(Shows(w, Title));
    }
};

int main(int argc, char** argv) {
    WestonFixture compositor;
    Compositor = &compositor;
    if (!WestonFixture::Installed())
        Unavailable = "weston is not installed";
    else if (compositor.Start(&Broken))
        compositor.PointQtAtIt();
    // Without a compositor the suite only reports why.
    if (!Unavailable.isEmpty() || !Broken.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Record);
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QLatin1String(ProgramIdentity::DisplayName));
    QStandardPaths::setTestModeEnabled(true);
    GameFonts::Load();
    WindowWaylandTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window_wayland.moc"
