// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's front door: each command is refused where the player could not give it,
// and the snapshot tells what the window shows.

#include "WindowFixture.h"

#include "HighScores.h"
#include "VirtualKeys.h"
#include "WindowColours.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace WindowDoor;
using State = PlayState::State;

namespace {

enum class Start {
    NoGame,    // at start-up: the help panel
    MenuPanel, // "menu" pressed before any game
    Playing,   // level 0: the first card is untimed, so the turn timer stands still
    NameEntry, // a game over with a score for the table
};

} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Panel)

class WindowDoorTest : public QObject {
    Q_OBJECT

    static void Key(WindowFixture& f, int16_t code) { f.game->PressKey({code, NoModifier}); }

    static void Reach(WindowFixture& f, Start start) {
        switch (start) {
        case Start::NoGame:
            break;
        case Start::MenuPanel:
            f.game->Click(MenuButton::Menu);
            break;
        case Start::Playing:
            f.Play(0, 5, 6);
            break;
        case Start::NameEntry:
            // The deck's last card locked with a score that enters the table.
            f.Play(1, 5, 6);
            f.Card().CardsUsed(99);
            f.Card().Score(500);
            f.Draws({7});
            Key(f, VirtualKeys::Space);
            break;
        }
    }

private slots:
    // What the player could not do changes nothing: the state, the panel, the board and the
    // table stay as they were.
    void refused_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("command");
        QTest::addColumn<State>("state");
        QTest::addColumn<Panel>("shown");
        QTest::newRow("menu button while the name entry holds the menu")
            << Start::NameEntry << "menu" << State::NameEntry << Panel::Board;
        QTest::newRow("play while the name entry holds the menu")
            << Start::NameEntry << "play" << State::NameEntry << Panel::Board;
        QTest::newRow("demo off the help panel")
            << Start::MenuPanel << "demo" << State::NoGame << Panel::Menu;
        QTest::newRow("OK with no name entry open")
            << Start::MenuPanel << "ok" << State::NoGame << Panel::Menu;
        QTest::newRow("time-out of a stopped turn timer")
            << Start::Playing << "timeout" << State::Playing << Panel::Board;
    }
    void refused() {
        QFETCH(Start, start);
        QFETCH(QString, command);
        QFETCH(State, state);
        QFETCH(Panel, shown);
        WindowFixture f;
        Reach(f, start);
        const Snapshot before = f.game->Snapshot();
        QCOMPARE(before.State, state);
        QCOMPARE(before.Shown, shown);
        const auto table = HighScores::ReadTable();
        const size_t sounds = f.sounds.Events().size();
        f.Draws({3, 9}); // a time-out taken would place the card with these
        if (command == "menu") f.game->Click(MenuButton::Menu);
        if (command == "play") f.game->Click(MenuButton::Play);
        if (command == "demo") f.game->ClickDemo();
        if (command == "ok") f.game->ClickOk();
        if (command == "timeout") f.game->Fire(Timer::TurnTimeOut);
        const Snapshot after = f.game->Snapshot();
        QCOMPARE(after.State, state);
        QCOMPARE(after.Shown, shown);
        QCOMPARE(after.Board.CardsInMatrix, before.Board.CardsInMatrix);
        QCOMPARE(after.Board.Matrix, before.Board.Matrix);
        QCOMPARE(HighScores::ReadTable(), table);
        QCOMPARE(f.sounds.Events().size(), sounds);
    }

    // The commands the player could give do what the controls would do.
    void taken() {
        WindowFixture f;
        f.game->ChooseLevel(LevelAt(2));
        f.Draws({6, 5});
        f.game->Click(MenuButton::Play);
        Snapshot shot = f.game->Snapshot();
        QCOMPARE(shot.State, State::Playing);
        QCOMPARE(shot.Shown, Panel::Board);
        QCOMPARE(shot.ChosenLevel, LevelAt(2));
        QCOMPARE(shot.Board.Level, int16_t(2));
        QCOMPARE(shot.Board.CurrentCard, int16_t(5));
        QCOMPARE(shot.Board.Preview, int16_t(6));
        f.game->Point(9, Pointer::Enter);
        f.Draws({7});
        f.game->Point(9, Pointer::Release, MouseButton::Left);
        shot = f.game->Snapshot();
        QCOMPARE(shot.LastSquare, int16_t(9));
        QCOMPARE(shot.Board.Matrix[9], int16_t(5));
        QCOMPARE(shot.Board.CardsInMatrix, int16_t(1));
        QVERIFY(shot.Board.TurnTimer.On);
        f.game->Point(9, Pointer::Press, MouseButton::Right);
        QCOMPARE(f.game->Snapshot().State, State::Paused);
        Key(f, VirtualKeys::P);
        QCOMPARE(f.game->Snapshot().State, State::Playing);
        f.Draws({3, 8});
        f.game->Fire(Timer::TurnTimeOut);
        QCOMPARE(f.game->Snapshot().Board.Matrix[3], int16_t(6));
    }

    // While the demo plays, the player's pointer does not reach the squares: the demo's own
    // pointer is the only one that moves the card.
    void pointerWhileTheDemoPlays() {
        WindowFixture f;
        for (int i = 0; i < 2 + 161; ++i) f.random.Append((7 * i + 3) % 36); // play, each lock
        int tried = 0;
        f.events.SetHook([&](int processing) {
            if (processing != 10) return;
            ++tried;
            const Snapshot before = f.game->Snapshot();
            QCOMPARE(before.State, State::Demo);
            int16_t elsewhere = 0;
            while (elsewhere == before.Board.PosCurrentCard || elsewhere == before.LastSquare)
                ++elsewhere;
            f.game->Point(elsewhere, Pointer::Enter);
            f.game->Point(elsewhere, Pointer::Release, MouseButton::Left);
            const Snapshot after = f.game->Snapshot();
            QCOMPARE(after.Board.PosCurrentCard, before.Board.PosCurrentCard);
            QCOMPARE(after.Board.Matrix, before.Board.Matrix);
            QCOMPARE(after.LastSquare, before.LastSquare);
        });
        f.game->ClickDemo();
        QCOMPARE(tried, 1);
        QCOMPARE(f.game->Snapshot().State, State::Over);
    }

    // The snapshot and the controls agree: the panel shown, the counters' captions, the name
    // in the entry, and the caption lit in the button column, which the table's button unlights
    // and a button pressed again leaves as it is.
    void snapshotShowsTheWindow() {
        WindowFixture f;
        const auto agree = [&] {
            const Snapshot shot = f.game->Snapshot();
            const frmGameControls& c = Controls(*f.game);
            for (int i = 0; i < PanelCount; ++i) {
                QCOMPARE(c.fraScreen[i]->isVisibleTo(f.game.get()), PanelIndex(shot.Shown) == i);
            }
            QCOMPARE(shot.Board.CardsLeftCaption, c.lblCardsLeft->text());
            QCOMPARE(shot.Board.ScoreCaption, c.lblScore->text());
            QCOMPARE(shot.Board.SerieScoreCaption, c.lblSerieScore->text());
            QCOMPARE(shot.EntryOpen, c.picEnterName->isVisibleTo(f.game.get()));
            QCOMPARE(shot.EntryName, c.txtName->text());
            for (int b = 0; b < ButtonCount; ++b) {
                const bool lit = shot.Lit && int(*shot.Lit) == b;
                QCOMPARE(c.lblCaption[b]->palette().color(QPalette::WindowText),
                         lit ? WindowColours::Selected : WindowColours::White);
            }
        };
        const auto lit = [&] { return f.game->Snapshot().Lit; };
        agree();
        QCOMPARE(lit(), std::optional(MenuButton::Help));
        f.game->Click(MenuButton::Scores);
        agree();
        QCOMPARE(lit(), std::nullopt);
        QCOMPARE(f.game->Snapshot().Selected, MenuButton::Help);
        f.game->Click(MenuButton::Help);
        agree();
        QCOMPARE(lit(), std::nullopt);
        f.game->Click(MenuButton::Menu);
        agree();
        QCOMPARE(lit(), std::optional(MenuButton::Menu));
        QCOMPARE(f.game->Snapshot().Selected, MenuButton::Menu);

        Reach(f, Start::NameEntry);
        f.game->TypeName(QStringLiteral("Ada"));
        agree();
        QVERIFY(f.game->Snapshot().EntryOpen);
        QCOMPARE(f.game->Snapshot().EntryName, QStringLiteral("Ada"));
        f.game->ClickOk();
        agree();
        const Snapshot shot = f.game->Snapshot();
        QVERIFY(!shot.EntryOpen);
        QCOMPARE(shot.Shown, Panel::Scores);
        QCOMPARE(HighScores::ReadTable()[0].Name, QStringLiteral("Ada"));
    }
};

WINDOW_TEST_MAIN(WindowDoorTest)
#include "tst_window_door.moc"
