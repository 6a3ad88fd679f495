// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and the pointer as a player uses them, on the real window: the keys after a
// name entry, Enter in the name entry, where a click locks the card, a double click on a square,
// the pause when the player leaves the window, and the pause key on other keyboard layouts.
//
// Built twice from this file: tst_window_keys feeds synthesised events through Qt's platform
// layer on the offscreen platform; tst_window_keys_x11 starts an X server of its own (Xvfb, with
// openbox when it is installed) and plays with xdotool. Without Xvfb or xdotool it skips.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "DoubleClickFilter.h"
#include "HighScores.h"
#include "KeyMap.h"
#include "PlayState.h"
#include "Players.h"
#include "SoundSink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <algorithm>
#include <functional>

#ifdef KEYS_ON_X11
#include "XvfbFixture.h"
#endif

using State = PlayState::State;
Q_DECLARE_METATYPE(PlayState::State)

namespace {

// What a key did to a game whose active card (card 5, untimed) stands on square 5.
enum class Effect { Moved, Locked, Paused, Nothing, Exited };

constexpr int16_t Cover = 36;

#ifdef KEYS_ON_X11
XvfbFixture* Server = nullptr;
#endif

// Whether openbox runs on the test's own server, to minimise and switch windows.
bool WithManager() {
#ifdef KEYS_ON_X11
    return Server->WindowManagerRunning();
#else
    return false;
#endif
}

} // namespace

Q_DECLARE_METATYPE(Effect)

// Records the waits as the fixture's sleeper does; the first wait once armed runs `during`,
// as a player who goes on typing while the board blacks out.
class TypingSleeper final : public Sleeper {
public:
    explicit TypingSleeper(RecordingSleeper& record) : record_(record) {}
    void Sleep(int milliseconds) override {
        record_.Sleep(milliseconds);
        if (!during) return;
        const std::function<void()> now = std::move(during);
        during = nullptr;
        now();
    }
    std::function<void()> during;

private:
    RecordingSleeper& record_;
};

// What the player does with the pointer and the keys in one case.
using Gesture = std::function<void(Player&, WindowFixture&)>;
Q_DECLARE_METATYPE(Gesture)

class WindowKeysTest : public QObject {
    Q_OBJECT

public:
    explicit WindowKeysTest(QString display = {}, QString noDisplay = {})
        : display_(std::move(display)), noDisplay_(std::move(noDisplay)) {}

private:
    bool OnX11() const { return !display_.isEmpty(); }

    // A second click on the same square is a click of its own once the double-click time is over.
    static void NoDoubleClick(Player& p) {
        QVERIFY(p.Settle());
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }

    // The real window for one case, with the keyboard.
    std::unique_ptr<WindowFixture> Window(const std::function<void(WindowServices&)>& adjust = {}) {
        auto f = std::make_unique<WindowFixture>(QStringList{"sea.png"}, QStringList{}, adjust);
        if (OnX11()) {
            player_ = std::make_unique<XdotoolPlayer>();
            if (!XdotoolPlayer::Focus(*f->game, WithManager()))
                qWarning("the window never got the keyboard");
        } else {
            player_ = std::make_unique<SynthesisedPlayer>(*f->game);
        }
        return f;
    }
    Player& P() { return *player_; }

