// SPDX-License-Identifier: GPL-3.0-or-later
// Work held back until the first frame: it waits for the first paint pass of a window, runs
// before the player's first input when that comes sooner, runs anyway when no window is ever
// painted, and keeps its order. The main window holds back its skin thumbnails (and with them
// the first skin's sound), its name entry and its high-score panel through it.

#include "AfterFirstFrame.h"
#include "HighScores.h"
#include "SkinChooser.h"
#include "VirtualKeys.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

namespace {

// A window that notes, at each of its events, how much of the held-back work had run.
class Probe final : public QWidget {
public:
    explicit Probe(const std::vector<int>& ran) : ran_(ran) {}
    size_t RanAtFirstPaint = size_t(-1);
    size_t RanAtFirstKey = size_t(-1);
    bool PaintPassOver = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (RanAtFirstPaint == size_t(-1)) RanAtFirstPaint = ran_.size();
        // Held-back work queued by this paint runs only after the pass has returned.
        QMetaObject::invokeMethod(
            this, [this] { PaintPassOver = true; }, Qt::QueuedConnection);
    }
    void keyPressEvent(QKeyEvent*) override {
        if (RanAtFirstKey == size_t(-1)) RanAtFirstKey = ran_.size();
    }

private:
    const std::vector<int>& ran_;
};

// The services of a program that holds work back until the first frame, the work kept in `held`.
std::function<void(WindowServices&)> HoldingBack(std::vector<std::function<void()>>& held) {
    return [&held](WindowServices& services) {
        services.AfterFirstFrame = [&held](std::function<void()> work) {
            held.push_back(std::move(work));
        };
    };
}

} // namespace

class AfterFirstFrameTest : public QObject {
    Q_OBJECT
private slots:
    void waitsForTheFirstPaintPass();
    void runsBeforeTheFirstInput();
    void runsOnePiecePerTurn();
    void runsWithoutAnyPaint();
    void mainWindowHoldsBackItsThumbnails();
    void mainWindowMakesItsNameEntryWhenFirstNeeded_data();
    void mainWindowMakesItsNameEntryWhenFirstNeeded();
    void mainWindowMakesItsScorePanelWhenFirstNeeded_data();
    void mainWindowMakesItsScorePanelWhenFirstNeeded();
};

void AfterFirstFrameTest::waitsForTheFirstPaintPass() {
    std::vector<int> ran;
    Probe window(ran);
    window.resize(100, 100);
    bool passOverWhenRun = false;
    AfterFirstFrame later;
    later.Add([&] {
        passOverWhenRun = window.PaintPassOver;
        ran.push_back(1);
    });
    later.Add([&] { ran.push_back(2); });
    // Events alone run nothing while no window has been painted.
    QCoreApplication::processEvents();
    QVERIFY(ran.empty());
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(later.Done(), AfterFirstFrame::FallbackMs / 2);
    QCOMPARE(window.RanAtFirstPaint, size_t(0));
    QVERIFY(passOverWhenRun);
    // Work added once the queue has run runs at once, in turn.
    later.Add([&] { ran.push_back(3); });
    QCOMPARE(ran, (std::vector<int>{1, 2, 3}));
}

void AfterFirstFrameTest::runsBeforeTheFirstInput() {
    std::vector<int> ran;
    Probe window(ran);
    AfterFirstFrame later;
    later.Add([&] { ran.push_back(1); });
    // A key that reaches the program before any frame finds the work done.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&window, &press);
    QCOMPARE(window.RanAtFirstKey, size_t(1));
    QCOMPARE(ran, std::vector<int>{1});
}

