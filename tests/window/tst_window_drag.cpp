// SPDX-License-Identifier: GPL-3.0-or-later
// Where a press moves the window and where it stays a control's; how a move ends; the web links;
// and the rules window opened by "more" (offscreen: moves by hand).

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "ProgBar.h"
#include "RulesWindow.h"
#include "WebAddresses.h"
#include "WindowDrag.h"
#include "frmInfo.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// Where a press lands, in window coordinates: a control's middle, or a spot it names.
using PointOf = std::function<QPoint(frmGame&)>;

// The control is looked up only when the returned function runs, because the table of press points
// is built once while each test makes its own window. mapTo needs the control to be a descendant
// of that window.
PointOf Middle(std::function<QWidget*(frmGame&)> control) {
    return [control](frmGame& w) {
        QWidget* c = control(w);
        return c->mapTo(&w, c->rect().center());
    };
}
// `at` is in the control's own coordinates. It suits spots where the middle would hit a child
// instead, such as the gap at (64, 30) of the board's panel.
PointOf Inside(std::function<QWidget*(frmGame&)> control, QPoint at) {
    return [control, at](frmGame& w) { return control(w)->mapTo(&w, at); };
}
// The point is already in window coordinates, so the window passed in is ignored.
PointOf At(QPoint at) {
    return [at](frmGame&) { return at; };
}

// The state the window is in when the press comes. SetScene reaches each one from a new fixture.
enum class Scene { Help, Menu, Scores, Playing, TimedHelp, NameEntry };

// One row of the press table. Moves tells whether the window must follow the drag or stay exactly
// where it was. Name is both the test row's tag and the key by which pressPoints knows the two
// rows that pause the game.
struct PressPoint {
    const char* Name;
    Scene Where;
    PointOf Point;
    Qt::MouseButton Button;
    bool Moves;
};

