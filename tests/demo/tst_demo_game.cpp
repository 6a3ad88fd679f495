// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted demo on the real main window, headless and without waits: the whole script at
// two levels, a demo stopped by every menu action and by the exit at any point of a step, the
// player's input while it plays, and the Print button's dump of the move record.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "DemoScript.h"
#include "PlayState.h"

#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <map>

using State = PlayState::State;

namespace {

constexpr int16_t Cover = 36;
constexpr int Steps = DemoScript::MoveCount;

// The engine's own draws during the demo: "play" takes two, every lock one. The last lock's
// dealt card stays the active card.
int Draw(int i) {
    return (7 * i + 3) % 36;
}
constexpr int DemoDraws = 2 + 161;

// The waiter's processings are numbered from 1: the first card's wait, then three per step
// (one inside the step, the wait after it, one after the wait).
int AfterStep(int step) {
    return 1 + 3 * (step + 1);
}
int InsideStep(int step) {
    return 1 + 3 * step + 1;
}
int DuringWait(int step) {
    return 1 + 3 * step + 2;
}

// The index of the step that makes the n-th lock (from 1).
int LockStep(int n) {
    const DemoScript::Moves moves = DemoScript::DemoMoves();
    for (int i = 0, locks = 0; i < Steps; ++i) {
        if (moves[i] == DemoScript::Lock && ++locks == n) return i;
    }
    return -1;
}

std::map<int, int> Tally(const IntList& sounds) {
    std::map<int, int> tally;
    for (int s : sounds) ++tally[s];
    return tally;
}

// Every locked cell as its card number, -1 for an empty one.
IntList Board(const clsCard& card) {
    IntList cells;
    for (int s = 0; s < 16; ++s) {
        const CardRecord& cell = card.Cell(s);
        cells.push_back(cell.Quantity == mdlGlobalVars::NoAttribute ? -1 : cell.Id);
    }
    return cells;
}

// The level chosen, the engine's draws lined up, the help panel shown: the demo button is
// clicked as the player clicks it.
void ClickDemo(WindowFixture& f, int16_t level) {
    f.game->lblClass_Click(level);
    for (int i = 0; i < DemoDraws; ++i) f.random.Append(Draw(i));
    f.game->imgButton_Click(2);
    f.sounds.Clear();
    QTest::mouseClick(Controls(*f.game).cmdDemo, Qt::LeftButton);
}

} // namespace