    // A finished game worth 500 points: the name entry is open with the keyboard in its box.
    void ReachNameEntry(WindowFixture& f) {
        f.Play(1, 5, 6);
        f.Draws({7});
        f.Card().CardsUsed(99);
        f.Card().Score(500);
        P().Key("space");
        QVERIFY(P().Settle());
        QCOMPARE(f.game->Play().Current(), State::NameEntry);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Controls(*f.game).txtName));
    }

    // "play" clicked: card 5 active on square 12, card 6 next, then card 7.
    void ClickPlay(WindowFixture& f) {
        f.Draws({6, 5, 7});
        P().Click(Controls(*f.game).imgButton[0]);
        QVERIFY(P().Settle());
        QCOMPARE(f.game->VisiblePanel(), 0);
        QCOMPARE(f.game->Play().Current(), State::Playing);
        f.sounds.Clear();
        f.waits.Clear();
    }

    // The game in `state` on the board (or, for NoGame, left for the menu).
    void Reach(WindowFixture& f, State state, int16_t level, bool firstLocked) {
        if (state == State::NameEntry) {
            ReachNameEntry(f);
        } else {
            f.Play(level, 5, 6);
            f.Draws({7, 8});
            if (firstLocked) P().Key("space");
            if (state == State::Paused) P().Key("p");
            if (state == State::Over) {
                f.Card().CardsUsed(99);
                P().Key("Up");
                P().Key("space");
            }
            if (state == State::NoGame) f.game->imgButton_Click(1);
        }
        QVERIFY(P().Settle());
        QCOMPARE(f.game->Play().Current(), state);
        f.sounds.Clear();
        f.waits.Clear();
    }

    // Takes the keyboard away from the window: minimised, or another window in front, or the
    // window hidden (as when it closes). Waits until the window knows.
    void Leave(WindowFixture& f, const QString& how) {
        frmGame& game = *f.game;
        if (how == "hidden") {
            game.hide();
        } else if (!OnX11()) {
            if (how == "minimised") {
                game.showMinimized();
            } else {
                other_ = std::make_unique<QWidget>();
                other_->setWindowTitle("another window");
                other_->show();
                other_->activateWindow();
                QApplication::setActiveWindow(other_.get());
            }
        } else if (how == "minimised") {
            QVERIFY(
                XdotoolPlayer::Run({"windowminimize", "--sync", QString::number(game.winId())}));
        } else {
            // Another program's window takes the keyboard.
            elsewhere_.start("xmessage", {"-name", "elsewhere", "-geometry", "+0+0", "elsewhere"});
            QVERIFY(elsewhere_.waitForStarted());
            QVERIFY(XdotoolPlayer::Run(
                {"search", "--sync", "--classname", "^elsewhere$", "windowactivate", "--sync"}));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!game.isActiveWindow() || game.isMinimized(), 10000);
    }

    // Back to the window, as a player returning to it.
    void Return(WindowFixture& f, const QString& how) {
        frmGame& game = *f.game;
        if (how == "hidden") game.show();
        if (how == "minimised") game.showNormal();
        if (OnX11()) {
            if (elsewhere_.state() == QProcess::Running) {
                elsewhere_.terminate();
                elsewhere_.waitForFinished();
            }
            QVERIFY(XdotoolPlayer::Focus(game, WithManager()));
        } else {
            other_.reset();
            game.activateWindow();
            QApplication::setActiveWindow(&game);
            QTRY_VERIFY(game.isActiveWindow());
        }
        QVERIFY(P().Settle());
    }