// The table is static and handed out by reference, so the index that pressPoints_data stores as a
// row still names the same entry when pressPoints reads it.
const std::vector<PressPoint>& PressPoints() {
    using W = frmGame;
    static const std::vector<PressPoint> points = {
        // The window's own background, outside every control and panel: any button moves it.
        {"background, lower left", Scene::Help, At({3, 405}), Qt::LeftButton, true},
        {"background, top edge", Scene::Help, At({200, 4}), Qt::LeftButton, true},
        {"background, right of the buttons", Scene::Help, At({396, 200}), Qt::LeftButton, true},
        {"background, right button", Scene::Help, At({3, 405}), Qt::RightButton, true},
        {"background, middle button", Scene::Help, At({3, 405}), Qt::MiddleButton, true},
        {"the time bar's place at practice", Scene::Help,
         Middle([](W& w) { return Controls(w).prbTime; }), Qt::LeftButton, true},
        {"background during play", Scene::Playing, At({3, 405}), Qt::LeftButton, true},
        // Controls on the window.
        {"time bar", Scene::TimedHelp, Middle([](W& w) { return Controls(w).prbTime; }),
         Qt::LeftButton, false},
        {"score", Scene::Help, Middle([](W& w) { return Controls(w).lblScore; }), Qt::LeftButton,
         false},
        {"cards left", Scene::Playing, Middle([](W& w) { return Controls(w).lblCardsLeft; }),
         Qt::LeftButton, false},
        {"Come and compete", Scene::Help, Middle([](W& w) { return Controls(w).Label16; }),
         Qt::LeftButton, false},
        {"product link", Scene::Help, Middle([](W& w) { return Controls(w).Label17; }),
         Qt::RightButton, false},
        {"web link picture", Scene::Help, Middle([](W& w) { return Controls(w).imgWebLink; }),
         Qt::LeftButton, false},
        {"preview", Scene::Help, Inside([](W& w) { return Controls(w).picPreview; }, {5, 5}),
         Qt::LeftButton, false},
        {"next card label", Scene::Help, Middle([](W& w) { return Controls(w).lblNextCard; }),
         Qt::LeftButton, false},
        {"button column between buttons", Scene::Help,
         Inside([](W& w) { return Controls(w).Image2; }, {25, 2}), Qt::LeftButton, false},
        {"menu button", Scene::Help, Middle([](W& w) { return Controls(w).imgButton[3]; }),
         Qt::RightButton, false},
        {"grey edge by the panels", Scene::Help,
         Inside([](W& w) { return Controls(w).Picture4; }, {0, 100}), Qt::LeftButton, false},
        {"minimise, right button", Scene::Help,
         Middle([](W& w) { return Controls(w).imgMinimaize; }), Qt::RightButton, false},
        // Panels: their backgrounds and their labels.
        {"help panel", Scene::Help, Inside([](W& w) { return Controls(w).fraScreen[2]; }, {2, 250}),
         Qt::LeftButton, false},
        {"help text", Scene::Help, Middle([](W& w) { return Controls(w).lblHelpText1; }),
         Qt::LeftButton, false},
        {"erasor caption", Scene::Help, Middle([](W& w) { return Controls(w).lblErasor; }),
         Qt::LeftButton, false},
        {"menu panel", Scene::Menu,
         Inside([](W& w) { return Controls(w).fraScreen[1]; }, {250, 250}), Qt::LeftButton, false},
        {"level list", Scene::Menu, Inside([](W& w) { return Controls(w).Picture3; }, {85, 3}),
         Qt::LeftButton, false},
        {"skin name", Scene::Menu, Middle([](W& w) { return Controls(w).lblSkinName; }),
         Qt::LeftButton, false},
        {"maker link on the menu", Scene::Menu, Middle([](W& w) { return Controls(w).Label14; }),
         Qt::MiddleButton, false},
        {"score panel", Scene::Scores,
         Inside([](W& w) { return Controls(w).fraScreen[3]; }, {250, 250}), Qt::LeftButton, false},
        {"maker link on the scores", Scene::Scores, Middle([](W& w) { return Controls(w).Label4; }),
         Qt::LeftButton, false},
        // The board: squares and the gaps between them.
        {"square", Scene::Playing, Middle([](W& w) { return Controls(w).picMat[5]; }),
         Qt::LeftButton, false},
        {"square, right button", Scene::Playing, Middle([](W& w) { return Controls(w).picMat[5]; }),
         Qt::RightButton, false},
        {"board gap", Scene::Playing,
         Inside([](W& w) { return Controls(w).fraScreen[0]; }, {64, 30}), Qt::LeftButton, false},
        {"board gap, right button", Scene::Playing,
         Inside([](W& w) { return Controls(w).fraScreen[0]; }, {97, 65}), Qt::RightButton, false},
        // The name entry over the board, with the menu disabled.
        {"name entry panel", Scene::NameEntry,
         Inside([](W& w) { return Controls(w).picEnterName; }, {5, 70}), Qt::LeftButton, false},
        {"disabled menu button", Scene::NameEntry,
         Middle([](W& w) { return Controls(w).imgButton[1]; }), Qt::LeftButton, false},
        {"background beside the name entry", Scene::NameEntry, At({3, 405}), Qt::LeftButton, true},
    };
    return points;
}

// A game at junior that ends with 80 points, which beats the default table: the entry opens.
void EndWithHighScore(WindowFixture& f) {
    f.Play(1, 0, 4);
    // One number for each of the five clicks below: four in the loop and the last one on square 0.
    f.Draws({11, 7, 20, 21, 22});
    for (int16_t square : {12, 13, 14, 15}) f.Click(square);
    QCOMPARE(f.game->Snapshot().Board.ScoreCaption, QString("80"));
    // With 99 cards used the next lock ends the game, so this has to come after the four locks
    // that make the 80 points. The click on square 0 then closes the game with that score.
    f.Card().CardsUsed(99);
    f.Click(0);
    QVERIFY(f.game->Snapshot().EntryOpen);
}