class DemoGameTest : public QObject {
    Q_OBJECT

private slots:
    // The whole script at the practice level (multiplier 1) and the master level (7). The state
    // after the 17th lock is worked out by hand from the rules; the end is the run's.
    void wholeDemo_data() {
        QTest::addColumn<int16_t>("level");
        QTest::addColumn<int>("multiplier");
        QTest::newRow("practice") << int16_t(0) << 1;
        QTest::newRow("master") << int16_t(4) << 7;
    }
    void wholeDemo() {
        QFETCH(int16_t, level);
        QFETCH(int, multiplier);
        WindowFixture f;
        const int16_t recorded = f.game->Demo().Record.ArrDemoCount;
        const int16_t firstCards = f.game->Demo().Record.ArrDemoCardCount;
        bool checkedByHand = false;
        bool checkedPreview = false;
        std::vector<State> states;
        f.events.SetHook([&](int processing) {
            states.push_back(f.game->Play().Current());
            if (processing == AfterStep(49)) {
                // Seventeen locks: the eraser 38 on 8 (erases nothing), 11 on 3, 31 on 6, 30 on
                // 2, 5 on 9, 29 on 1, 15 on 5, 20 on 10, 22 on 15; 32 on 14 fills column 2 with
                // quantity 3 (9 cards, E 1: 90 points), 28 on 13 fills column 1 with quantity
                // 2 (6 cards: 60); 18 on 10, 12 on 4, the eraser 38 on 9 (nothing), 32 on 2, 1
                // on 8 and 1 on 0 score nothing.
                checkedByHand = true;
                QCOMPARE(Board(f.Card()),
                         (IntList{1, -1, 32, 11, 12, -1, -1, -1, 1, -1, 18, -1, -1, -1, -1, 22}));
                QCOMPARE(f.Card().CardsInMatrix(), int16_t(7));
                QCOMPARE(f.Card().Score(), 150 * multiplier);
                QCOMPARE(f.Card().SerieScore(), 0);
                QCOMPARE(f.game->Snapshot().Board.SerieScoreCaption,
                         QString::number(60 * multiplier));
                QCOMPARE(f.Card().CardsUsed(), 13); // 15 cards locked, 2 bonus cards
                QCOMPARE(f.game->Snapshot().Board.CardsLeftCaption, QString("87"));
                QCOMPARE(f.Card().CurrentCard(), int16_t(31)); // the script's card for k = 17
                QCOMPARE(f.Stage().picPreview.Picture(), int16_t(38)); // the card for k = 18
                const std::map<int, int> tally = Tally(f.Sounds());
                QCOMPARE(tally.at(104), 32); // 33 moves, the first onto the last square entered
                QCOMPARE(tally.at(0), 28);   // 15 locks, 13 of them scoring nothing
                QCOMPARE(tally.at(101), 2);
                QCOMPARE(tally.at(106), 2);
                QCOMPARE(tally.count(105), size_t(0));
            }
            if (processing == AfterStep(LockStep(160))) {
                // The last entry of the cards is only ever shown as the next card.
                checkedPreview = true;
                QCOMPARE(f.Card().CurrentCard(), int16_t(28));
                QCOMPARE(f.Stage().picPreview.Picture(), int16_t(5));
            }
        });
        ClickDemo(f, level);

        QVERIFY(checkedByHand && checkedPreview);
        QVERIFY(
            std::all_of(states.begin(), states.end(), [](State s) { return s == State::Demo; }));
        // The pace: the first card alone for 500 ms, then every step followed by 300 ms.
        std::vector<int> calls{500};
        for (int i = 0; i < Steps; ++i) calls.insert(calls.end(), {0, 300, 0});
        QCOMPARE(f.events.Calls(), calls);

        QCOMPARE(f.Card().Score(), 14470 * multiplier);
        QCOMPARE(f.Card().SerieScore(), 50 * multiplier);
        QCOMPARE(f.game->Snapshot().Board.SerieScoreCaption, QString::number(50 * multiplier));
        QCOMPARE(f.Card().CardsUsed(), 46);
        QCOMPARE(f.game->Snapshot().Board.CardsLeftCaption, QString("54"));
        QCOMPARE(f.Card().CardsInMatrix(), int16_t(1));
        IntList board(16, -1);
        board[3] = 10;
        QCOMPARE(Board(f.Card()), board);
        for (int s = 0; s < 16; ++s) {
            QCOMPARE(f.Stage().picMat[s].Picture(), Cover);
            QVERIFY(!Controls(*f.game).picMat[s]->isEnabled());
        }
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
        // After the last lock the card the engine dealt stays the active card.
        QCOMPARE(f.Card().CurrentCard(), int16_t(Draw(DemoDraws - 2)));
        QCOMPARE(f.Card().NextCard(), int16_t(Draw(DemoDraws - 1)));
        QVERIFY(f.random.Empty());
        QCOMPARE(f.game->Play().Current(), State::Over);
        QVERIFY(f.Card().RndAction());
        QVERIFY(f.errors.isEmpty());
        QVERIFY(!f.game->Snapshot().EntryOpen);

        // "play" click, 409 moves, 161 locks: 13 erasers, 29 scoring locks and 119 that score
        // nothing (their lock sound plays again).
        const std::map<int, int> expected = {{0, 148 + 119}, {101, 13}, {104, 409}, {106, 19},
                                             {107, 8},       {108, 1},  {109, 1},   {111, 1}};
        QCOMPARE(Tally(f.Sounds()), expected);
        // The demo's moves are recorded like the player's, after the game's start; its first
        // card is the one "play" dealt.
        QCOMPARE(f.game->Demo().Record.ArrDemoCount, int16_t(recorded + 1 + 409));
        QCOMPARE(f.game->Demo().Record.ArrDemo.at(recorded), char(0));
        QCOMPARE(f.game->Demo().Record.ArrDemo.at(recorded + 1), char(12));
        QCOMPARE(f.game->Demo().Record.ArrDemoCardCount, int16_t(firstCards + 1));
        QCOMPARE(f.game->Demo().Record.ArrDemoCard.back(), char(Draw(1)));
    }

