// SPDX-License-Identifier: GPL-3.0-or-later
// Playing in the window: keys and pointer, pause, time-outs, the endings and the name entry.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "HighScores.h"
#include "QtTurnTimer.h"
#include "SquareWidget.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {

// A board on which no full line shares anything: filling it never scores.
constexpr std::array<int16_t, 16> NoLineBoard = {25, 9, 14, 9, 33, 24, 0,  4,
                                                 10, 2, 19, 1, 17, 30, 24, 27};
constexpr int16_t Cover = 36;

} // namespace

class WindowPlayTest : public QObject {
    Q_OBJECT

    // Moves the active card with arrow keys.
    static void KeyWalk(WindowFixture& f, int16_t target) {
        for (int step = 0; step < 6 && f.Card().PosCurrentCard() != target; ++step) {
            const int16_t at = f.Card().PosCurrentCard();
            if (at % 4 < target % 4)
                f.Key(Qt::Key_Right);
            else if (at % 4 > target % 4)
                f.Key(Qt::Key_Left);
            else if (at / 4 < target / 4)
                f.Key(Qt::Key_Down);
            else
                f.Key(Qt::Key_Up);
        }
        QCOMPARE(f.Card().PosCurrentCard(), target);
    }

    // Starts a game that deals the cards of `squares` in order, for those squares.
    static void PlayBoard(WindowFixture& f, int16_t level, const std::vector<int>& squares) {
        f.Play(level, NoLineBoard[squares[0]], NoLineBoard[squares[1]]);
        for (size_t k = 2; k < squares.size(); ++k) f.random.Append(NoLineBoard[squares[k]]);
        f.random.Append(35); // the preview after the last card is dealt
    }

    static void CheckGameOver(WindowFixture& f) {
        QVERIFY(f.Card().RndAction());
        QVERIFY(!f.game->GameInProgress());
        for (int s = 0; s < 16; ++s) QCOMPARE(f.Stage().picMat[s].Picture(), Cover);
        QCOMPARE(f.Stage().picPreview.Picture(), Cover);
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
    }

private slots:
    void wholeGameByKeyboard() {
        WindowFixture f;
        std::vector<int> order(16);
        for (int s = 0; s < 16; ++s) order[s] = (s + 5) % 16;
        PlayBoard(f, 2, order);
        for (int k = 0; k < 16; ++k) {
            KeyWalk(f, int16_t(order[k]));
            QCOMPARE(f.Stage().picMat[order[k]].Picture(), NoLineBoard[order[k]]);
            f.Key(Qt::Key_Space);
            if (k < 15) {
                QCOMPARE(f.Card().CardsInMatrix(), int16_t(k + 1));
                QCOMPARE(f.game->Snapshot().Board.CardsLeftCaption, QString::number(99 - k));
                QVERIFY(f.Stage().Timer1->Enabled()); // timed from the second card on
            }
        }
        CheckGameOver(f);
        QCOMPARE(f.waits.Waits(), IntList(16, 50));
        QCOMPARE(f.game->Snapshot().Board.ScoreCaption, QString("0"));
        QVERIFY(!f.game->Snapshot().EntryOpen); // 0 beats no row
        // Input stays locked: keys and the pointer do nothing.
        f.sounds.Clear();
        f.Key(Qt::Key_Up);
        f.Key(Qt::Key_Escape);
        f.Click(3);
        QCOMPARE(f.exitedAtOnce, 0);
        QCOMPARE(f.Sounds(), IntList{});
    }

    void wholeGameByMouse() {
        WindowFixture f;
        std::vector<int> order(16);
        for (int s = 0; s < 16; ++s) order[s] = 15 - s;
        PlayBoard(f, 1, order);
        for (int k = 0; k < 16; ++k) {
            f.Click(int16_t(order[k])); // enter the square, then release the left button
            if (k < 15) QCOMPARE(int(f.Card().Cell(order[k]).Id), int(NoLineBoard[order[k]]));
        }
        CheckGameOver(f);
        QCOMPARE(f.game->LastSquare(), int16_t(0));
    }