// Expects a fixture fresh from its constructor, which already shows the help panel; that is why
// Help has nothing to do.
void SetScene(WindowFixture& f, Scene scene) {
    switch (scene) {
    case Scene::Help:
        break;
    case Scene::Menu:
        // Button and panel numbers agree here: button 1 shows fraScreen[1], the menu, and button 3
        // shows fraScreen[3], the scores.
        f.game->imgButton_Click(1);
        break;
    case Scene::Scores:
        f.game->imgButton_Click(3);
        break;
    case Scene::Playing:
        f.Play(1, 0, 4);
        f.Draws({20, 21, 22}); // for a lock the press may make
        break;
    case Scene::TimedHelp:
        // After this the time bar takes presses itself. In the Help scene the same spot counts as
        // background and moves the window.
        f.game->lblClass_Click(1);
        break;
    case Scene::NameEntry:
        EndWithHighScore(f);
        break;
    }
}

// A press at `at`, a drag by `by` and the release, delivered as the platform delivers them: to
// the topmost widget there, which passes on what it does not take.
void Drag(frmGame& w, QPoint at, QPoint by, Qt::MouseButton button) {
    // childAt finds visible children only, so a hidden control does not catch the press. Where
    // there is none, the window itself is the target.
    QWidget* target = w.childAt(at);
    if (!target) target = &w;
    // The pointer travels on the screen; the widget under it may travel too.
    const QPoint global = target->mapToGlobal(target->mapFrom(&w, at));
    QTest::mousePress(target, button, {}, target->mapFromGlobal(global));
    // The local point is worked out anew for each event, since the target may have moved with the
    // window. For a drag by (30, -20) the first step is (15, -10); once the window has followed
    // it, the end point lies only (15, -10) from the press in the target's coordinates. A fixed
    // local offset of (30, -20) would carry the window too far.
    QTest::mouseMove(target, target->mapFromGlobal(global + by / 2));
    QTest::mouseMove(target, target->mapFromGlobal(global + by));
    QTest::mouseRelease(target, button, {}, target->mapFromGlobal(global + by));
}

// The local position is the same (5, 5) in every event, so the travel a test expects can come only
// from the global one. `button` is the one that changed, NoButton for a move, and `held` is what
// is still down after the event.
QMouseEvent Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint global) {
    return QMouseEvent(type, QPointF(5, 5), QPointF(global), button, held, Qt::NoModifier);
}

} // namespace

// Records the pages the program asks the desktop to open.
class PageRecorder : public QObject {
    Q_OBJECT
public slots:
    // Qt calls this slot by its name, given as the string "open" in linksOpenTheirPages, so a
    // rename here must be made there too.
    void open(const QUrl& url) { pages << url; }

public:
    // In the order of the requests, with repeats kept, so that a test can count how often a page
    // was opened.
    QList<QUrl> pages;
};