    // The demo's state: taken over from a game "play" has just dealt, left by a menu action, a
    // game over or the script's end; the player's keys and the time-out do nothing in it.
    void demoState() {
        using Input = PlayState::Input;
        using Action = PlayState::Action;
        std::vector<bool> locks;
        PlayState play([&](bool locked) { locks.push_back(locked); });
        play.BeginDemo(); // no game to take over
        play.FinishDemo();
        QCOMPARE(play.Current(), State::NoGame);
        play.Start();
        play.BeginDemo();
        QCOMPARE(play.Current(), State::Demo);
        QVERIFY(!play.InputLocked());
        play.Pause(true);
        play.BeginPlacement();
        QCOMPARE(play.Current(), State::Demo);
        const std::map<Input, Action> decisions = {
            {Input::PauseKey, Action::Ignore},      {Input::CardKey, Action::Ignore},
            {Input::Escape, Action::EndProgram},    {Input::PointerEnter, Action::FollowPointer},
            {Input::LeftRelease, Action::MoveCard}, {Input::TimeOut, Action::Ignore},
            {Input::Tick, Action::AdvanceBar}};
        for (const auto& [input, action] : decisions) QCOMPARE(play.Decide(input), action);
        play.Abandon();
        QCOMPARE(play.Current(), State::NoGame);
        play.Start();
        play.BeginDemo();
        play.End(); // a game over while the demo plays
        play.FinishDemo();
        QCOMPARE(play.Current(), State::Over);
        play.Start();
        play.BeginDemo();
        play.FinishDemo();
        QCOMPARE(play.Current(), State::Over);
        QVERIFY(play.InputLocked());
        // Start, take-over, abandon; start, take-over, game over; start, take-over, end.
        const std::vector<bool> expected = {false, false, false, false, false,
                                            true,  false, false, true};
        QCOMPARE(locks, expected);
    }

    // After its end the demo's game takes no input; "play" starts an ordinary game.
    void afterTheEnd() {
        WindowFixture f;
        ClickDemo(f, 1);
        QCOMPARE(f.game->Play().Current(), State::Over);
        f.sounds.Clear();
        f.waits.Clear();
        for (Qt::Key key : {Qt::Key_P, Qt::Key_Up, Qt::Key_Right, Qt::Key_Space}) f.Key(key);
        f.game->picMat_MouseMove(5);
        f.game->picMat_MouseUp(5, 1);
        f.game->picMat_MouseDown(5, 2);
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(12));
        QCOMPARE(f.Card().CardsInMatrix(), int16_t(1));
        QCOMPARE(f.Sounds(), IntList{});
        QVERIFY(f.waits.Waits().empty());
        QCOMPARE(f.Stage().picMat[0].Picture(), Cover);