private slots:
    void initTestCase() {
#ifdef KEYS_ON_X11
        // Xvfb missing skips; installed and not starting fails.
        if (!OnX11() && Server->ToolMissing())
            QSKIP(qPrintable(noDisplay_ + ": the X11 cases do not run"));
        QVERIFY2(OnX11(), qPrintable(noDisplay_));
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed: no player to type");
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        if (QStandardPaths::findExecutable("openbox").isEmpty()) {
            qInfo("openbox is not installed: the cases without a window manager run alone");
            return;
        }
        QString why;
        QVERIFY2(Server->StartWindowManager(&why), qPrintable(why));
#endif
    }
    void cleanupTestCase() {
#ifdef KEYS_ON_X11
        Server->StopWindowManager();
#endif
    }
    void cleanup() {
        if (elsewhere_.state() == QProcess::Running) {
            elsewhere_.kill();
            elsewhere_.waitForFinished();
        }
        other_.reset();
#ifdef KEYS_ON_X11
        if (!layout_.isEmpty()) QProcess::execute("setxkbmap", {"-layout", "us"});
        layout_.clear();
#endif
        player_.reset();
    }

    // After a name was entered the keys play the next game and none reaches the name box:
    // neither those typed on the high-score panel nor those of the game.
    void keysAfterTheNameEntry_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<int>("square");
        QTest::newRow("Left") << "Left" << Effect::Moved << 4;
        QTest::newRow("Right") << "Right" << Effect::Moved << 6;
        QTest::newRow("Up") << "Up" << Effect::Moved << 1;
        QTest::newRow("Down") << "Down" << Effect::Moved << 9;
        QTest::newRow("space") << "space" << Effect::Locked << 5;
        QTest::newRow("P") << "p" << Effect::Paused << 5;
        QTest::newRow("letter x") << "x" << Effect::Nothing << 5;
        QTest::newRow("letter q") << "q" << Effect::Nothing << 5;
    }
    void keysAfterTheNameEntry() {
        QFETCH(QString, key);
        QFETCH(Effect, effect);
        QFETCH(int, square);
        auto f = Window();
        ReachNameEntry(*f);
        P().Type("First");
        QVERIFY(P().Settle());
        QCOMPARE(f->game->Snapshot().EntryName, QString("First"));
        P().Click(Controls(*f->game).cmdOk);
        QVERIFY(P().Settle());
        QCOMPARE(f->game->VisiblePanel(), 3);
        QCOMPARE(Controls(*f->game).lblName[0]->text(), QString("First"));
        P().Type("xyz"); // on the high-score panel
        ClickPlay(*f);
        P().Move(Controls(*f->game).picMat[5]);
        QVERIFY(P().Settle());
        QCOMPARE(f->Card().PosCurrentCard(), int16_t(5));

        P().Key(key);
        QVERIFY(P().Settle());
        QCOMPARE(f->Card().PosCurrentCard(), int16_t(effect == Effect::Locked ? 12 : square));
        QCOMPARE(f->Card().CardsInMatrix(), int16_t(effect == Effect::Locked ? 1 : 0));
        if (effect == Effect::Locked) QCOMPARE(f->Card().Cell(5).Id, int16_t(5));
        QCOMPARE(f->game->Play().Current(),
                 effect == Effect::Paused ? State::Paused : State::Playing);
        // The name offered at the next entry is the one entered, nothing typed since.
        QCOMPARE(f->game->Snapshot().EntryName, QString("First"));
        QVERIFY(QApplication::focusWidget() != Controls(*f->game).txtName);
    }

    // Enter, on the main keys or the keypad, confirms the name as OK does; the keyboard then
    // belongs to the game, and a second Enter does nothing.
    void enterConfirmsTheName_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Enter") << "Return";
        QTest::newRow("keypad Enter") << "KP_Enter";
    }
    void enterConfirmsTheName() {
        QFETCH(QString, key);
        auto f = Window();
        ReachNameEntry(*f);
        P().Type("Ann");
        P().Key(key);
        QVERIFY(P().Settle());
        QVERIFY(!f->game->Snapshot().EntryOpen);
        QCOMPARE(f->game->VisiblePanel(), 3);
        QCOMPARE(Controls(*f->game).lblName[0]->text(), QString("Ann"));
        QCOMPARE(Controls(*f->game).lblHighScore[0]->text(), QString("500"));
        for (auto* button : Controls(*f->game).imgButton) QVERIFY(button->isEnabled());
        P().Key(key);
        QVERIFY(P().Settle());
        QCOMPARE(Controls(*f->game).lblName[1]->text(), QString()); // entered once
        ClickPlay(*f);
        P().Key("Up");
        QVERIFY(P().Settle());
        QCOMPARE(f->Card().PosCurrentCard(), int16_t(8));
        QCOMPARE(f->game->Snapshot().EntryName, QString("Ann"));
    }

    // The name kept from the entry before is selected when the entry opens: typing replaces it,
    // Enter keeps it.
    void theKeptNameIsSelected_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entered");
        QTest::newRow("typing replaces it") << "Bo"
                                            << "Bo";
        QTest::newRow("Enter keeps it") << ""
                                        << "First";
    }
    void theKeptNameIsSelected() {
        QFETCH(QString, typed);
        QFETCH(QString, entered);
        auto f = Window();
        ReachNameEntry(*f);
        P().Type("First");
        P().Key("Return");
        QVERIFY(P().Settle());
        ReachNameEntry(*f);
        QCOMPARE(Controls(*f->game).txtName->selectedText(), QString("First"));
        if (!typed.isEmpty()) P().Type(typed);
        P().Key("Return");
        QVERIFY(P().Settle());
        QCOMPARE(f->game->VisiblePanel(), 3);
        QCOMPARE(Controls(*f->game).lblName[0]->text(), QString("First"));
        QCOMPARE(Controls(*f->game).lblName[1]->text(), entered); // the same 500, entered later
        QCOMPARE(Controls(*f->game).lblHighScore[1]->text(), QString("500"));
    }

    // Keys typed while the board blacks out, before the entry opens, never reach the name box:
    // neither letters, nor the space bar pressed once too often, nor an Enter that would enter
    // the score at once. What is typed once the entry is open is the name.
    // The moment the entry opens is read on the clock of the display the window is on, even
    // when $DISPLAY names another one.
    void keysOfTheBlackoutStayOutOfTheName_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("otherDisplayVariable");
        QTest::newRow("letters") << QStringList{"x", "y", "z"} << false;
        QTest::newRow("space once too often") << QStringList{"space"} << false;
        QTest::newRow("Enter") << QStringList{"Return"} << false;
        QTest::newRow("letters, $DISPLAY another") << QStringList{"x", "y", "z"} << true;
    }
    void keysOfTheBlackoutStayOutOfTheName() {
        QFETCH(QStringList, keys);
        QFETCH(bool, otherDisplayVariable);
        std::unique_ptr<TypingSleeper> sleeper;
        auto f = Window([&sleeper](WindowServices& services) {
            sleeper =
                std::make_unique<TypingSleeper>(*static_cast<RecordingSleeper*>(services.Sleep));
            services.Sleep = sleeper.get();
        });
        f->Play(1, 5, 6);
        f->Draws({7});
        f->Card().CardsUsed(99);
        f->Card().Score(500);
        const QByteArray display = qgetenv("DISPLAY");
        const auto restore = qScopeGuard([&] { qputenv("DISPLAY", display); });
        sleeper->during = [&] {
            for (const QString& key : keys) P().Key(key);
            // Until the key below has come back; xdotool needs the real one.
            if (otherDisplayVariable) qputenv("DISPLAY", ":9999");
        };
        P().Key("space"); // the last card: the board blacks out
        QVERIFY(P().Settle());
        qputenv("DISPLAY", display);
        QVERIFY(!sleeper->during);
        // The keys typed during the blackout come after the one that settled: once more.
        QVERIFY(P().Settle());
        QCOMPARE(f->game->Play().Current(), State::NameEntry);
        QCOMPARE(f->game->Snapshot().EntryName, QString());
        P().Type("Heidi");
        P().Key("Return");
        QVERIFY(P().Settle());
        QCOMPARE(Controls(*f->game).lblName[0]->text(), QString("Heidi"));
    }

    // Closing the window while the entry is open enters the score under the name as it stands,
    // whoever closes it: the window manager (Alt+F4), or the program as the session ends, the
    // exit control or the server's destroying the window close it.
    void closingTheWindowEntersTheScore_data() {
        QTest::addColumn<bool>("altF4");
        QTest::newRow("closed") << false;
        if (WithManager()) QTest::newRow("Alt+F4") << true;
    }
    void closingTheWindowEntersTheScore() {
        QFETCH(bool, altF4);
        auto f = Window();
        ReachNameEntry(*f);
        P().Type("Dora");
        QVERIFY(P().Settle());
        if (altF4) {
            P().Key("alt+F4");
        } else {
            f->game->close();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f->game->isVisible(), 10000);
        const auto table = HighScores::ReadTable();
        QCOMPARE(table[0].Name, QString("Dora"));
        QCOMPARE(table[0].Score, QString("500"));
        QCOMPARE(table[1].Score, QString("0"));
    }

    // The second click of a double click is no click: the left one locks one card, the one
    // under the pointer, not the card dealt meanwhile; the right one pauses once.
    void doubleClickOnASquare_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void doubleClickOnASquare() {
        QFETCH(Qt::MouseButton, button);
        auto f = Window();
        f->Play(1, 5, 6);
        f->Draws({7, 8});
        P().Move(Controls(*f->game).picMat[9]);
        P().DoubleClick(Controls(*f->game).picMat[9], button);
        QVERIFY(P().Settle());
        if (button == Qt::LeftButton) {
            QCOMPARE(f->Card().CardsInMatrix(), int16_t(1));
            QCOMPARE(f->Card().Cell(9).Id, int16_t(5));
            QCOMPARE(f->Card().Cell(12).Quantity, mdlGlobalVars::NoAttribute);
            QCOMPARE(f->Card().PosCurrentCard(), int16_t(12));
            QCOMPARE(f->Card().CurrentCard(), int16_t(6));
            // The next click is a click again.
            P().Move(Controls(*f->game).picMat[10]);
            P().Click(Controls(*f->game).picMat[10]);
            QVERIFY(P().Settle());
            QCOMPARE(f->Card().CardsInMatrix(), int16_t(2));
            QCOMPARE(f->Card().Cell(10).Id, int16_t(6));
        } else {
            QCOMPARE(f->game->Play().Current(), State::Paused);
            QCOMPARE(f->waits.Waits(), IntList(16, 50)); // covered once
            // Elsewhere, so that the platform cannot take it for a third click.
            P().Click(Controls(*f->game).picMat[10], Qt::RightButton);
            QVERIFY(P().Settle());
            QCOMPARE(f->game->Play().Current(), State::Playing);
        }
    }

    // A left click locks the card on the square under the pointer, wherever the card stood. A
    // pointer that stands still enters no square: not at the first game (it stood over square 0
    // since start-up), nor after a lock or a line. Each case starts a game of cards 5, 6, 7, ...
    // with the pointer on the button column.
    void clickLocksWhereClicked_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<int>("lockedOn"); // the square holding the locked card, -1 for none
        QTest::addColumn<int>("lockedCard");
        QTest::addColumn<int>("inMatrix");
        QTest::addColumn<int>("activeOn");
        QTest::addColumn<bool>("refused"); // whether a lock was refused (sound 105)

        QTest::newRow("first game, from the buttons to the top left")
            << Gesture([](Player& p, WindowFixture& f) {
                   p.Move(Controls(*f.game).picMat[0]);
                   p.Click(Controls(*f.game).picMat[0]);
               })
            << 0 << 5 << 1 << 12 << false;
        QTest::newRow("the card moved by keys under a still pointer")
            << Gesture([](Player& p, WindowFixture& f) {
                   p.Move(Controls(*f.game).picMat[4]);
                   QVERIFY(p.Settle());
                   p.Key("Right");
                   p.Click(Controls(*f.game).picMat[4]);
               })
            << 4 << 5 << 1 << 12 << false;
        // Cards 5 to 8 share AttrA: the top row goes, and the next card, 9, locks on 0.
        QTest::newRow("a line frees the square under a still pointer")
            << Gesture([](Player& p, WindowFixture& f) {
                   for (int16_t square : {1, 2, 3, 0}) {
                       p.Move(Controls(*f.game).picMat[square]);
                       p.Click(Controls(*f.game).picMat[square]);
                   }
                   QVERIFY(p.Settle());
                   QCOMPARE(f.Card().CardsInMatrix(), int16_t(0));
                   NoDoubleClick(p);
                   p.Click(Controls(*f.game).picMat[0]);
               })
            << 0 << 9 << 1 << 12 << false;
        QTest::newRow("on the active card's square, as before")
            << Gesture([](Player& p, WindowFixture& f) {
                   p.Move(Controls(*f.game).picMat[9]);
                   p.Click(Controls(*f.game).picMat[9]);
               })
            << 9 << 5 << 1 << 12 << false;
        // The card dealt after the lock goes back onto the taken square, where it cannot lock.
        QTest::newRow("a taken square under a still pointer")
            << Gesture([](Player& p, WindowFixture& f) {
                   p.Move(Controls(*f.game).picMat[9]);
                   p.Click(Controls(*f.game).picMat[9]);
                   NoDoubleClick(p);
                   p.Click(Controls(*f.game).picMat[9]);
               })
            << 9 << 5 << 1 << 9 << true;
        QTest::newRow("input locked by the pause") << Gesture([](Player& p, WindowFixture& f) {
            p.Move(Controls(*f.game).picMat[9]);
            // On X11 a later motion takes the place of one still waiting to be read.
            QVERIFY(p.Settle());
            p.Key("p");
            p.Move(Controls(*f.game).picMat[4]);
            p.Click(Controls(*f.game).picMat[4]);
        }) << -1 << 0 << 0 << 9 << false;
        // Its second click neither moves nor locks the card dealt meanwhile.
        QTest::newRow("a double click from the buttons to the top left")
            << Gesture([](Player& p, WindowFixture& f) {
                   p.Move(Controls(*f.game).picMat[0]);
                   p.DoubleClick(Controls(*f.game).picMat[0], Qt::LeftButton);
               })
            << 0 << 5 << 1 << 12 << false;
    }
    void clickLocksWhereClicked() {
        QFETCH(Gesture, gesture);
        QFETCH(int, lockedOn);
        QFETCH(int, lockedCard);
        QFETCH(int, inMatrix);
        QFETCH(int, activeOn);
        QFETCH(bool, refused);
        auto f = Window();
        f->Play(1, 5, 6);
        f->Draws({7, 8, 9, 10, 11});
        P().Move(Controls(*f->game).imgButton[0]);
        QVERIFY(P().Settle()); // before the moves away from the button
        gesture(P(), *f);
        QVERIFY(P().Settle());
        QCOMPARE(int(f->Card().CardsInMatrix()), inMatrix);
        QCOMPARE(int(f->Card().PosCurrentCard()), activeOn);
        for (int16_t s = 0; s < 16; ++s) {
            const bool locked = f->Card().Cell(s).Quantity != mdlGlobalVars::NoAttribute;
            QCOMPARE(locked, s == lockedOn);
            if (locked) QCOMPARE(int(f->Card().Cell(s).Id), lockedCard);
        }
        const std::vector<int> sounds = f->Sounds();
        QCOMPARE(std::count(sounds.begin(), sounds.end(), Sounds::Refuse) > 0, refused);
    }

    // A game being played pauses, covered as P covers it, when the player leaves the window,
    // timed or not; it stays paused when the player returns, until P. Nothing else changes.
    void leavingTheWindow_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("firstLocked");
        QTest::addColumn<QString>("how");
        QTest::addColumn<State>("after");
        for (const char* how : {"minimised", "another window"}) {
            QTest::addRow("timed card, %s", how)
                << State::Playing << 3 << true << how << State::Paused;
            QTest::addRow("untimed first card, %s", how)
                << State::Playing << 3 << false << how << State::Paused;
            QTest::addRow("practice, %s", how)
                << State::Playing << 0 << true << how << State::Paused;
            QTest::addRow("paused, %s", how) << State::Paused << 3 << true << how << State::Paused;
            QTest::addRow("over, %s", how) << State::Over << 3 << true << how << State::Over;
            QTest::addRow("name entry, %s", how)
                << State::NameEntry << 1 << true << how << State::NameEntry;
            QTest::addRow("menu, %s", how) << State::NoGame << 3 << true << how << State::NoGame;
        }
        QTest::addRow("playing, window hidden")
            << State::Playing << 3 << true << "hidden" << State::Playing;
    }
    void leavingTheWindow() {
        QFETCH(State, state);
        QFETCH(int, level);
        QFETCH(bool, firstLocked);
        QFETCH(QString, how);
        QFETCH(State, after);
#ifdef KEYS_ON_X11
        if (how != "hidden" && !WithManager())
            QSKIP("openbox is not installed: no window manager to minimise or switch windows");
#endif
        auto f = Window();
        Reach(*f, state, int16_t(level), firstLocked);
        const bool timed = f->Stage().Timer1->Enabled();
        const int16_t pos = f->Card().PosCurrentCard();
        const bool paused = after == State::Paused && state != State::Paused;
        // Draws for time-outs, should the turn timers run on while the player is away.
        for (int k = 0; k < 64; ++k) f->random.Append(k % 16);

        Leave(*f, how);
        QTRY_COMPARE_WITH_TIMEOUT(f->game->Play().Current(), after, 5000);
        QCOMPARE(f->Card().RndAction(), f->game->Play().InputLocked());
        QCOMPARE(f->waits.Waits(), paused ? IntList(16, 50) : IntList{});
        if (paused) {
            for (int s = 0; s < 16; ++s) QCOMPARE(f->Stage().picMat[s].Picture(), Cover);
            QCOMPARE(f->Sounds(), IntList(16, 0));
            QVERIFY(!f->Stage().Timer1->Enabled() && !f->Stage().Timer2->Enabled());
        }

        Return(*f, how);
        QCOMPARE(f->game->Play().Current(), after);
        QCOMPARE(f->Card().PosCurrentCard(), pos);
        if (after != State::Paused) return;
        f->waits.Clear();
        P().Key("p");
        QVERIFY(P().Settle());
        QCOMPARE(f->game->Play().Current(), State::Playing);
        QCOMPARE(f->Stage().Timer1->Enabled(), state == State::Paused || timed);
        QCOMPARE(f->Stage().picMat[pos].Picture(), f->Card().CurrentCard());
    }

