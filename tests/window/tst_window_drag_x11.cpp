// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the window on a real X server, with a window manager (openbox) and without one, driven
// by xdotool as a mouse would: an instant click (press and release in the same instant, as
// "xdotool click" and touchpad taps send) moves nothing, a held drag moves the window by the
// pointer's travel, and after the release the window stays. Also the rules window beside the
// main window, with the manager's frame. Skipped when Xvfb, xdotool or openbox is missing; one
// that is installed but does not start (after a few tries) fails the suite.
//
// QUATRELO_TEST_WM=openbox runs the suite under openbox; anything else without a manager.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "RulesWindow.h"
#include "WindowDrag.h"
#include "X11Pointer.h"
#include "X11SuiteMain.h"
#include "frmInfo.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

XvfbFixture* Server = nullptr;
QString Unavailable; // why the suite is skipped or fails, when it does
bool WithManager = false;

// A frameless window moved by a WindowDrag whose first look at the button may be told to lie,
// as a slow server would: the button seems down although its release is on its way.
class DragWindow final : public QWidget {
public:
    explicit DragWindow(bool firstLookHeld)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
          drag(*this, [this, firstLookHeld](Qt::MouseButton button) -> std::optional<bool> {
              if (firstLookHeld && looks++ == 0) return true;
              return X11Pointer::ButtonHeld(button);
          }) {
        setFixedSize(200, 150);
    }

    WindowDrag drag;
    int looks = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override { drag.Press(*e); }
    void mouseMoveEvent(QMouseEvent* e) override { drag.Move(*e); }
    void mouseReleaseEvent(QMouseEvent* e) override { drag.Release(*e); }
};

} // namespace

class WindowDragX11Test : public QObject {
    Q_OBJECT

    static bool X(const QStringList& arguments) { return Server->XDoTool(arguments); }
    // The window's place as the server has it.
    static QPoint At(QWidget& window) { return Server->WindowPosition(window.winId()); }
    static void PointerTo(QPoint global) {
        QVERIFY(X({"mousemove", QString::number(global.x()), QString::number(global.y())}));
        QTest::qWait(100);
    }
    static QString Button(Qt::MouseButton button) {
        return button == Qt::LeftButton ? "1" : button == Qt::MiddleButton ? "2" : "3";
    }
    // Press and release in one instant, then the pointer travels on with no button held.
    static void InstantClickThenTravel(QPoint global, Qt::MouseButton button) {
        PointerTo(global);
        QVERIFY(X({"click", Button(button)}));
        QTest::qWait(150);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(X({"mousemove_relative", "--", "40", "30"}));
            QTest::qWait(100);
        }
    }
    // Press, travel by (60, 40) with the button held, release; then travel on.
    static void HeldDragThenTravel(QPoint global, Qt::MouseButton button) {
        PointerTo(global);
        QVERIFY(X({"mousedown", Button(button)}));
        QTest::qWait(150);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(X({"mousemove_relative", "--", "30", "20"}));
            QTest::qWait(150);
        }
        QVERIFY(X({"mouseup", Button(button)}));
        QTest::qWait(200);
    }
    static void TravelOn() {
        for (int i = 0; i < 2; ++i) {
            QVERIFY(X({"mousemove_relative", "--", "50", "50"}));
            QTest::qWait(100);
        }
    }
    static void Settle(QWidget& window) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(200);
    }