        f.Play(1, 5, 6);
        QCOMPARE(f.game->Play().Current(), State::Playing);
        QVERIFY(Controls(*f.game).picMat[0]->isEnabled());
        f.Draws({7});
        f.Click(9);
        QCOMPARE(f.Card().Cell(9).Id, int16_t(5));
    }

    // A menu action, the exit or the window's end, handled among the events of a step: its
    // action stands, and the demo returns at once without touching the board again.
    void stopped_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("processing");
        QTest::newRow("play, inside a lock step") << "play" << InsideStep(LockStep(2));
        QTest::newRow("play, inside a move step") << "play" << InsideStep(LockStep(2) + 1);
        QTest::newRow("play, during the wait") << "play" << DuringWait(200);
        QTest::newRow("play, during the first wait") << "play" << 1;
        QTest::newRow("menu") << "menu" << InsideStep(LockStep(40));
        QTest::newRow("help") << "help" << AfterStep(300);
        QTest::newRow("score") << "score" << DuringWait(500);
        QTest::newRow("more") << "more" << InsideStep(LockStep(100) + 1);
        QTest::newRow("exit, inside a lock step") << "exit" << InsideStep(LockStep(60));
        QTest::newRow("exit, during the wait") << "exit" << DuringWait(61);
        QTest::newRow("window closed") << "close" << InsideStep(LockStep(30));
        QTest::newRow("window destroyed") << "destroy" << InsideStep(LockStep(31) + 1);
    }
    void stopped() {
        QFETCH(QString, action);
        QFETCH(int, processing);
        WindowFixture f;
        int drawn = -1;
        int16_t recorded = -1;
        f.events.SetHook([&](int n) {
            if (n != processing) return;
            drawn = f.random.Draws();
            static const std::map<QString, int16_t> buttons = {
                {"play", 0}, {"menu", 1}, {"help", 2}, {"score", 3}};
            if (buttons.count(action)) {
                QTest::mouseClick(Controls(*f.game).imgButton[buttons.at(action)], Qt::LeftButton);
            } else if (action == "more") {
                f.game->imgButton_Click(4); // the help panel's button, as its handler runs
            } else if (action == "exit") {
                QTest::mouseClick(Controls(*f.game).Image1, Qt::LeftButton);
            } else if (action == "close") {
                f.game->close();
            } else {
                f.game.reset();
            }
            if (f.game) recorded = f.game->Demo().Record.ArrDemoCount;
        });
        ClickDemo(f, 3);
        if (action == "destroy") {
            QVERIFY(!f.game);
            QCOMPARE(int(f.events.Calls().size()), processing);
            return;
        }
        // Nothing of the demo ran after the action.
        QCOMPARE(int(f.events.Calls().size()), processing);
        QCOMPARE(f.game->Demo().Record.ArrDemoCount, recorded);
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
        if (action == "exit" || action == "close") {
            QVERIFY(f.game->Card() == nullptr);
            QCOMPARE(f.ended, action == "exit" ? 1 : 0);
            return;
        }
        if (action == "play") {
            // The new game stands as "play" dealt it: its first card on 12, its next card in
            // the preview, the squares enabled, nothing locked.
            QCOMPARE(f.game->VisiblePanel(), 0);
            QCOMPARE(f.game->Play().Current(), State::Playing);
            QCOMPARE(f.Card().NextCard(), int16_t(Draw(drawn)));
            QCOMPARE(f.Card().CurrentCard(), int16_t(Draw(drawn + 1)));
            QCOMPARE(f.Card().PosCurrentCard(), int16_t(12));
            QCOMPARE(f.Stage().picMat[12].Picture(), f.Card().CurrentCard());
            QVERIFY(f.Stage().picMat[12].HasFrame());
            QCOMPARE(f.Stage().picPreview.Picture(), f.Card().NextCard());
            QCOMPARE(Board(f.Card()), IntList(16, -1));
            QVERIFY(std::all_of(Controls(*f.game).picMat.begin(), Controls(*f.game).picMat.end(),
                                [](QWidget* w) { return w->isEnabled(); }));
            // It plays as any game.
            f.Draws({7});
            f.Click(9);
            QCOMPARE(f.Card().Cell(9).Id, f.Stage().picMat[9].Picture());
            QCOMPARE(f.Card().CardsInMatrix(), int16_t(1));
            return;
        }
        const int panel = action == "menu" ? 1 : action == "score" ? 3 : 2;
        QCOMPARE(f.game->VisiblePanel(), panel);
        QCOMPARE(f.game->Play().Current(), State::NoGame);
        // "more" leaves the preview as it was.
        if (action != "more") QCOMPARE(f.Stage().picPreview.Picture(), SquareView::NoPicture);
    }

    // The demo owns the board: the player's keys that move, lock or pause and the pointer on
    // the squares change nothing, and the demo ends as it would have. Esc still ends the
    // program.
    void playerInputDuringTheDemo() {
        WindowFixture f;
        int tried = 0;
        f.events.SetHook([&](int n) {
            if (n != InsideStep(100) && n != DuringWait(LockStep(30)) && n != AfterStep(400))
                return;
            ++tried;
            const int16_t pos = f.Card().PosCurrentCard();
            const int16_t inMatrix = f.Card().CardsInMatrix();
            const int16_t recorded = f.game->Demo().Record.ArrDemoCount;
            const size_t sounds = f.sounds.Events().size();
            const size_t waits = f.waits.Waits().size();
            for (Qt::Key key :
                 {Qt::Key_P, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space})
                f.Key(key);
            QTest::mouseClick(Controls(*f.game).picMat[5], Qt::RightButton, {}, QPoint(30, 30));
            f.Click(6);
            // Nobody plays the demo: a player who leaves the window does not pause it.
            f.game->PlayerAway();
            QCOMPARE(f.game->Play().Current(), State::Demo);
            QVERIFY(!f.Card().RndAction());
            QCOMPARE(f.Card().PosCurrentCard(), pos);
            QCOMPARE(f.Card().CardsInMatrix(), inMatrix);
            QCOMPARE(f.game->Demo().Record.ArrDemoCount, recorded);
            QCOMPARE(f.sounds.Events().size(), sounds);
            QCOMPARE(f.waits.Waits().size(), waits); // no pause cover
            QCOMPARE(f.exitedAtOnce, 0);
            if (n == AfterStep(400)) f.Key(Qt::Key_Escape);
        });
        ClickDemo(f, 2);
        QCOMPARE(tried, 3);
        QCOMPARE(f.exitedAtOnce, 1);
        QCOMPARE(f.Card().Score(), 14470 * 2);
        QCOMPARE(f.game->Play().Current(), State::Over);
    }

    // A "play" that fails (no card sheet) runs no demo; its failure is shown once.
    void failedPlay() {
        WindowFixture f;
        QVERIFY(QFile::remove(f.dir.path() + "/Art/sea.png"));
        f.game->imgButton_Click(2);
        QTest::mouseClick(Controls(*f.game).cmdDemo, Qt::LeftButton);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.events.Calls().empty());
        QCOMPARE(f.game->Play().Current(), State::NoGame);
        QCOMPARE(f.game->VisiblePanel(), 0);
    }

    // Starting the demo again while it plays, or while a game is paused, leaves one demo: the
    // newest plays to its end, the older one never touches the board again.
    void startedAgain_data() {
        QTest::addColumn<int>("processing");
        QTest::addColumn<bool>("fromPause");
        QTest::newRow("again, inside a lock step") << InsideStep(LockStep(20)) << false;
        QTest::newRow("again, during the wait") << DuringWait(333) << false;
        QTest::newRow("from a paused game") << 0 << true;
    }
    void startedAgain() {
        QFETCH(int, processing);
        QFETCH(bool, fromPause);
        WindowFixture f;
        if (fromPause) {
            f.Play(1, 5, 6);
            f.Draws({7});
            f.Key(Qt::Key_Space);
            f.Key(Qt::Key_P);
            QCOMPARE(f.game->Play().Current(), State::Paused);
        }
        int inner = -1; // the processing at which the second demo began
        f.events.SetHook([&](int n) {
            if (n != processing || inner >= 0) return;
            inner = n;
            for (int i = 0; i < DemoDraws; ++i) f.random.Append(Draw(i));
            f.game->cmdDemo_Click();
        });
        ClickDemo(f, 1);
        // The second demo is the whole script: the first made no call after it.
        const int total = 1 + 3 * Steps;
        QCOMPARE(int(f.events.Calls().size()), fromPause ? total : processing + total);
        QCOMPARE(f.Card().Score(), 14470 * 2);
        QCOMPARE(f.Card().CardsUsed(), 46);
        QCOMPARE(f.game->Play().Current(), State::Over);
        for (int s = 0; s < 16; ++s) QCOMPARE(f.Stage().picMat[s].Picture(), Cover);
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
    }

    // The Print button after one game in which the pointer entered squares 12, 8 and 9 (the
    // arrow keys moved it too) and card 17 was dealt first; then once more.
    void dump() {
        WindowFixture f;
        const QString file = f.dir.path() + "/array.txt";
        QTest::mouseClick(Controls(*f.game).cmdPrint, Qt::LeftButton);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(f.notices,
                 QStringList{"No game has been played yet: there are no moves to write."});

        f.Play(1, 17, 6);
        for (int16_t square : {12, 8, 9}) f.game->picMat_MouseMove(square);
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down}) f.Key(key);
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(8));
        const QByteArray lines = "ArrDemo(0) = 0\r\n"
                                 "ArrDemo(1) = 12\r\n"
                                 "ArrDemo(2) = 8\r\n"
                                 "ArrDemo(3) = 9\r\n"
                                 "ArrDemoCard(0) = 17\r\n";
        for (int dumps = 1; dumps <= 2; ++dumps) {
            QTest::mouseClick(Controls(*f.game).cmdPrint, Qt::LeftButton);
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), lines.repeated(dumps));
            QCOMPARE(f.notices.back(), QString("The moves were added to %1.").arg(file));
        }
        QVERIFY(f.errors.isEmpty());
    }

    // The file cannot be written: the failure is shown once and the game goes on.
    void dumpRefused() {
        WindowFixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("array.txt"));
        f.Play(0, 17, 6);
        QTest::mouseClick(Controls(*f.game).cmdPrint, Qt::LeftButton);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].startsWith("The moves could not be written to " + f.dir.path() +
                                       "/array.txt ("));
        QVERIFY(f.notices.isEmpty());
        f.Draws({7});
        f.Click(9);
        QCOMPARE(f.Card().Cell(9).Id, int16_t(17));
    }

    // A full record stops growing; moving and locking go on as ever.
    void fullRecord() {
        WindowFixture f;
        DemoRecording::Record& record = f.game->Demo().Record;
        while (record.ArrDemoCount < DemoRecording::MaxEntries) record.RecordSquare(1);
        f.Play(0, 17, 6);
        f.Draws({7});
        f.Click(9);
        QCOMPARE(f.Card().Cell(9).Id, int16_t(17));
        QCOMPARE(record.ArrDemoCount, DemoRecording::MaxEntries);
        QCOMPARE(record.ArrDemo.size(), DemoRecording::MaxEntries);
    }
};

WINDOW_TEST_MAIN(DemoGameTest)
#include "tst_demo_game.moc"