void AfterFirstFrameTest::runsOnePiecePerTurn() {
    std::vector<int> ran;
    Probe window(ran);
    window.resize(100, 100);
    AfterFirstFrame later;
    later.Add([&] {
        ran.push_back(1);
        // Queued now, it runs before the next piece: the event loop comes in between.
        QMetaObject::invokeMethod(
            &window, [&] { ran.push_back(10); }, Qt::QueuedConnection);
    });
    later.Add([&] {
        ran.push_back(2);
        // A key that arrives while pieces are left runs them before it is handled.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&window, &press);
    });
    later.Add([&] { ran.push_back(3); });
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(later.Done(), AfterFirstFrame::FallbackMs / 2);
    QCOMPARE(ran, (std::vector<int>{1, 10, 2, 3}));
    QCOMPARE(window.RanAtFirstKey, size_t(4));
}

void AfterFirstFrameTest::runsWithoutAnyPaint() {
    std::vector<int> ran;
    AfterFirstFrame later;
    later.Add([&] { ran.push_back(1); });
    QTRY_COMPARE_WITH_TIMEOUT(ran, std::vector<int>{1}, AfterFirstFrame::FallbackMs * 3);
}

void AfterFirstFrameTest::mainWindowHoldsBackItsThumbnails() {
    std::vector<std::function<void()>> held;
    WindowFixture f({"sea.png", "moss.png"}, {}, HoldingBack(held));
    QCOMPARE(held.size(), size_t(2)); // the thumbnails, then the controls not seen at first
    QCOMPARE(f.game->Skins()->SkinCount(), int16_t(0));
    QVERIFY(f.Sounds().empty());
    held.front()();
    QCOMPARE(f.game->Skins()->SkinCount(), int16_t(2));
    // Selecting the first skin plays its sound, once the sounds are there.
    QCOMPARE(f.Sounds(), std::vector<int>{SkinChooser::SelectSound});
    // The controls that the first frame does not show wait behind what the first "play" and
    // the first sound wait for.
    QVERIFY(!f.game->findChild<QLineEdit*>());
    held.back()();
    QVERIFY(f.game->findChild<QLineEdit*>());
}

void AfterFirstFrameTest::mainWindowMakesItsNameEntryWhenFirstNeeded_data() {
    QTest::addColumn<QString>("firstNeed");
    QTest::newRow("after the first frame") << "frame";
    QTest::newRow("a name typed") << "name";
    QTest::newRow("a game that ends in the table") << "game";
    QTest::newRow("the controls looked at") << "controls";
}

// The name box lays out its empty text in the desktop's font as it is made: the program makes
// the entry only after its first frame, or sooner where something needs it, and it works the same.
void AfterFirstFrameTest::mainWindowMakesItsNameEntryWhenFirstNeeded() {
    QFETCH(QString, firstNeed);
    std::vector<std::function<void()>> held;
    WindowFixture f({"sea.png"}, {}, HoldingBack(held));
    const auto nameBox = [&] { return f.game->findChild<QLineEdit*>(); };
    QVERIFY(!nameBox());
    QCOMPARE(f.game->Snapshot().EntryName, QString());
    // The last card of a game whose score enters the table.
    const auto endInTheTable = [](WindowFixture& w) {
        w.Play(1, 5, 6);
        w.Card().CardsUsed(99);
        w.Card().Score(500);
        w.Draws({7});
        w.game->PressKey({VirtualKeys::Space, WindowDoor::NoModifier});
        QVERIFY(w.game->Snapshot().EntryOpen);
    };
    if (firstNeed == "frame") {
        for (const auto& work : held) work();
    } else if (firstNeed == "name") {
        f.game->TypeName(QStringLiteral("Ada"));
        QCOMPARE(f.game->Snapshot().EntryName, QStringLiteral("Ada"));
    } else if (firstNeed == "controls") {
        QVERIFY(Controls(*f.game).txtName);
    } else {
        held.front()(); // the thumbnails: a skin to play
        endInTheTable(f);
    }
    QVERIFY(nameBox());
    QCOMPARE(nameBox(), Controls(*f.game).txtName);
    QCOMPARE(nameBox()->accessibleName(), QStringLiteral("your name"));
    QCOMPARE(nameBox()->font(), GameFonts::Tahoma(8.25));
    // Made once: the held-back piece finds it there.
    for (const auto& work : held) work();
    QCOMPARE(f.game->findChildren<QLineEdit*>().size(), qsizetype(1));
    if (!f.game->Snapshot().EntryOpen) endInTheTable(f);
    const QImage late = Controls(*f.game).picEnterName->grab().toImage();
    const QString kept = f.game->Snapshot().EntryName;
    // The name box has the keyboard and takes what is typed; Enter enters the row.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nameBox()));
    nameBox()->clear();
    QTest::keyClicks(nameBox(), QStringLiteral("Bo"));
    QTest::keyClick(nameBox(), Qt::Key_Return);
    QVERIFY(!f.game->Snapshot().EntryOpen);
    QCOMPARE(f.game->Snapshot().Shown, Panel::Scores);
    QCOMPARE(HighScores::ReadTable()[0].Name, QStringLiteral("Bo"));
    // It looks as the entry of a window that makes it with its other controls.
    f.game.reset();
    WindowFixture made;
    if (!kept.isEmpty()) made.game->TypeName(kept);
    endInTheTable(made);
    QCOMPARE(Controls(*made.game).picEnterName->grab().toImage(), late);
}