    void pressingTheLeftButtonAloneDoesNothing() {
        WindowFixture f;
        f.Play(1, 5, 6);
        f.Draws({7});
        f.Hover(Controls(*f.game).picMat[9], QPoint(30, 30));
        QTest::mousePress(Controls(*f.game).picMat[9], Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(f.Card().CardsInMatrix(), int16_t(0));
        QTest::mouseRelease(Controls(*f.game).picMat[9], Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(f.Card().CardsInMatrix(), int16_t(1));
        QCOMPARE(f.Card().Cell(9).Id, int16_t(5));
    }

    void lastSquareRule() {
        WindowFixture f;
        f.Play(1, 5, 6);
        f.Draws({7});
        f.Click(9);
        f.sounds.Clear();
        // The new card is on 12; moving within square 9 does nothing.
        QTest::mouseMove(Controls(*f.game).picMat[9], QPoint(20, 20));
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(12));
        QCOMPARE(f.Sounds(), IntList{});
        // It survives a new game.
        f.Play(1, 7, 8);
        f.game->picMat_MouseMove(9);
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(12));
        f.game->picMat_MouseMove(8);
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(8));
        QCOMPARE(f.game->Demo().Record.ArrDemo.right(3), QByteArray("\x09\x00\x08", 3));
    }

    void refusedLockAndModifiers() {
        WindowFixture f;
        f.Play(1, 5, 6);
        f.Draws({7});
        f.Key(Qt::Key_Space); // lock on 12
        f.sounds.Clear();
        f.Key(Qt::Key_Space); // the new card over the card on 12
        QCOMPARE(f.Sounds(), IntList{105});
        QCOMPARE(f.Card().CardsInMatrix(), int16_t(1));
        QTest::keyClick(f.game.get(), Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(8));
    }

    void pauseAndResume_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("P key") << true;
        QTest::newRow("right button") << false;
    }
    void pauseAndResume() {
        QFETCH(bool, byKey);
        WindowFixture f;
        f.Play(3, 5, 6);
        f.Draws({7, 8});
        f.Key(Qt::Key_Space); // card 5 on 12; card 6 is dealt over it
        f.Key(Qt::Key_Up);
        f.Key(Qt::Key_Space); // card 6 on 8; card 7 on 12, over card 5
        const int interval = f.Stage().Timer1->Interval();
        f.Stage().picMat[3].SetPicture(20); // a stray picture the board does not hold
        f.sounds.Clear();
        const auto toggle = [&] {
            if (byKey) {
                f.Key(Qt::Key_P);
            } else {
                QTest::mousePress(Controls(*f.game).picMat[10], Qt::RightButton, {},
                                  QPoint(30, 30));
                QTest::mouseRelease(Controls(*f.game).picMat[10], Qt::RightButton, {},
                                    QPoint(30, 30));
            }
        };

        toggle();
        QVERIFY(f.game->Paused());
        QVERIFY(f.Card().RndAction());
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
        for (int s = 0; s < 16; ++s) QCOMPARE(f.Stage().picMat[s].Picture(), Cover);
        QCOMPARE(f.waits.Waits(), IntList(16, 50));
        QCOMPARE(f.Sounds(), IntList(16, 0));
        f.sounds.Clear();
        f.Key(Qt::Key_Down); // input is locked while paused
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.exitedAtOnce, 0);
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(12));

        toggle();
        QVERIFY(!f.game->Paused());
        QVERIFY(!f.Card().RndAction());
        QVERIFY(f.Stage().Timer1->Enabled());
        QCOMPARE(f.Stage().Timer1->Interval(), interval);
        QCOMPARE(f.Sounds(), (IntList{0, 0})); // one click per locked card
        // Redrawn from the board: the stray picture is gone, the locked cards are back, the
        // active card lies shaded over the card on 12.
        QCOMPARE(f.Stage().picMat[3].Picture(), SquareView::NoPicture);
        QCOMPARE(f.Stage().picMat[8].Picture(), int16_t(6));
        QCOMPARE(f.Stage().picMat[12].Picture(), int16_t(7));
        QVERIFY(f.Stage().picMat[12].IsShaded(f.Stage().ButtonFace));
        QVERIFY(f.Stage().picMat[12].HasFrame());
        QCOMPARE(f.Stage().picTemp.Picture(), int16_t(5));
        f.Key(Qt::Key_Right); // and play goes on: card 5 shows again on 12
        QCOMPARE(f.Stage().picMat[12].Picture(), int16_t(5));
    }

    void pausingTheUntimedFirstCardKeepsItUntimed() {
        WindowFixture f;
        f.Play(4, 5, 6);
        f.Key(Qt::Key_P);
        f.Key(Qt::Key_P);
        QVERIFY(!f.game->Paused());
        QVERIFY(!f.Card().RndAction());
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
    }

    void aFinishedGameStaysFinished() {
        WindowFixture f;
        f.Play(1, 5, 6);
        f.Draws({7});
        f.Card().CardsUsed(99);
        f.Key(Qt::Key_Space); // the 100th card: dealt, then the game is over
        CheckGameOver(f);
        QVERIFY(f.Card().CardsInMatrix() < 16);
        f.waits.Clear();
        f.Key(Qt::Key_P);
        QTest::mousePress(Controls(*f.game).picMat[4], Qt::RightButton, {}, QPoint(30, 30));
        QVERIFY(f.Card().RndAction());
        QVERIFY(!f.Stage().Timer1->Enabled());
        QVERIFY(f.waits.Waits().empty()); // no cover
        QCOMPARE(f.Card().CardsUsed(), int16_t(100));
    }

    void timeOutOverATakenSquare() {
        WindowFixture f;
        f.Play(4, 5, 6);
        f.Draws({7, 8});
        f.Key(Qt::Key_Space); // card 5 on 12, card 6 dealt over it
        f.Key(Qt::Key_Up);
        f.Key(Qt::Key_Space); // card 6 on 8, card 7 on 12 over card 5
        f.Key(Qt::Key_Up);    // over card 6 on 8
        QCOMPARE(f.Stage().Timer1->Interval(), 2200 - 88);
        QVERIFY(f.Stage().Timer1->WouldFire());
        f.Draws({8, 12, 3, 9}); // taken, taken, free 3; then the next card
        f.game->Timer1_Timer();
        QCOMPARE(f.Stage().picMat[8].Picture(), int16_t(6)); // shows its own card again
        QVERIFY(f.Stage().picMat[8].Overlay().empty());
        QCOMPARE(f.Card().Cell(3).Id, int16_t(7));
        QCOMPARE(f.Stage().picMat[3].Picture(), int16_t(7));
        QVERIFY(!f.Card().RndAction());
        QCOMPARE(f.Card().CurrentCard(), int16_t(8)); // the preview became the active card
        QCOMPARE(f.Card().NextCard(), int16_t(9));
        QVERIFY(f.random.Empty());
    }

    void timeOutEndingLeavesInputLocked() {
        WindowFixture f;
        std::vector<int> order(16);
        for (int s = 0; s < 16; ++s) order[s] = s;
        PlayBoard(f, 4, order);
        for (int k = 0; k < 15; ++k) {
            KeyWalk(f, int16_t(order[k]));
            f.Key(Qt::Key_Space);
        }
        f.Draws({0, 15});
        f.game->Timer1_Timer();
        CheckGameOver(f);
        f.sounds.Clear();
        f.Key(Qt::Key_Left);
        f.Key(Qt::Key_Space);
        f.Key(Qt::Key_Escape);
        f.game->picMat_MouseMove(2);
        f.game->picMat_MouseUp(2, 1);
        QCOMPARE(f.exitedAtOnce, 0);
        QCOMPARE(f.Sounds(), IntList{});
    }

    void barTicks_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("step");
        QTest::newRow("junior") << 1 << 2;
        QTest::newRow("senior") << 2 << 3;
        QTest::newRow("master") << 4 << 3;
    }
    void barTicks() {
        QFETCH(int, level);
        QFETCH(int, step);
        WindowFixture f;
        f.Play(int16_t(level), 5, 6);
        f.Draws({7});
        f.Key(Qt::Key_Space);
        for (int k = 1; k <= 40; ++k) {
            f.game->Timer2_Timer();
            QCOMPARE(f.Stage().prbTime->Value(), std::min(100, k * step));
            // A full bar ticks no more (the timer still counts as running) until the next card.
            QCOMPARE(Controls(*f.game).Timer2->Held(), k * step >= 100);
            QVERIFY(Controls(*f.game).Timer2->Enabled());
        }
        f.Draws({8});
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Space);
        QCOMPARE(f.Stage().prbTime->Value(), 0);
        QVERIFY(!Controls(*f.game).Timer2->Held());
        f.game->Timer2_Timer();
        QCOMPARE(f.Stage().prbTime->Value(), step);
    }

    void escapeEndsTheProgramOnlyOnTheBoard() {
        WindowFixture f;
        f.Key(Qt::Key_Escape); // help panel
        QCOMPARE(f.exitedAtOnce, 0);
        f.Play(1, 5, 6);
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.exitedAtOnce, 1);
    }

    void keysOnOtherPanelsDoNothing() {
        WindowFixture f;
        f.Play(1, 5, 6);
        f.game->imgButton_Click(1);
        f.sounds.Clear();
        f.Key(Qt::Key_Up);
        f.Key(Qt::Key_P);
        f.Key(Qt::Key_Space);
        QCOMPARE(f.Card().PosCurrentCard(), int16_t(12));
        QVERIFY(!f.game->Paused());
        QCOMPARE(f.Sounds(), IntList{});
    }

    void turnTimerNeverFiresAtZero() {
        QtTurnTimer timer;
        int fired = 0;
        connect(&timer, &QtTurnTimer::Timer, [&] { ++fired; });
        timer.SetInterval(0);
        timer.SetEnabled(true);
        QTest::qWait(50);
        QCOMPARE(fired, 0);
        QVERIFY(timer.Enabled());
        timer.SetInterval(20);
        QTRY_VERIFY_WITH_TIMEOUT(fired > 0, 2000);
        // Stopping and starting begins a full interval again.
        timer.SetEnabled(false);
        timer.SetInterval(300);
        fired = 0;
        QElapsedTimer clock;
        clock.start();
        timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(fired > 0, 3000);
        QVERIFY(clock.elapsed() >= 290);
        // Held, it fires no more but still counts as started; a new interval, or a stop and a
        // start, arm it again.
        timer.SetInterval(20);
        timer.Hold();
        QVERIFY(timer.Held());
        QVERIFY(timer.Enabled());
        fired = 0;
        QTest::qWait(100);
        QCOMPARE(fired, 0);
        timer.SetInterval(20);
        QVERIFY(!timer.Held());
        QTRY_VERIFY_WITH_TIMEOUT(fired > 0, 2000);
        timer.Hold();
        timer.SetEnabled(false);
        QVERIFY(!timer.Held());
        timer.SetEnabled(true);
        fired = 0;
        QTRY_VERIFY_WITH_TIMEOUT(fired > 0, 2000);
    }

    void highScoreNameEntry() {
        WindowFixture f;
        // Row 3 of the bottom line shares AttrA: 4 x 10 x 2 = 80 points at junior.
        f.Play(1, 0, 4);
        f.Draws({11, 7, 20, 21, 22});
        f.Key(Qt::Key_Space);
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Space);
        KeyWalk(f, 14);
        f.Key(Qt::Key_Space);
        KeyWalk(f, 15);
        f.Key(Qt::Key_Space);
        QCOMPARE(f.game->Snapshot().Board.ScoreCaption, QString("80"));
        f.Card().CardsUsed(99);
        f.Key(Qt::Key_Space);
        CheckGameOver(f);

        QWidget* panel = Controls(*f.game).picEnterName;
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->pos(), QPoint(94, 152)); // centred over the board
        for (auto* button : Controls(*f.game).imgButton) QVERIFY(!button->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Controls(*f.game).txtName));
        f.game->imgButton_Click(1); // not reachable through the disabled button
        QTest::mouseClick(Controls(*f.game).imgButton[1], Qt::LeftButton);
        QVERIFY(panel->isVisible());

        const QString name = QString::fromUtf8("Zoë P. 🎲");
        QTest::keyClicks(Controls(*f.game).txtName, "Zo");
        Controls(*f.game).txtName->setText(name); // typed as it stands, P included
        QVERIFY(!f.game->Paused());
        QTest::mouseClick(Controls(*f.game).cmdOk, Qt::LeftButton);

        QVERIFY(!panel->isVisible());
        for (auto* button : Controls(*f.game).imgButton) QVERIFY(button->isEnabled());
        QCOMPARE(f.game->VisiblePanel(), 3);
        QCOMPARE(Controls(*f.game).lblName[0]->text(), name);
        QCOMPARE(Controls(*f.game).lblHighScore[0]->text(), QString("80"));
        QCOMPARE(Controls(*f.game).lblDate[0]->text(),
                 QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        QCOMPARE(Controls(*f.game).lblHighScore[1]->text(), QString("0"));

        // A new start of the program finds the table.
        frmGame again(f.services);
        again.Form_Load();
        again.imgButton_Click(3);
        QCOMPARE(Controls(again).lblName[0]->text(), name);
        QCOMPARE(again.Snapshot().EntryName, QString()); // a new run starts with an empty name
        QCOMPARE(f.game->Snapshot().EntryName, name);    // kept for the next entry of this run
    }

    // After the entry the panel shows the table as it is stored now: rows another copy of the
    // program entered meanwhile stand beside the new one, and a score their better ones kept
    // out of the table is said to have missed it, once.
    void theTableAfterTheEntryIsTheStoredOne_data() {
        QTest::addColumn<QStringList>("others"); // scores another copy enters meanwhile
        QTest::addColumn<QStringList>("names");  // the table shown afterwards, best first
        QTest::addColumn<QString>("missed");     // what the panel says under it
        QTest::newRow("another copy's score above")
            << QStringList{"700"} << QStringList{"other 700", "Ann", "", ""} << QString();
        QTest::newRow("another copy's score below")
            << QStringList{"300"} << QStringList{"Ann", "other 300", "", ""} << QString();
        QTest::newRow("pushed out")
            << QStringList{"900", "800", "700", "600"}
            << QStringList{"other 900", "other 800", "other 700", "other 600"}
            << QString("Your score of 500 missed the table.");
    }
    void theTableAfterTheEntryIsTheStoredOne() {
        QFETCH(QStringList, others);
        QFETCH(QStringList, names);
        QFETCH(QString, missed);
        WindowFixture f;
        f.Play(1, 0, 4);
        f.Card().Score(500);
        f.Card().CardsUsed(99);
        f.Draws({11});
        f.Key(Qt::Key_Space); // the last card: 500 beats a row
        QVERIFY(f.game->Snapshot().EntryOpen);
        for (const QString& score : others)
            QVERIFY(HighScores::EnterHighScore("other " + score, "1.1.27", score));
        QTest::keyClicks(Controls(*f.game).txtName, "Ann");
        QTest::mouseClick(Controls(*f.game).cmdOk, Qt::LeftButton);

        QCOMPARE(f.game->VisiblePanel(), 3);
        for (int r = 0; r < 4; ++r) QCOMPARE(Controls(*f.game).lblName[r]->text(), names[r]);
        QCOMPARE(Controls(*f.game).lblMissed->isVisible(), !missed.isEmpty());
        if (!missed.isEmpty()) QCOMPARE(Controls(*f.game).lblMissed->text(), missed);
        // Said once: the panel opened again shows the table alone.
        f.game->imgButton_Click(1);
        f.game->imgButton_Click(3);
        QVERIFY(!Controls(*f.game).lblMissed->isVisible());
    }
};

WINDOW_TEST_MAIN(WindowPlayTest)
#include "tst_window_play.moc"
