// SPDX-License-Identifier: GPL-3.0-or-later
// The state of play: what each input does in each state, and a "play" that fails, which must
// leave nothing of the game before it alive.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "HighScores.h"
#include "PlayState.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

using State = PlayState::State;
Q_DECLARE_METATYPE(PlayState::State)

namespace {

constexpr int16_t Cover = 36;

// What an input did, as the player sees it.
enum class Effect {
    Nothing,   // no sound, no wait, the card, the counters, the timers and the bar unchanged
    Covered,   // paused: the board blacked out square by square, the timers stopped
    Uncovered, // resumed: the cards drawn again, the timers running
    Moved,     // the active card went to another square with the move sound
    Refused,   // the lock on the taken square was refused with its sound
    Locked,    // the card went to the square released over, free, and locked there
    Placed,    // the time-out locked the card on a free square
    BarFilled, // the time bar advanced
    Exited,    // the program ended at once
};

} // namespace

Q_DECLARE_METATYPE(Effect)

class WindowStateTest : public QObject {
    Q_OBJECT

    static void RemoveSheets(WindowFixture& f) {
        QVERIFY(QFile::remove(f.dir.path() + "/Art/sea.png"));
    }

    // Level 1; card 5 locked on 12, card 6 dealt over it with the timers running, card 7 next.
    // "over" locks the last card of the deck with no points, "name entry" with 500.
    static void Reach(WindowFixture& f, State state) {
        if (state == State::NoGame) {
            // The board is shown only by "play": here one that fails, before any game.
            RemoveSheets(f);
            f.game->imgButton_Click(0);
            QCOMPARE(f.errors.size(), 1);
        } else {
            f.Play(1, 5, 6);
            f.Draws({7});
            f.Key(Qt::Key_Space);
        }
        if (state == State::Paused) f.Key(Qt::Key_P);
        if (state == State::Over || state == State::NameEntry) {
            f.Card().CardsUsed(99);
            f.Card().Score(state == State::NameEntry ? 500 : 0);
            f.Draws({8});
            f.Key(Qt::Key_Up);
            f.Key(Qt::Key_Space);
        }
        QCOMPARE(f.game->Play().Current(), state);
        f.sounds.Clear();
        f.waits.Clear();
    }

    // A key as the player types it: to the widget with the keyboard focus.
    static void Key(WindowFixture& f, Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : f.game.get(), key);
    }

    static void Deliver(WindowFixture& f, const QString& input) {
        if (input == "P") {
            Key(f, Qt::Key_P);
        } else if (input == "right press") {
            QTest::mousePress(Controls(*f.game).picMat[10], Qt::RightButton, {}, QPoint(30, 30));
            QTest::mouseRelease(Controls(*f.game).picMat[10], Qt::RightButton, {}, QPoint(30, 30));
        } else if (input == "time-out") {
            f.Draws({3, 9}); // the free square 3, then the card after it
            f.game->Timer1_Timer();
        } else if (input == "tick") {
            f.game->Timer2_Timer();
        } else if (input == "arrow") {
            Key(f, Qt::Key_Up);
        } else if (input == "Esc") {
            Key(f, Qt::Key_Escape);
        } else if (input == "pointer") {
            f.game->picMat_MouseMove(9);
        } else if (input == "left release") {
            f.Draws({8}); // the card after the one locked
            f.game->picMat_MouseUp(9, 1);
        } else if (input == "left release on the card") {
            f.game->picMat_MouseUp(12, 1);
        } else if (input == "away") {
            f.game->PlayerAway();
        } else {
            QFAIL(qPrintable("no such input: " + input));
        }
    }

    static void AddRows(const char* name, State state, std::initializer_list<const char*> inputs,
                        State after, Effect effect) {
        for (const char* input : inputs) {
            QTest::addRow("%s: %s", name, input) << state << QString(input) << after << effect;
        }
    }