#ifndef KEYS_ON_X11
    // Key events as X11 and Wayland report them on a Latin, a Cyrillic and a Greek layout (the
    // key, its scan code, its keysym, its text): P pauses by its letter, and by its place where
    // that place types no Latin letter; Esc, the space bar and the arrows are the same keys.
    void layouts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("positions");
        QTest::addColumn<int>("code");
        const auto add = [](const char* name, int key, quint32 scan, quint32 sym, const char* text,
                            int code, bool positions = true) {
            QTest::newRow(name) << key << scan << sym << QString::fromUtf8(text) << positions
                                << code;
        };
        for (const char* layout : {"us", "ru", "gr"}) {
            add(qPrintable(QString("%1: Left").arg(layout)), Qt::Key_Left, 113, 0xff51, "", 37);
            add(qPrintable(QString("%1: Up").arg(layout)), Qt::Key_Up, 111, 0xff52, "", 38);
            add(qPrintable(QString("%1: Right").arg(layout)), Qt::Key_Right, 114, 0xff53, "", 39);
            add(qPrintable(QString("%1: Down").arg(layout)), Qt::Key_Down, 116, 0xff54, "", 40);
            add(qPrintable(QString("%1: space").arg(layout)), Qt::Key_Space, 65, 0x20, " ", 32);
            add(qPrintable(QString("%1: Esc").arg(layout)), Qt::Key_Escape, 9, 0xff1b, "\x1b", 27);
        }
        add("us: p", Qt::Key_P, 33, 0x70, "p", 80);
        add("us: shift P", Qt::Key_P, 33, 0x50, "P", 80);
        add("ru: ze, in P's place", 0x417, 33, 0x6da, "з", 80);
        add("ru: shift ZE", 0x417, 33, 0x6fa, "З", 80);
        add("ru: er, which looks like p", 0x420, 43, 0x6d2, "р", 0);
        add("gr: pi, in P's place", 0x3a0, 33, 0x7f0, "π", 80);
        // A Latin layout with P elsewhere: its letter counts, the place of the QWERTY P does not.
        add("dvorak: p", Qt::Key_P, 27, 0x70, "p", 80);
        add("dvorak: l, in QWERTY's P place", Qt::Key_L, 33, 0x6c, "l", 76);
        // Where the platform's scan codes mean nothing known, only the letter counts.
        add("unknown scan codes: ze", 0x417, 33, 0x6da, "з", 0, false);
        add("unknown scan codes: p", Qt::Key_P, 0, 0, "p", 80, false);
    }
    void layouts() {
        QFETCH(int, key);
        QFETCH(quint32, scanCode);
        QFETCH(quint32, keysym);
        QFETCH(QString, text);
        QFETCH(bool, positions);
        QFETCH(int, code);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, scanCode, keysym, 0, text);
        QCOMPARE(int(KeyMap::VirtualKey(event, positions ? KeyMap::ScanCodes::Xkb
                                                         : KeyMap::ScanCodes::Unknown)),
                 code);
    }

    // The keys held with a key reach the key handler as its flags; the keypad is none of them.
    void shiftState_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::addColumn<int>("flags");
        QTest::newRow("none") << Qt::KeyboardModifiers() << 0;
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << 2;
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << 4;
        QTest::newRow("Ctrl+Alt+Shift")
            << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << 7;
        QTest::newRow("keypad") << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    }
    void shiftState() {
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(int, flags);
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_Left, held);
        QCOMPARE(int(KeyMap::ShiftState(event)), flags);
    }

    // The second click of a double click, in every order the events can come in.
    void doubleClickFilter() {
        DoubleClickFilter clicks;
        QVERIFY(clicks.Press(1, false));
        QVERIFY(clicks.Release(1));
        QVERIFY(!clicks.Press(1, true));
        QVERIFY(!clicks.Release(1)); // ends the double click
        QVERIFY(clicks.Release(1));  // a release with no press before it counts
        QVERIFY(!clicks.Press(1, true));
        QVERIFY(clicks.Release(2));      // another button's release is its own
        QVERIFY(clicks.Press(1, false)); // the double click's release never came
        QVERIFY(clicks.Release(1));
    }