void AfterFirstFrameTest::mainWindowMakesItsScorePanelWhenFirstNeeded_data() {
    QTest::addColumn<QString>("firstNeed");
    QTest::newRow("after the first frame") << "frame";
    QTest::newRow("its button") << "button";
    QTest::newRow("its key") << "key";
    QTest::newRow("the controls looked at") << "controls";
}

// The high-score panel is not seen in the first frame: the program makes it after that frame, or
// sooner where something needs it; it lies, reads and looks as one made with the window.
void AfterFirstFrameTest::mainWindowMakesItsScorePanelWhenFirstNeeded() {
    QFETCH(QString, firstNeed);
    std::vector<std::function<void()>> held;
    WindowFixture f({"sea.png"}, {}, HoldingBack(held));
    const auto panelOf = [](frmGame& w) {
        return w.findChild<QFrame*>(QStringLiteral("fraScreen(%1)").arg(PanelIndex(Panel::Scores)));
    };
    QVERIFY(!panelOf(*f.game));
    if (firstNeed == "frame") {
        for (const auto& work : held) work();
    } else if (firstNeed == "button") {
        f.game->Click(WindowDoor::MenuButton::Scores);
    } else if (firstNeed == "key") {
        QTest::keyClick(f.game.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.game->Snapshot().Shown, Panel::Scores);
    } else {
        QVERIFY(Controls(*f.game).fraScreen[PanelIndex(Panel::Scores)]);
    }
    QFrame* panel = panelOf(*f.game);
    QVERIFY(panel);
    QCOMPARE(panel, Controls(*f.game).fraScreen[PanelIndex(Panel::Scores)]);
    for (const auto& work : held) work(); // made once
    QCOMPARE(panelOf(*f.game), panel);
    f.game->Click(WindowDoor::MenuButton::Scores);
    QCOMPARE(f.game->Snapshot().Shown, Panel::Scores);
    QVERIFY(panel->isVisible());
    QCOMPARE(Controls(*f.game).lblName[0]->text(), HighScores::ReadTable()[0].Name);
    QCOMPARE(panel->accessibleName(), QStringLiteral("high scores"));
    const QList<QObject*> late = f.game->children();
    const QImage shown = f.game->grab().toImage();

    WindowFixture made;
    made.game->Click(WindowDoor::MenuButton::Scores);
    QFrame* madePanel = panelOf(*made.game);
    QCOMPARE(madePanel->geometry(), panel->geometry());
    // Among the window's controls, in the same place as the panel made with them.
    const auto widgetsOf = [](const QList<QObject*>& children) {
        QStringList names;
        for (QObject* child : children)
            if (child->isWidgetType()) names << child->objectName();
        return names;
    };
    QCOMPARE(widgetsOf(late), widgetsOf(made.game->children()));
    QCOMPARE(made.game->grab().toImage(), shown);
}

QTEST_MAIN(AfterFirstFrameTest)
#include "tst_afterfirstframe.moc"