// Two kinds of test share this class. Some send presses through the whole game window with Drag;
// others give a bare QWidget to a WindowDrag and replace its look at the mouse button with a
// lambda, so the button's state is the test's to decide.
class WindowDragTest : public QObject {
    Q_OBJECT

private slots:
    void pressPoints_data() {
        // The column holds an index, not the PressPoint itself, which would have to be made known
        // to Qt's meta-type system first.
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < PressPoints().size(); ++i)
            QTest::newRow(PressPoints()[i].Name) << int(i);
    }
    void pressPoints() {
        QFETCH(int, row);
        const PressPoint& point = PressPoints()[row];
        WindowFixture f;
        SetScene(f, point.Where);
        frmGame& w = *f.game;
        const QPoint start = w.pos();
        const QPoint at = point.Point(w);
        // A point outside the window would find no child and fall to the window as if it were
        // background, so the row would test the wrong thing.
        QVERIFY(w.rect().contains(at));
        Drag(w, at, QPoint(30, -20), point.Button);
        QCOMPARE(w.pos(), point.Moves ? start + QPoint(30, -20) : start);
        // A right press on the board pauses, in a gap as on a square; nothing else here does.
        const QByteArray name(point.Name);
        // The expected pause hangs on these two row names; renaming either row in the table breaks
        // the comparison.
        QCOMPARE(w.Paused(), name == "board gap, right button" || name == "square, right button");
    }

    // A right press in a gap pauses and resumes as one on a square does.
    void aRightPressInABoardGapPausesAndResumes() {
        WindowFixture f;
        f.Play(1, 0, 4);
        const QPoint gap = Controls(*f.game).fraScreen[0]->mapTo(f.game.get(), QPoint(200, 131));
        // An empty travel: press, moves and release all fall on the same point.
        Drag(*f.game, gap, {}, Qt::RightButton);
        QVERIFY(f.game->Paused());
        Drag(*f.game, gap, {}, Qt::RightButton);
        QVERIFY(!f.game->Paused());
        // Not being paused would also be true of a game that had ended, so this shows that it was
        // resumed.
        QVERIFY(f.game->GameInProgress());
    }

    // How a move by hand ends: never later than its button.
    void aMoveEndsWithItsButton_data() {
        // The names are matched by the chain of ifs in the test. A new way to end needs its own
        // branch, as an unmatched name falls through to hiding the window.
        QTest::addColumn<QString>("end");
        QTest::newRow("release") << "release";
        QTest::newRow("a move with the button up") << "moveUp";
        QTest::newRow("the server sees the button up") << "serverUp";
        QTest::newRow("focus lost") << "deactivate";
        QTest::newRow("window hidden") << "hide";
    }
    void aMoveEndsWithItsButton() {
        QFETCH(QString, end);
        QWidget window;
        window.setGeometry(100, 100, 200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Plays the part of the server's answer about the button. The lambda holds it by
        // reference, so it is declared before the drag and outlives it.
        bool held = true;
        WindowDrag drag(window, [&held](Qt::MouseButton) { return std::optional<bool>(held); });
        const QPoint corner = window.pos();
        drag.Press(Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {150, 150}));
        QVERIFY(drag.Moving());
        QVERIFY(!drag.ManagedByWindowManager()); // offscreen: no window manager
        drag.Move(Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {160, 170}));
        // The pointer went from (150, 150) to (160, 170), so the window has to be (10, 20) from
        // its corner.
        QCOMPARE(window.pos(), corner + QPoint(10, 20));
        // Another button's release is not this move's.
        drag.Release(
            Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton, {160, 170}));
        QVERIFY(drag.Moving());
        if (end == "release") {
            drag.Release(Mouse(QEvent::MouseButtonRelease, Qt::RightButton, {}, {160, 170}));
        } else if (end == "moveUp") {
            drag.Move(Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {165, 175}));
        } else if (end == "serverUp") {
            held = false;
            // Asks about the button at once, so the test need not wait.
            drag.WatchButton();
        } else if (end == "deactivate") {
            QEvent deactivate(QEvent::WindowDeactivate);
            // The window is a plain QWidget that forwards nothing, so the drag has to notice this
            // event, and the hiding below, by itself.
            QCoreApplication::sendEvent(&window, &deactivate);
        } else {
            window.hide();
            // Shown again so that the check below works on a visible window; showing it must not
            // take the move up again either.
            window.show();
        }
        QVERIFY(!drag.Moving());
        const QPoint after = window.pos();
        // Now everything looks like a held drag again: the lambda says the button is down and so
        // does the event. Only the ended move keeps the window still; a live one would take it to
        // (100, 100) from its corner.
        held = true;
        drag.Move(Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {250, 250}));
        QCOMPARE(window.pos(), after);
    }

    // A click whose release came before its press was handled starts no move at all.
    void anInstantClickStartsNoMove() {
        QWidget window;
        window.setGeometry(100, 100, 200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowDrag drag(window, [](Qt::MouseButton) { return std::optional<bool>(false); });
        const QPoint corner = window.pos();
        drag.Press(Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {150, 150}));
        QVERIFY(!drag.Moving());
        // The event still claims the left button is held, as one queued before the release would,
        // yet the travel of (40, 40) must be ignored.
        drag.Move(Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {190, 190}));
        QCOMPARE(window.pos(), corner);
    }

    // Each link opens its page over HTTPS, and shows the address it opens.
    void linksOpenTheirPages_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        QTest::newRow("imgWebLink") << "imgWebLink" << MakerAddress();
        QTest::newRow("Label14") << "Label14" << MakerAddress();
        QTest::newRow("Label4") << "Label4" << MakerAddress();
        QTest::newRow("Label17") << "Label17" << ProductAddress();
    }
    void linksOpenTheirPages() {
        QFETCH(QString, control);
        QFETCH(QString, address);
        WindowFixture f;
        frmGame& w = *f.game;
        const std::map<QString, ControlLabel*> links = {{"imgWebLink", Controls(w).imgWebLink},
                                                        {"Label14", Controls(w).Label14},
                                                        {"Label4", Controls(w).Label4},
                                                        {"Label17", Controls(w).Label17}};
        ControlLabel* link = links.at(control);
        // The picture has no caption to compare.
        if (control != "imgWebLink") QCOMPARE(link->text(), address);
        PageRecorder recorder;
        // From here https pages go to the recorder and not to the desktop. The handler is removed
        // before the comparisons, because a failing QCOMPARE leaves the function at once and would
        // leave Qt pointing at a destroyed recorder.
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        const QPoint start = w.pos();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        // A right click opens nothing.
        QTest::mouseClick(link, Qt::RightButton, {}, link->rect().center());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QDesktopServices::unsetUrlHandler("https");
        // Two left clicks give two pages; a third entry would mean that the right click between
        // them had opened one.
        QCOMPARE(recorder.pages, QList<QUrl>(2, QUrl("https://" + address)));
        QCOMPARE(w.pos(), start);
    }

    // "more" and the help panel's push button open the one rules window beside the window;
    // the exit control closes it with the main window.
    void moreOpensTheRulesWindow() {
        // Declared before the fixture so that it is destroyed after it: the callback stored in the
        // services refers to this pointer for as long as the main window lives.
        std::unique_ptr<RulesWindow> rules;
        WindowFixture f({"sea.png"}, {}, [&rules](WindowServices& services) {
            rules = std::make_unique<RulesWindow>(services.ProgramFolder, services.Sound);
            services.OpenRules = [&rules](QWidget* owner) { rules->Open(owner); };
        });
        // The rules text is written only after RulesWindow was constructed, so the text checked
        // below must have been read on opening.
        QDir(f.dir.path()).mkpath("Res");
        QFile file(f.dir.path() + "/Res/Quatrelo rules.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Lock the card with the space bar.\r\n");
        file.close();
        frmGame& w = *f.game;
        w.move(420, 80);
        QTest::mouseClick(Controls(w).imgButton[4], Qt::LeftButton, {}, QPoint(5, 5));
        frmInfo* info = rules->Window();
        QVERIFY(info && info->isVisible());
        QCOMPARE(info->parentWidget(), static_cast<QWidget*>(&w));
        // The file's carriage return and line feed arrive as a single newline.
        QCOMPARE(info->Text1->toPlainText(), QStringLiteral("Lock the card with the space bar.\n"));
        // QRect::right() is the last column inside the rectangle. With the main window at x = 420,
        // the frame ends at 406 and columns 407 to 419 make the gap of 13 pixels.
        QCOMPARE(info->frameGeometry().right(), 420 - 13 - 1);
        QCOMPARE(info->frameGeometry().top(), 80);
        QCOMPARE(w.VisiblePanel(), 2);
        QVERIFY(Controls(*f.game).lblNextCard->isVisible());

        // Opening with WriteOnly replaces the old text. The second opening must bring back the
        // same window with the text it already holds, not this one.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("changed\r\n");
        file.close();
        // Moved away so that the check on its right edge proves the second opening puts it back in
        // its place.
        info->move(0, 300);
        QTest::mouseClick(Controls(w).cmdHelp, Qt::LeftButton);
        QCOMPARE(rules->Window(), info);
        QCOMPARE(info->Text1->toPlainText(), QStringLiteral("Lock the card with the space bar.\n"));
        QCOMPARE(info->frameGeometry().right(), 420 - 13 - 1);

        // A QPointer turns null when its object is deleted, which a plain pointer could not show.
        QPointer<frmInfo> open(info);
        w.Image1_Click();
        // An object released with deleteLater goes only when its deferred delete event is handled.
        // No event loop runs here, so those events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open.isNull());
        QCOMPARE(f.ended, 1);
    }
};

// The moc file has to be included below because PageRecorder and WindowDragTest declare Q_OBJECT
// in a source file, not in a header.
WINDOW_TEST_MAIN(WindowDragTest)
#include "tst_window_drag.moc"