private slots:
    void inputs_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("input");
        QTest::addColumn<State>("after");
        QTest::addColumn<Effect>("effect");
        const auto all = {"P",       "right press",  "time-out",
                          "tick",    "arrow",        "Esc",
                          "pointer", "left release", "left release on the card",
                          "away"};
        // The board shown after a "play" that failed: no card to move, nothing to pause.
        AddRows("no game", State::NoGame,
                {"P", "right press", "time-out", "tick", "arrow", "pointer", "left release",
                 "left release on the card", "away"},
                State::NoGame, Effect::Nothing);
        AddRows("no game", State::NoGame, {"Esc"}, State::NoGame, Effect::Exited);

        // The player who left the window finds the game paused, as by P.
        AddRows("playing", State::Playing, {"P", "right press", "away"}, State::Paused,
                Effect::Covered);
        AddRows("playing", State::Playing, {"time-out"}, State::Playing, Effect::Placed);
        AddRows("playing", State::Playing, {"tick"}, State::Playing, Effect::BarFilled);
        AddRows("playing", State::Playing, {"arrow", "pointer"}, State::Playing, Effect::Moved);
        AddRows("playing", State::Playing, {"left release"}, State::Playing, Effect::Locked);
        AddRows("playing", State::Playing, {"left release on the card"}, State::Playing,
                Effect::Refused);
        AddRows("playing", State::Playing, {"Esc"}, State::Playing, Effect::Exited);

        AddRows("paused", State::Paused, {"P", "right press"}, State::Playing, Effect::Uncovered);
        AddRows("paused", State::Paused,
                {"time-out", "tick", "arrow", "Esc", "pointer", "left release",
                 "left release on the card", "away"},
                State::Paused, Effect::Nothing);

        AddRows("over", State::Over, all, State::Over, Effect::Nothing);
        // The name box has the keyboard: P is a letter of the name, not a pause.
        AddRows("name entry", State::NameEntry, all, State::NameEntry, Effect::Nothing);
    }
    void inputs() {
        QFETCH(State, state);
        QFETCH(QString, input);
        QFETCH(State, after);
        QFETCH(Effect, effect);
        WindowFixture f;
        Reach(f, state);
        const int16_t pos = f.Card().PosCurrentCard();
        const int16_t inMatrix = f.Card().CardsInMatrix();
        const bool timed = f.Stage().Timer1->Enabled();
        const int bar = f.Stage().prbTime->Value();

        Deliver(f, input);
        QCOMPARE(f.game->Play().Current(), after);
        QCOMPARE(f.Card().RndAction(), f.game->Play().InputLocked());
        QCOMPARE(f.exitedAtOnce, effect == Effect::Exited ? 1 : 0);
        switch (effect) {
        case Effect::Nothing:
        case Effect::Exited:
            QCOMPARE(f.Sounds(), IntList{});
            QVERIFY(f.waits.Waits().empty());
            QCOMPARE(f.Card().PosCurrentCard(), pos);
            QCOMPARE(f.Card().CardsInMatrix(), inMatrix);
            QCOMPARE(f.Stage().Timer1->Enabled(), timed);
            QCOMPARE(f.Stage().prbTime->Value(), bar);
            break;
        case Effect::Covered:
            QCOMPARE(f.waits.Waits(), IntList(16, 50));
            QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
            for (int s = 0; s < 16; ++s) QCOMPARE(f.Stage().picMat[s].Picture(), Cover);
            break;
        case Effect::Uncovered:
            QVERIFY(f.Stage().Timer1->Enabled() && f.Stage().Timer2->Enabled());
            QCOMPARE(f.Stage().picMat[12].Picture(), int16_t(6)); // shaded over card 5
            QVERIFY(f.Stage().picMat[12].HasFrame());
            break;
        case Effect::Moved:
            QCOMPARE(f.Card().PosCurrentCard(), int16_t(input == "arrow" ? 8 : 9));
            QCOMPARE(f.Sounds(), IntList{104});
            break;
        case Effect::Refused:
            QCOMPARE(f.Sounds(), IntList{105});
            QCOMPARE(f.Card().CardsInMatrix(), inMatrix);
            break;
        case Effect::Locked:
            QVERIFY(!f.Sounds().empty());
            QCOMPARE(f.Sounds().front(), 104);
            QCOMPARE(f.Card().CardsInMatrix(), int16_t(inMatrix + 1));
            QCOMPARE(f.Card().Cell(9).Id, int16_t(6));
            break;
        case Effect::Placed:
            QCOMPARE(f.Card().CardsInMatrix(), int16_t(inMatrix + 1));
            QCOMPARE(f.Card().Cell(3).Id, int16_t(6));
            break;
        case Effect::BarFilled:
            QCOMPARE(f.Stage().prbTime->Value(), bar + 2);
            break;
        }
    }

    // "play" fails (no card sheet any more) after the game was left in each state: the game
    // before it is abandoned completely, whatever reaches the board afterwards.
    void failedPlayAbandonsTheGame_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("otherPanelFirst");
        QTest::addColumn<State>("after");
        QTest::newRow("no game") << State::NoGame << false << State::NoGame;
        QTest::newRow("playing") << State::Playing << false << State::NoGame;
        QTest::newRow("playing, then the menu") << State::Playing << true << State::NoGame;
        QTest::newRow("paused") << State::Paused << false << State::NoGame;
        QTest::newRow("paused, then the menu") << State::Paused << true << State::NoGame;
        // A finished game stays finished: its covers stay on the board.
        QTest::newRow("over") << State::Over << false << State::Over;
        QTest::newRow("over, then the menu") << State::Over << true << State::Over;
    }
    void failedPlayAbandonsTheGame() {
        QFETCH(State, state);
        QFETCH(bool, otherPanelFirst);
        QFETCH(State, after);
        WindowFixture f;
        Reach(f, state);
        // A game worth a place in the table, were it ever scored.
        if (state != State::Over) f.Card().Score(5000);
        if (otherPanelFirst) f.game->imgButton_Click(1);
        f.errors.clear();
        if (state != State::NoGame) RemoveSheets(f);
        f.game->imgButton_Click(0);
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(f.game->VisiblePanel(), 0);
        QCOMPARE(f.game->Play().Current(), after);
        QVERIFY(!f.game->GameInProgress());
        // No cards that take no input: the board shows the cover, as a finished game does.
        for (const SquareView& square : f.Stage().picMat) QCOMPARE(square.Picture(), Cover);
        QCOMPARE(f.Stage().picPreview.Picture(), Cover);
        const auto table = HighScores::ReadTable();
        const int16_t inMatrix = f.Card().CardsInMatrix();
        const int16_t pos = f.Card().PosCurrentCard();
        f.sounds.Clear();
        f.waits.Clear();

        // Nothing resumes it, nothing moves or locks its card, no time-out or tick plays it on,
        // even delivered while the timers stand still.
        for (int round = 0; round < 3; ++round) {
            Key(f, Qt::Key_P);
            QTest::mousePress(Controls(*f.game).picMat[10], Qt::RightButton, {}, QPoint(30, 30));
            for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Space}) Key(f, key);
            f.game->picMat_MouseMove(int16_t(5 + round));
            f.game->picMat_MouseUp(int16_t(5 + round), 1);
            f.Draws({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 0});
            for (int k = 0; k < 16; ++k) f.game->Timer1_Timer();
            f.game->Timer2_Timer();
        }
        QCOMPARE(f.game->Play().Current(), after);
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
        QCOMPARE(f.Card().CardsInMatrix(), inMatrix);
        QCOMPARE(f.Card().PosCurrentCard(), pos);
        QCOMPARE(f.Sounds(), IntList{});
        QVERIFY(f.waits.Waits().empty());
        QCOMPARE(f.Stage().prbTime->Value(), 0);
        QVERIFY(!f.game->Snapshot().EntryOpen);
        QCOMPARE(HighScores::ReadTable(), table);
    }

    // The board says when its game is paused or over; nothing while a game runs, before the
    // first game, or while the name entry (which says it) is open.
    void boardSaysTheState_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("said");
        QTest::newRow("no game") << State::NoGame << "";
        QTest::newRow("playing") << State::Playing << "";
        QTest::newRow("paused") << State::Paused << QString("Paused \u2013 P to resume");
        QTest::newRow("over") << State::Over << "Game over";
        QTest::newRow("name entry") << State::NameEntry << "";
    }
    void boardSaysTheState() {
        QFETCH(State, state);
        QFETCH(QString, said);
        WindowFixture f;
        Reach(f, state);
        const QLabel* label = f.game->findChild<QLabel*>("lblBoardState");
        QVERIFY(label);
        QCOMPARE(label->isVisibleTo(f.game.get()), !said.isEmpty());
        if (!said.isEmpty()) QCOMPARE(label->text(), said);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // What the board says follows the state of play through a game, a demo and the panels.
    void boardStateFollowsThePlay() {
        WindowFixture f;
        frmGame& w = *f.game;
        const QLabel* label = w.findChild<QLabel*>("lblBoardState");
        QVERIFY(label);
        const auto says = [&](const QString& text) {
            return label->isVisibleTo(&w) && label->text() == text;
        };
        Reach(f, State::Paused);
        QVERIFY(says("Paused \u2013 P to resume"));
        // A right click on what it says resumes, as on the squares around it.
        const QPoint middle = label->mapTo(&w, label->rect().center());
        QTest::mousePress(&w, Qt::RightButton, {}, middle);
        QTest::mouseRelease(&w, Qt::RightButton, {}, middle);
        QCOMPARE(w.Play().Current(), State::Playing);
        QVERIFY(!label->isVisibleTo(&w));
        f.Key(Qt::Key_P);
        QVERIFY(says("Paused \u2013 P to resume"));
        f.Key(Qt::Key_P);
        QVERIFY(!label->isVisibleTo(&w));
        // The player went away: the game paused by itself says so too.
        w.PlayerAway();
        QVERIFY(says("Paused \u2013 P to resume"));
        // The menu abandons the paused game; the next "play" starts a silent board.
        w.imgButton_Click(1);
        QVERIFY(!label->isVisibleTo(&w));
        f.Draws({2, 1});
        w.imgButton_Click(0);
        QCOMPARE(w.Play().Current(), State::Playing);
        QVERIFY(!label->isVisibleTo(&w));

        // The demo plays silently, and its game ends as any other.
        bool silentWhilePlaying = true;
        int demoSteps = 0;
        f.events.SetHook([&](int) {
            if (w.Play().Current() != State::Demo) return;
            ++demoSteps;
            silentWhilePlaying = silentWhilePlaying && !label->isVisibleTo(&w);
        });
        w.imgButton_Click(2);
        // "play" takes two draws and every lock of the script one.
        for (int i = 0; i < 2 + 161; ++i) f.random.Append((7 * i + 3) % 36);
        w.cmdDemo_Click();
        f.events.SetHook({});
        QVERIFY(demoSteps > 10);
        QVERIFY(silentWhilePlaying);
        QCOMPARE(w.Play().Current(), State::Over);
        QVERIFY(says("Game over"));
        // Over it stays under the other panels, until the next "play".
        w.imgButton_Click(3);
        QVERIFY(!label->isVisibleTo(&w));
        QCOMPARE(w.Play().Current(), State::Over);
        f.Draws({2, 1});
        w.imgButton_Click(0);
        QVERIFY(!label->isVisibleTo(&w));
    }

    // The state's own rules: the input lock that goes with each state, and the transitions
    // that a state does not take.
    void transitions() {
        std::vector<bool> locks;
        PlayState play([&](bool locked) { locks.push_back(locked); });
        std::vector<State> changes;
        play.OnChange([&](State state) {
            QCOMPARE(play.Current(), state);
            changes.push_back(state);
        });
        QCOMPARE(play.Current(), State::NoGame);
        QVERIFY(!play.InputLocked());
        play.Pause(true); // nothing to pause
        QVERIFY(!play.Resume());
        play.BeginPlacement();
        play.OpenNameEntry();
        QCOMPARE(play.Current(), State::NoGame);
        QVERIFY(locks.empty());

        play.Start();
        play.Pause(false);
        QCOMPARE(play.Current(), State::Paused);
        QVERIFY(!play.Resume()); // untimed when paused: stays untimed
        play.Pause(true);
        QVERIFY(play.Resume());
        play.BeginPlacement();
        QCOMPARE(play.Current(), State::Placing);
        play.EndPlacement();
        QCOMPARE(play.Current(), State::Playing);
        play.BeginPlacement();
        play.End(); // the placement filled the board
        play.EndPlacement();
        QCOMPARE(play.Current(), State::Over);
        play.Abandon(); // a finished game stays finished
        QCOMPARE(play.Current(), State::Over);
        play.OpenNameEntry();
        play.Abandon();
        QCOMPARE(play.Current(), State::NameEntry);
        play.CloseNameEntry();
        QCOMPARE(play.Current(), State::Over);
        play.Start();
        play.Pause(true);
        play.Abandon();
        QCOMPARE(play.Current(), State::NoGame);
        QVERIFY(!play.Resume());
        const std::vector<bool> expected = {false, true, false, true, false, true, false,
                                            true,  true, true,  true, false, true, false};
        QCOMPARE(locks, expected);
        const std::vector<State> states = {
            State::Playing, State::Paused,  State::Playing, State::Paused, State::Playing,
            State::Placing, State::Playing, State::Placing, State::Over,   State::NameEntry,
            State::Over,    State::Playing, State::Paused,  State::NoGame};
        QCOMPARE(changes, states);
    }
};

WINDOW_TEST_MAIN(WindowStateTest)
#include "tst_window_state.moc"