private slots:
    void initTestCase() {
        if (Unavailable.isEmpty()) return;
        if (Server->ToolMissing()) QSKIP(qPrintable(Unavailable));
        QFAIL(qPrintable(Unavailable)); // installed, and it would not start
    }

    void backgroundOfTheGame_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void backgroundOfTheGame() {
        QFETCH(Qt::MouseButton, button);
        WindowFixture f;
        frmGame& w = *f.game;
        w.move(200, 150);
        Settle(w);
        const QPoint start = At(w);
        const QPoint background(3, 405);

        InstantClickThenTravel(w.mapToGlobal(background), button);
        QCOMPARE(At(w), start);

        HeldDragThenTravel(w.mapToGlobal(background), button);
        QTRY_COMPARE(At(w), start + QPoint(60, 40));
        TravelOn();
        QCOMPARE(At(w), start + QPoint(60, 40));

        // Again, after a drag.
        InstantClickThenTravel(w.mapToGlobal(background), button);
        QCOMPARE(At(w), start + QPoint(60, 40));
        // The window still takes clicks: a menu button shows its panel.
        PointerTo(Controls(w).imgButton[3]->mapToGlobal(Controls(w).imgButton[3]->rect().center()));
        QVERIFY(X({"click", "1"}));
        QTRY_COMPARE(w.VisiblePanel(), 3);
    }

    // Moving the window is no leaving it: a game being played goes on through a held drag on
    // the background (a window manager takes the keyboard while it moves the window), and an
    // instant click there does not pause it either.
    void aMoveDoesNotPauseTheGame() {
        WindowFixture f;
        frmGame& w = *f.game;
        w.move(200, 150);
        Settle(w);
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        f.Play(1, 0, 4);
        QCOMPARE(w.Play().Current(), PlayState::State::Playing);
        const QPoint start = At(w);
        const QPoint background(3, 405);
        HeldDragThenTravel(w.mapToGlobal(background), Qt::LeftButton);
        QTRY_COMPARE(At(w), start + QPoint(60, 40));
        QTest::qWait(300);
        QCOMPARE(w.Play().Current(), PlayState::State::Playing);
        InstantClickThenTravel(w.mapToGlobal(background), Qt::LeftButton);
        QTest::qWait(300);
        QCOMPARE(w.Play().Current(), PlayState::State::Playing);
    }

    // A label keeps its presses: neither a click nor a held drag moves the window.
    void aLabelKeepsItsPresses() {
        WindowFixture f;
        frmGame& w = *f.game;
        w.move(200, 150);
        Settle(w);
        const QPoint start = At(w);
        const QPoint label = Controls(w).Label16->mapToGlobal(Controls(w).Label16->rect().center());
        InstantClickThenTravel(label, Qt::LeftButton);
        HeldDragThenTravel(label, Qt::LeftButton);
        TravelOn();
        QCOMPARE(At(w), start);
    }

    // The button's release reaches the window after the move began (the server was slow to say
    // it was up): the move ends there, and the window stays where it was.
    void aReleaseAfterTheMoveBeganEndsIt() {
        DragWindow window(true);
        window.move(300, 200);
        window.show();
        Settle(window);
        const QPoint start = At(window);
        InstantClickThenTravel(window.mapToGlobal(QPoint(100, 75)), Qt::LeftButton);
        QVERIFY(window.looks >= 1);
        QVERIFY(!window.drag.Moving());
        QTest::qWait(200);
        QCOMPARE(At(window), start);
    }

    // A held drag is run by the manager when there is one, and by the window without one.
    void aHeldDragMovesTheWindow() {
        DragWindow window(false);
        window.move(300, 200);
        window.show();
        Settle(window);
        const QPoint start = At(window);
        PointerTo(window.mapToGlobal(QPoint(100, 75)));
        QVERIFY(X({"mousedown", "1"}));
        QTest::qWait(150);
        QVERIFY(window.drag.Moving());
        QCOMPARE(window.drag.ManagedByWindowManager(), WithManager);
        QVERIFY(X({"mousemove_relative", "--", "30", "20"}));
        QTest::qWait(150);
        QVERIFY(X({"mousemove_relative", "--", "30", "20"}));
        QTest::qWait(150);
        QVERIFY(X({"mouseup", "1"}));
        QTRY_VERIFY(!window.drag.Moving());
        QTRY_COMPARE(At(window), start + QPoint(60, 40));
        TravelOn();
        QCOMPARE(At(window), start + QPoint(60, 40));
    }

    // Losing the focus to another window ends a move by hand, its button still held.
    void focusLossEndsAMoveByHand() {
        DragWindow window(false);
        window.move(300, 200);
        window.show();
        Settle(window);
        QWidget other;
        other.setGeometry(700, 500, 100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        const QPoint start = At(window);
        PointerTo(window.mapToGlobal(QPoint(100, 75)));
        QVERIFY(X({"mousedown", "3"}));
        QTest::qWait(150);
        QVERIFY(X({"mousemove_relative", "--", "30", "20"}));
        QTRY_COMPARE(At(window), start + QPoint(30, 20));
        QVERIFY(X({"windowfocus", QString::number(other.winId())}));
        QTRY_VERIFY_WITH_TIMEOUT(!window.drag.Moving(), 3000);
        QVERIFY(X({"mousemove_relative", "--", "30", "20"}));
        QTest::qWait(200);
        QVERIFY(X({"mouseup", "3"}));
        QTest::qWait(100);
        QCOMPARE(At(window), start + QPoint(30, 20));
    }

    // The rules window is of a fixed size and says so: its size hints hold it at its size, its
    // Motif hints (which some window managers draw their buttons by) ask for no maximise button
    // and allow no maximising, and openbox offers no maximising.
    void rulesWindowOffersNoMaximise() {
        WindowFixture f;
        RulesWindow rules(f.dir.path(), &f.sounds);
        rules.Open(f.game.get());
        frmInfo* info = rules.Window();
        QVERIFY(QTest::qWaitForWindowExposed(info));
        const quintptr id = info->winId();
        const QString size = QStringLiteral("%1 by %2")
                                 .arg(frmInfo::ClientSize.width())
                                 .arg(frmInfo::ClientSize.height());
        const QString hints = Server->WindowProperty(id, "WM_NORMAL_HINTS");
        QVERIFY2(hints.contains("program specified minimum size: " + size) &&
                     hints.contains("program specified maximum size: " + size),
                 qPrintable(hints));
        // _MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = flags, functions, decorations, input mode, status
        const QString motif = Server->WindowProperty(id, "_MOTIF_WM_HINTS");
        const QStringList fields = motif.section('=', 1).split(',', Qt::SkipEmptyParts);
        QVERIFY2(fields.size() == 5, qPrintable(motif));
        bool read = false;
        const auto field = [&](int i) { return fields[i].trimmed().toUInt(&read, 16); };
        constexpr uint FunctionsGiven = 0x1, DecorationsGiven = 0x2;
        constexpr uint MaximiseFunction = 0x10, MaximiseButton = 0x40, AllFunctions = 0x1,
                       AllDecorations = 0x1;
        const uint flags = field(0), functions = field(1), decorations = field(2);
        QVERIFY(read);
        QVERIFY2((flags & FunctionsGiven) && !(functions & (MaximiseFunction | AllFunctions)),
                 qPrintable(motif));
        QVERIFY2((flags & DecorationsGiven) && !(decorations & (MaximiseButton | AllDecorations)),
                 qPrintable(motif));
        if (!WithManager) return;
        QString actions;
        QTRY_VERIFY((actions = Server->WindowProperty(id, "_NET_WM_ALLOWED_ACTIONS"))
                        .contains("_NET_WM_ACTION_CLOSE"));
        QVERIFY2(!actions.contains("MAXIMIZE"), qPrintable(actions));
        QVERIFY2(!actions.contains("_NET_WM_ACTION_RESIZE"), qPrintable(actions));
    }

    // The rules window's frame ends 200 twips (13 pixels) left of the main window, level with
    // its top, whatever frame the manager gives it; it stays in front of the main window and hides
    // while the main window is minimised.
    void rulesWindowBesideTheGame() {
        WindowFixture f;
        frmGame& w = *f.game;
        w.move(500, 100);
        Settle(w);
        RulesWindow rules(f.dir.path(), &f.sounds);
        rules.Open(&w);
        frmInfo* info = rules.Window();
        QVERIFY(QTest::qWaitForWindowExposed(info));
        QTRY_COMPARE(info->frameGeometry().right(), w.frameGeometry().left() - 14);
        QTRY_COMPARE(info->frameGeometry().top(), w.frameGeometry().top());
        QCOMPARE(info->size(), frmInfo::ClientSize);
        // What the taskbar shows: the program's name, for the captionless rules window too.
        for (QWidget* window : {static_cast<QWidget*>(&w), static_cast<QWidget*>(info)})
            QCOMPARE(Server->WindowName(window->winId()), QString("Quatrelo"));
        // It belongs to the main window, so a manager keeps it in front of it.
        QCOMPARE(Server->TransientFor(info->winId()), quintptr(w.winId()));
        if (!WithManager) return;
        QVERIFY(info->frameGeometry().width() > info->width()); // the manager's frame
        QVERIFY(X({"windowactivate", "--sync", QString::number(w.winId())}));
        QTest::qWait(200);
        QVERIFY2(Server->Above(info->winId(), w.winId()),
                 "the main window, activated, covers the rules window");
        w.showMinimized();
        QTRY_VERIFY(!info->isVisible());
        w.showNormal();
        QTRY_VERIFY(info->isVisible());
    }
};

int main(int argc, char** argv) {
    XvfbFixture server;
    Server = &server;
    return RunOnPrivateX<WindowDragX11Test>(argc, argv, server, {"xdotool", "xprop", "xwininfo"},
                                            Unavailable, WithManager);
}
#include "tst_window_drag_x11.moc"