#else
    // On the layouts a player may have, under the X server: P's place pauses (the letter
    // there is З on Russian, Π on Greek), and the arrows, the space bar and Esc play.
    void layoutsOnX11_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Effect>("effect");
        const std::pair<const char*, const char*> layouts[] = {
            {"us", "p"}, {"ru", "Cyrillic_ze"}, {"gr", "Greek_pi"}};
        for (const auto& [layout, p] : layouts) {
            QTest::addRow("%s: %s", layout, p) << layout << p << Effect::Paused;
            QTest::addRow("%s: Up", layout) << layout << "Up" << Effect::Moved;
            QTest::addRow("%s: space", layout) << layout << "space" << Effect::Locked;
            QTest::addRow("%s: Escape", layout) << layout << "Escape" << Effect::Exited;
        }
        QTest::addRow("ru: er, which looks like p") << "ru"
                                                    << "Cyrillic_er" << Effect::Nothing;
    }
    void layoutsOnX11() {
        QFETCH(QString, layout);
        QFETCH(QString, key);
        QFETCH(Effect, effect);
        if (QStandardPaths::findExecutable("setxkbmap").isEmpty())
            QSKIP("setxkbmap is not installed");
        auto f = Window();
        layout_ = layout;
        QCOMPARE(QProcess::execute("setxkbmap", {"-layout", layout}), 0);
        QVERIFY(P().Settle()); // the new keymap has reached the window
        f->Play(1, 5, 6);
        f->Draws({7});
        P().Key(key);
        QVERIFY(P().Settle());
        QCOMPARE(f->exitedAtOnce, effect == Effect::Exited ? 1 : 0);
        QCOMPARE(f->game->Play().Current(),
                 effect == Effect::Paused ? State::Paused : State::Playing);
        QCOMPARE(f->Card().PosCurrentCard(), int16_t(effect == Effect::Moved ? 8 : 12));
        QCOMPARE(f->Card().CardsInMatrix(), int16_t(effect == Effect::Locked ? 1 : 0));
    }
#endif

private:
    QString display_;
    QString noDisplay_;
    QString layout_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<QWidget> other_;
    QProcess elsewhere_;
};

int main(int argc, char** argv) {
#ifdef KEYS_ON_X11
    XvfbFixture server;
    Server = &server;
    QString why;
    if (server.Start({}, &why)) {
        qputenv("DISPLAY", server.Display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    const QString display = server.Display();
#else
    const QString display;
    const QString why;
#endif
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    GameFonts::Load();
    WindowKeysTest test(display, why);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_keys.moc"
