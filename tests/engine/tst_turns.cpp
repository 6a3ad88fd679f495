// SPDX-License-Identifier: GPL-3.0-or-later
// Turns: moving, drawing the active card, locking, dealing, erasers, time-outs, the two game
// endings and the new board.

#include "GameFixture.h"
#include "TurnPacing.h"

namespace {

// Any of the cards 36 to 38 would act as an eraser; 37 is chosen to differ from the Cover picture.
constexpr int16_t Eraser = 37;
// The picture that all sixteen squares and the preview show once a game has ended.
constexpr int16_t Cover = 36;

// Fifteen cards on which a card 9 (A1 B1 Q4) locked on square 15 completes nothing.
const std::vector<std::pair<int, int16_t>> FifteenWithoutALine = {
    {3, 16},  {7, 32}, {11, 12}, {12, 27}, {13, 4}, {14, 17}, {0, 35}, {5, 7},
    {10, 18}, {1, 20}, {2, 20},  {4, 20},  {6, 20}, {8, 20},  {9, 20}};

// The state that each way of ending a game must leave behind. RndAction() stays true as the mark
// of a finished game. A failed check returns from this helper alone: the test is marked as failed,
// but its caller carries on.
void CheckGameOverBoard(GameFixture& f) {
    QVERIFY(f.game.Card.RndAction());
    for (int s = 0; s < 16; ++s) {
        QCOMPARE(f.Shows(s), Cover);
        QVERIFY(f.game.Stage.picMat[s].Overlay().empty());
    }
    QCOMPARE(f.game.Stage.picPreview.Picture(), Cover);
    QCOMPARE(f.game.Stage.picTemp.Picture(), SquareView::NoPicture);
    QVERIFY(!f.game.Stage.Timer1->Enabled());
    QVERIFY(!f.game.Stage.Timer2->Enabled());
    QCOMPARE(f.game.Stage.prbTime->Value(), 0);
    QCOMPARE(f.game.Stage.prbTime->Max(), 100);
}

} // namespace

class TurnsTest : public QObject {
    Q_OBJECT

private slots:
    // Squares are numbered row by row, four to a row, with 12 at the bottom left and 3 at the top
    // right, so up is minus 4 and down plus 4. The keys 37 to 40 are left, up, right and down. The
    // two corners between them cover all four edges.
    void arrowKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moved");
        QTest::newRow("12 left: edge") << 12 << 37 << 12 << false;
        QTest::newRow("12 down: edge") << 12 << 40 << 12 << false;
        QTest::newRow("12 up") << 12 << 38 << 8 << true;
        QTest::newRow("12 right") << 12 << 39 << 13 << true;
        QTest::newRow("3 up: edge") << 3 << 38 << 3 << false;
        QTest::newRow("3 right: edge") << 3 << 39 << 3 << false;
        QTest::newRow("3 left") << 3 << 37 << 2 << true;
        QTest::newRow("3 down") << 3 << 40 << 7 << true;
        // A code that is no arrow key is not ignored: the card is drawn again where it stands,
        // with the sound of a move.
        QTest::newRow("other code: move onto itself") << 5 << 65 << 5 << true;
    }
    void arrowKeys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QFETCH(bool, moved);
        GameFixture f;
        f.Start(1, 30, 21);
        f.game.WalkTo(int16_t(from));
        // The walk to the starting square makes move sounds too; they must be gone before the key
        // is tested.
        f.game.Sounds.Clear();
        const std::vector<DrawOp> before = f.game.Stage.picMat[from].Overlay();

        // MoveCard() returns false whether or not the card moved, so the result cannot be used to
        // detect an edge.
        QCOMPARE(f.game.Card.MoveCard(key), false);

        QCOMPARE(int(f.game.Card.PosCurrentCard()), to);
        QCOMPARE(f.Sounds(), moved ? IntList{104} : IntList{});
        QCOMPARE(f.Shows(to), int16_t(30));
        QVERIFY(f.game.Stage.picMat[to].HasFrame());
        // At an edge nothing is drawn again; another frame on top of the old one would show up as
        // a longer overlay.
        if (!moved) QCOMPARE(f.game.Stage.picMat[from].Overlay(), before);
        if (to != from) {
            QCOMPARE(f.Shows(from), SquareView::NoPicture);
            QVERIFY(f.game.Stage.picMat[from].Overlay().empty());
        }
    }

    // The active card is drawn over the board, and picTemp keeps the picture of a locked card
    // beneath it. The moves cover each change between free and taken squares: free to free, free
    // to taken, taken to taken and taken to free.
    void movingOverFreeAndTakenSquares() {
        GameFixture f;
        const Colour shade = f.game.Stage.ButtonFace;
        f.Start(1, 30, 21);
        f.Put({{7, 20}, {11, 22}});
        auto& views = f.game.Stage.picMat;

        f.game.WalkTo(5);
        f.game.Card.MoveCard(clsCard::MoveRight); // free 5 to free 6
        QCOMPARE(f.Shows(5), SquareView::NoPicture);
        QVERIFY(views[5].Overlay().empty());
        QCOMPARE(f.Shows(6), int16_t(30));
        QVERIFY(views[6].HasFrame());
        QVERIFY(!views[6].IsShaded(shade));
        QCOMPARE(f.game.Stage.picTemp.Picture(), SquareView::NoPicture);

        // The picture of card 20 must be saved before the active card is drawn over it, or nothing
        // could bring it back when the card moves on.
        f.game.Card.MoveCard(clsCard::MoveRight); // onto 7, which holds card 20
        QCOMPARE(f.game.Stage.picTemp.Picture(), int16_t(20));
        QCOMPARE(f.Shows(7), int16_t(30));
        QVERIFY(views[7].IsShaded(shade));
        QVERIFY(views[7].HasFrame());
        // The shading is drawn before the frame.
        QCOMPARE(views[7].Overlay().front().Filled, true);
        QCOMPARE(views[7].Overlay().back().Filled, false);

        // picTemp holds one picture, so card 20 has to return to square 7 before card 22 from
        // square 11 takes its place.
        f.game.Card.MoveCard(clsCard::MoveDown); // taken 7 to taken 11
        QCOMPARE(f.Shows(7), int16_t(20));
        QVERIFY(views[7].Overlay().empty());
        QCOMPARE(f.Shows(11), int16_t(30));
        QVERIFY(views[11].IsShaded(shade));
        QCOMPARE(f.game.Stage.picTemp.Picture(), int16_t(22));

        f.game.Card.MoveCard(clsCard::MoveLeft); // on to free 10
        QCOMPARE(f.Shows(11), int16_t(22));
        QVERIFY(views[11].Overlay().empty());
        // Left in place, the old picture would be put down on square 10 at the next move, as if a
        // card were locked there.
        QCOMPARE(f.game.Stage.picTemp.Picture(), SquareView::NoPicture);
        QVERIFY(!views[10].IsShaded(shade));
        // Moving never changes the board itself.
        QCOMPARE(f.game.Card.Cell(7).Id, int16_t(20));
        QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(2));
    }

    void anEraserIsDrawnLikeACard() {
        GameFixture f;
        f.Start(1, Eraser, 21);
        // The eraser starts on square 12, so one move up puts it on the taken square 8.
        f.Put(8, 20);
        f.game.Card.MoveCard(clsCard::MoveUp);
        QCOMPARE(f.Shows(8), Eraser);
        QVERIFY(f.game.Stage.picMat[8].IsShaded(f.game.Stage.ButtonFace));
        QVERIFY(f.game.Stage.picMat[8].HasFrame());
    }

    void refusedLockChangesNothing() {
        GameFixture f;
        f.Start(2, 30, 21);
        f.Put({{7, 20}, {0, 3}});
        f.game.Card.CardsUsed(40);
        f.game.Card.Score(1234);
        // The first card of a game is untimed. The timer is started by hand here so that the test
        // can show it keeps running, with its interval unchanged, through a refused lock.
        f.game.Stage.Timer1->SetInterval(5000);
        f.game.Stage.Timer1->SetEnabled(true);
        f.LockAt(7, 30);
        // A taken square refuses the card with sound 105 alone; the lock sound is not played.
        QCOMPARE(f.Sounds(), IntList{105});
        QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(2));
        QCOMPARE(f.game.Card.CardsUsed(), int16_t(40));
        QCOMPARE(f.game.Card.Score(), 1234);
        QCOMPARE(f.game.Card.PosCurrentCard(), int16_t(7));
        QCOMPARE(f.game.Card.Cell(7).Id, int16_t(20));
        QVERIFY(f.game.Stage.Timer1->Enabled());
        QCOMPARE(f.game.Stage.Timer1->Interval(), 5000);
        // Start() took two draws, the preview and the first card, so a third would mean a deal.
        QCOMPARE(f.Random().Draws(), 2); // nothing dealt
    }

    // A lock moves the preview card up to be the active one, draws a new preview, puts the active
    // card on square 12 and only now starts the timers.
    void lockDealsTheNextCard() {
        GameFixture f;
        f.Start(1, 30, 21);
        QVERIFY(!f.game.Stage.Timer1->Enabled()); // the first card is untimed
        f.Draws({5});
        f.LockAt(6, 30);
        const auto& stage = f.game.Stage;
        QCOMPARE(f.game.Card.CurrentCard(), int16_t(21));
        // The draw after the lock fills the preview. The new active card is the 21 that was
        // already shown there.
        QCOMPARE(f.game.Card.NextCard(), int16_t(5));
        QCOMPARE(f.game.Card.PosCurrentCard(), int16_t(12));
        QCOMPARE(f.Shows(12), int16_t(21));
        QVERIFY(stage.picMat[12].HasFrame());
        QCOMPARE(stage.picPreview.Picture(), int16_t(5));
        QCOMPARE(f.Shows(6), int16_t(30));
        QVERIFY(stage.picMat[6].Overlay().empty()); // the locked card loses its frame
        QCOMPARE(f.game.Card.Cell(6).Id, int16_t(30));
        QCOMPARE(f.game.Card.CardsUsed(), int16_t(1));
        QCOMPARE(stage.lblCardsLeft.Caption(), QString("99"));
        // One card on the board at junior: 9812.5 ms rounds to the even 9812.
        QCOMPARE(stage.Timer1->Interval(), 9812);
        // A fiftieth of the card time: 9812 / 50 = 196.24.
        QCOMPARE(stage.Timer2->Interval(), 196);
        QVERIFY(stage.Timer1->Enabled() && stage.Timer2->Enabled());
        // The engine keeps the rounded time as well, and it must agree with the timer.
        QCOMPARE(f.game.Card.CurrentInterval(), int16_t(9812));
        const SoundEvent& lock = f.game.Sounds.Events().front();
        QVERIFY(lock.File.endsWith("/wav/Space.wav"));
        QCOMPARE(lock.Flags, 0x00022003u);
    }

    // A card locked on square 12 is covered at once by the next one, because a new card starts
    // there. Its picture must go to picTemp as it does in a move, or it would be lost when the new
    // card leaves.
    void lockOnTheStartSquareShadesTheNewCard() {
        GameFixture f;
        f.Start(2, 30, 21);
        f.Draws({5});
        f.LockAt(12, 30);
        QCOMPARE(f.Shows(12), int16_t(21));
        QCOMPARE(f.game.Stage.picTemp.Picture(), int16_t(30));
        QVERIFY(f.game.Stage.picMat[12].IsShaded(f.game.Stage.ButtonFace));
        QVERIFY(f.game.Stage.picMat[12].HasFrame());
    }

    // Level 0 goes through the same deal as the other levels, and the timers are switched on. What
    // keeps practice untimed is the interval of 0, with which the timer does not fire.
    void practiceTimersStartButNeverFire() {
        GameFixture f;
        f.Start(0, 30, 21);
        f.Draws({5});
        f.LockAt(6, 30);
        QVERIFY(f.game.Stage.Timer1->Enabled());
        QCOMPARE(f.game.Stage.Timer1->Interval(), 0);
        QCOMPARE(f.game.Stage.Timer2->Interval(), 0);
        QVERIFY(!f.game.Stage.Timer1->WouldFire());
    }

    void removingALineGivesTimeBack() {
        GameFixture f;
        f.Start(3, 30, 21);
        f.Put({{5, 20}, {9, 22}, {0, 0}, {1, 0}, {2, 0}});
        f.Draws({5, 6});
        // Five cards and this one make 6 on the board: 3800 - 6 * 131.25 = 3012.5, which becomes
        // 3012.
        f.LockAt(15, 23); // nothing: 6 cards
        const int before = f.game.Stage.Timer1->Interval();
        QCOMPARE(before, 3012);
        // The seventh card removes four, so three stay and the time rises to about 3406. The time
        // must be worked out after the removal; with 7 cards it would fall instead.
        f.LockAt(3, 0); // completes row 0
        QVERIFY(f.game.Stage.Timer1->Interval() > before);
    }

    void deckRunsOut_data() {
        QTest::addColumn<int>("usedBefore");
        QTest::addColumn<bool>("over");
        QTest::newRow("98: the timers are re-armed") << 98 << false;
        QTest::newRow("99: the 100th card ends the game") << 99 << true;
    }
    void deckRunsOut() {
        QFETCH(int, usedBefore);
        QFETCH(bool, over);
        GameFixture f;
        f.Start(1, 30, 21);
        f.game.Card.CardsUsed(int16_t(usedBefore));
        // A marker that no level would give, so a deal that sets the timer cannot go unnoticed.
        f.game.Stage.Timer1->SetInterval(1234);
        f.Draws({5});
        f.LockAt(6, 30);
        QCOMPARE(f.game.Card.CardsUsed(), int16_t(usedBefore + 1));
        // With 99 used before, the label has to reach 0 although the game ends with this card.
        QCOMPARE(f.game.Stage.lblCardsLeft.Caption(), QString::number(100 - usedBefore - 1));
        // The next card was dealt and shown before the game ended.
        QCOMPARE(f.game.Card.CurrentCard(), int16_t(21));
        // Two draws from Start() and one for the deal, in the last turn as in any other.
        QCOMPARE(f.Random().Draws(), 3);
        if (over) {
            QCOMPARE(f.game.Stage.Timer1->Interval(), 1234); // the deal left the timers alone
            CheckGameOverBoard(f);
        } else {
            QVERIFY(!f.game.Card.RndAction());
            QCOMPARE(f.game.Stage.Timer1->Interval(), 9812);
            QVERIFY(f.game.Stage.Timer1->Enabled());
        }
    }

    void longGameNeverWrapsTheCardCount() {
        // Four copies of one card completing the bottom row give back 17 cards for the four
        // they cost: 40,000 locks drive the cards used far below what 16 bits hold, and the
        // game goes on with its timers as in its first minute.
        GameFixture f;
        // Both the first card and the preview are 0, and each later draw is 0 too, so each row is
        // made of four identical cards.
        f.Start(4, 0, 0);
        const int rows = 10000;
        int32_t used = 0;
        for (int row = 0; row < rows; ++row) {
            for (int16_t square : {12, 13, 14, 15}) {
                f.Draws({0});
                f.LockAt(square, 0);
            }
            // Each row costs four cards and gives back 17, a change of -13. After 10,000 rows that
            // is -130,000.
            used += 4 - 17;
            // LockAt() clears the sounds and the refresh log but not the waits, which would
            // otherwise pile up over the whole run.
            f.game.Waits.Clear();
            // Checked after each row, so that a failure names the row where the count first went
            // wrong. QFAIL leaves the test at once.
            if (f.game.Card.CardsUsed() != used ||
                f.game.Stage.lblCardsLeft.Caption() != QString::number(100 - used) ||
                f.game.Card.RndAction() || !f.game.Stage.Timer1->Enabled()) {
                QFAIL(qPrintable(QString("after row %1: used %2, left %3")
                                     .arg(row)
                                     .arg(f.game.Card.CardsUsed())
                                     .arg(f.game.Stage.lblCardsLeft.Caption())));
            }
        }
        QCOMPARE(f.game.Card.CardsUsed(), -130000);
        QCOMPARE(f.game.Stage.lblCardsLeft.Caption(), QString("130100"));
        QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(0));
        // Each row scores 4 * 200 * 7 = 5600, which makes 56,000,000 in all and still fits in 32
        // bits.
        QCOMPARE(f.game.Card.Score(), rows * 4 * 200 * 7);
        // The last row has emptied the board, so the time is the full one of level 4, 2200.
        QCOMPARE(f.game.Stage.Timer1->Interval(), int(TimeForCard(4, 0)));
        QVERIFY(f.game.Stage.Timer2->Enabled());
    }

    // Lines are removed before the board is judged full. A sixteenth card that completes a line
    // makes room and the game goes on; without a line it ends the game.
    void sixteenthCard_data() {
        QTest::addColumn<bool>("line");
        QTest::newRow("without a line: game over") << false;
        QTest::newRow("completing a line: the game goes on") << true;
    }
    void sixteenthCard() {
        QFETCH(bool, line);
        GameFixture f;
        f.Start(1, 30, 21);
        f.Put(FifteenWithoutALine);
        // Put() replaces cards on squares that are already taken and does not count them again, so
        // the board still holds 15.
        if (line) f.Put({{12, 0}, {13, 4}, {14, 11}}); // AttrA 1 with card 7 below
        QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(15));
        f.Draws({5});
        f.LockAt(15, line ? 7 : 9);
        if (line) {
            QVERIFY(!f.game.Card.RndAction());
            // The exact number is checked elsewhere; here it matters that the board is no longer
            // full and that a new card was dealt.
            QVERIFY(f.game.Card.CardsInMatrix() < 16);
            QCOMPARE(f.game.Card.CurrentCard(), int16_t(21));
            QCOMPARE(f.Random().Draws(), 3);
        } else {
            QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(16));
            // Unlike the end of the deck, a full board ends the game before the deal, so nothing
            // is drawn and the cards used do not go up.
            QCOMPARE(f.Random().Draws(), 2); // no card dealt
            QCOMPARE(f.game.Card.CardsUsed(), int16_t(0));
            CheckGameOverBoard(f);
        }
    }

    void blackoutRunsSquareBySquare() {
        GameFixture f;
        f.Start(4, 30, 21);
        f.Put(FifteenWithoutALine);
        // Started by hand because the first card is untimed. Otherwise the check that the ending
        // stops Timer1 would pass without proving anything.
        f.game.Stage.Timer1->SetEnabled(true);
        f.LockAt(15, 9);
        IntList order;
        for (int s = 0; s < 16; ++s) order.push_back(s);
        // Each square comes exactly once and in rising order. A refresh of a square not yet
        // blacked out would add a negative entry and break the match.
        QCOMPARE(f.refreshed, order);
        // A wait of 50 for each square, against 20 when a line is removed.
        QCOMPARE(f.game.Waits.Waits(), IntList(16, 50));
        IntList sounds{0, 0}; // the lock and no line, then a click per square
        for (int s = 0; s < 16; ++s) sounds.push_back(0);
        QCOMPARE(f.Sounds(), sounds);
        // Sounds() gives 0 for the lock-sound file of any event, so the file has to be checked
        // separately. The name is in lower case here, while the lock in lockDealsTheNextCard() is
        // expected to use Space.wav.
        QVERIFY(f.game.Sounds.Events().back().File.endsWith("/wav/space.wav"));
        CheckGameOverBoard(f);
    }

    // An eraser may be locked on a taken or a free square, and is used up in both cases. The two
    // rows about square 12 cover the spot where the next card appears, once with the erased card
    // there and once with a card that stays.
    void eraser_data() {
        QTest::addColumn<int>("square");
        QTest::addColumn<int>("lockedThere");
        QTest::addColumn<int>("onStart"); // a locked card on square 12, or -1
        QTest::newRow("on a taken square") << 7 << 20 << -1;
        QTest::newRow("on a free square") << 6 << -1 << -1;
        QTest::newRow("on square 12 itself") << 12 << 20 << -1;
        QTest::newRow("while square 12 is taken") << 7 << 20 << 22;
    }
    void eraser() {
        QFETCH(int, square);
        QFETCH(int, lockedThere);
        QFETCH(int, onStart);
        GameFixture f;
        f.Start(2, Eraser, 21);
        if (lockedThere >= 0) f.Put(square, int16_t(lockedThere));
        // The active eraser is still standing on square 12, so Put() stores this picture in
        // picTemp and not on the square.
        if (onStart >= 0) f.Put(12, int16_t(onStart));
        // A card away from the erased square, so that the board is not empty and the time differs
        // from the full one.
        f.Put(0, 3);
        f.game.Card.CardsUsed(10);
        const int16_t inMatrix = f.game.Card.CardsInMatrix();
        f.Draws({5});
        f.LockAt(int16_t(square), Eraser);

        const auto& stage = f.game.Stage;
        QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(inMatrix - (lockedThere >= 0 ? 1 : 0)));
        // An eraser costs no card from the deck although a new card is dealt; the label below
        // therefore still shows 100 - 10 = 90.
        QCOMPARE(f.game.Card.CardsUsed(), int16_t(10));
        QCOMPARE(f.game.Card.Score(), 0);
        QVERIFY(f.Empty(square));
        // Erasing works as removing a line does: the cell is marked empty by its Quantity and
        // keeps the Id of the card that was there.
        if (lockedThere >= 0) QCOMPARE(f.game.Card.Cell(square).Id, int16_t(lockedThere));
        if (square != 12) QCOMPARE(f.Shows(square), SquareView::NoPicture);
        // The eraser sound stands alone, without the lock sound and without the second one for a
        // lock that completes no line.
        QCOMPARE(f.Sounds(), IntList{101});
        QCOMPARE(f.game.Card.PosCurrentCard(), int16_t(12));
        QCOMPARE(f.Shows(12), int16_t(21));
        QVERIFY(stage.picMat[12].HasFrame());
        QCOMPARE(stage.picMat[12].IsShaded(stage.ButtonFace), onStart >= 0);
        // onStart is -1 when nothing lies under the new card, and the check relies on NoPicture
        // having that same value.
        QCOMPARE(int(stage.picTemp.Picture()), onStart);
        QCOMPARE(stage.picPreview.Picture(), int16_t(5));
        QCOMPARE(stage.lblCardsLeft.Caption(), QString("90"));
        // The time follows the board after the erasing. In the first row cards 20 and 3 lie on the
        // board and one is erased, so it is 6000 - 125 = 5875.
        QCOMPARE(stage.Timer1->Interval(), int(TimeForCardAt(2, f.game.Card.CardsInMatrix())));
        QVERIFY(stage.Timer1->Enabled());
    }

    // On a time-out squares are drawn until a free one comes up, and the next card is drawn after
    // that. In the first row 3 and 7 are taken, 15 is free, and 5 is the new preview.
    void timeOut_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("vacant");    // a second free square besides 15, or -1
        QTest::addColumn<IntList>("draws"); // squares drawn, then the next card
        QTest::addColumn<int>("placed");
        QTest::addColumn<bool>("scores");
        QTest::newRow("the only free square, completing row 3")
            << 7 << -1 << IntList{3, 7, 15, 5} << 15 << true;
        QTest::newRow("one of two free squares") << 30 << 9 << IntList{0, 9, 5} << 9 << false;
        // The eraser also looks for a free square and so removes nothing: 15 is free and is still
        // empty afterwards.
        QTest::newRow("an eraser is used up") << int(Eraser) << -1 << IntList{15, 5} << 15 << false;
    }
    void timeOut() {
        QFETCH(int, active);
        QFETCH(int, vacant);
        QFETCH(IntList, draws);
        QFETCH(int, placed);
        QFETCH(bool, scores);
        GameFixture f;
        f.Start(4, int16_t(active), 21);
        for (auto [square, card] : FifteenWithoutALine) {
            if (square != vacant) f.Put(square, card);
        }
        // These replace the cards already on row 3, so the number of cards does not change. The
        // two rows that do not play card 7 there are not affected.
        f.Put({{12, 0}, {13, 4}, {14, 11}}); // card 7 on 15 completes row 3
        f.game.Card.CurrentCard(int16_t(active));
        for (int d : draws) f.Random().Append(d);
        const int reseeds = f.Random().Reseeds();
        const int16_t inMatrix = f.game.Card.CardsInMatrix();

        f.game.Card.PutInRndPlace();

        // A script used up exactly means that no taken square was accepted and no free one passed
        // over. One draw too many would throw an exception.
        QVERIFY(f.Random().Empty());
        QCOMPARE(f.Random().Reseeds(), reseeds + 2); // the placement and the deal
        QVERIFY(!f.game.Card.RndAction());
        QCOMPARE(f.game.Card.CurrentCard(), int16_t(21));
        if (active == Eraser) {
            QCOMPARE(f.Sounds(), IntList{101});
            // The drawn square was empty before, so there was no card to take off the board.
            QCOMPARE(f.game.Card.CardsInMatrix(), inMatrix);
            QVERIFY(f.Empty(placed));
            return;
        }
        QCOMPARE(f.game.Card.Cell(placed).Id, int16_t(active));
        QCOMPARE(f.game.Card.SerieScore() != 0, scores);
        if (!scores) {
            // Drawn with its own picture and no frame.
            QCOMPARE(f.Shows(placed), int16_t(active));
            QVERIFY(f.game.Stage.picMat[placed].Overlay().empty());
            QCOMPARE(f.Sounds(), (IntList{0, 0}));
        } else {
            QCOMPARE(f.Sounds(), (IntList{0, 106}));
            // The placed card counts first, which fills the board with 16, and then the four cards
            // of the row go. The full board must not end the game in between.
            QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(inMatrix + 1 - 4));
        }
    }

    void timeOutScoresLikeAPlayersLock() {
        GameFixture f;
        f.Start(1, 7, 21);
        f.Put({{12, 0}, {13, 4}, {14, 11}});
        f.Draws({15, 5});
        f.game.Card.PutInRndPlace();
        // Four cards * 10 points for one element * 2 for level 1.
        QCOMPARE(f.game.Card.SerieScore(), 80);
        QCOMPARE(f.game.Card.CardsUsed(), int16_t(0)); // one dealt, one given back
        QCOMPARE(f.Sounds(), (IntList{0, 106}));
        QCOMPARE(f.refreshed, (IntList{12, 13, 14, 15}));
    }

    void timeOutEndings_data() {
        QTest::addColumn<bool>("deck");
        QTest::newRow("the 16th card") << false;
        QTest::newRow("the 100th card") << true;
    }
    // A time-out reaches the same two endings as a lock by the player. With the deck run out,
    // square 6 and then the new preview are drawn; with the board full, square 15 is the only
    // draw. The empty script at the end confirms both.
    void timeOutEndings() {
        QFETCH(bool, deck);
        GameFixture f;
        f.Start(4, 9, 21);
        if (deck) {
            f.game.Card.CardsUsed(99);
            f.Draws({6, 5});
        } else {
            f.Put(FifteenWithoutALine);
            f.Draws({15});
        }
        f.game.Card.PutInRndPlace();
        CheckGameOverBoard(f);
        QVERIFY(f.Random().Empty());
    }

    // The headless game's time-out is the window's: it places the card only while one is being
    // played, and the game it ends stays locked and takes no more time-outs.
    void headlessTimeOutIsTheWindows() {
        GameFixture f;
        f.Start(4, 9, 21);
        // Square 6 for the timed-out card, then 5 as the new preview.
        f.Draws({6, 5});
        f.game.TimeOut();
        QCOMPARE(f.game.Card.Cell(6).Id, int16_t(9));
        QVERIFY(!f.game.Card.RndAction());
        QCOMPARE(f.game.Play.Current(), PlayState::State::Playing);

        // Puts the next card at the end of the deck, so this time-out places it on square 7, deals
        // once more and ends the game.
        f.game.Card.CardsUsed(99);
        f.Draws({7, 8});
        f.game.TimeOut(); // the 100th card
        QVERIFY(f.game.Over);
        QVERIFY(f.game.Card.RndAction());
        // This draw must stay in the queue. If the finished game took another time-out, it would
        // use the 3 and put a card on that square.
        f.Draws({3});
        f.game.TimeOut();
        QVERIFY(f.Empty(3));
        QVERIFY(!f.Random().Empty());
        QVERIFY(f.game.Card.RndAction());
    }

    void newBoardAfterAFullGame() {
        GameFixture f;
        f.Start(1, 30, 21);
        f.Put(FifteenWithoutALine);
        f.LockAt(15, 9);
        CheckGameOverBoard(f);

        // The same engine starts again from the covered board, so whatever the ending left on the
        // squares has to be cleared by StartGame().
        f.Start(1, 2, 38);
        const auto& stage = f.game.Stage;
        for (int s = 0; s < 16; ++s) {
            QCOMPARE(stage.picMat[s].GetDrawMode(), DrawMode::MaskPen);
            QVERIFY(f.Empty(s));
            // A new board sets the Id of each cell to its own square number, while Quantity marks
            // it as empty. Cell 5 having the Id 5 does not mean that card 5 lies there.
            QCOMPARE(f.game.Card.Cell(s).Id, int16_t(s));
            // Square 12 shows the first active card and is checked on its own below.
            if (s == 12) continue;
            QCOMPARE(f.Shows(s), SquareView::NoPicture);
            QVERIFY(stage.picMat[s].Overlay().empty());
        }
        QCOMPARE(f.Shows(12), int16_t(2));
        // A single drawing step, the frame: the square is free, so there is no shading under it.
        QCOMPARE(stage.picMat[12].Overlay().size(), size_t(1));
        QVERIFY(stage.picMat[12].HasFrame());
        QCOMPARE(stage.picMat[12].Overlay().front().Mode, DrawMode::MaskPen);
        QCOMPARE(stage.picTemp.Picture(), SquareView::NoPicture);
        QCOMPARE(stage.picPreview.Picture(), int16_t(38));
        QCOMPARE(f.game.Card.PosCurrentCard(), int16_t(12));
        QCOMPARE(f.game.Card.CardsInMatrix(), int16_t(0));
        QCOMPARE(f.game.Card.CardSum(), int16_t(100));
        QCOMPARE(f.Random().Reseeds() > 0, true);
        QVERIFY(!f.game.Card.RndAction());
        // Moving the first card away leaves square 12 white.
        f.game.Card.MoveCard(clsCard::MoveUp);
        // If picTemp had kept a picture from the finished game, the move would now put it down on
        // this square.
        QCOMPARE(f.Shows(12), SquareView::NoPicture);
    }

    // Engines in one process share nothing: each has its own board and counters.
    void enginesInOneProcessKeepTheirOwnBoards() {
        GameFixture first;
        GameFixture second;
        first.Start(1, 30, 21);
        // The two games use different cards and different previews, so state shared between them
        // would show up as the wrong card.
        second.Start(1, 20, 22);
        first.Put(9, 5);

        // A new engine does not empty the board of one that plays.
        GameFixture third;
        QVERIFY(!first.Empty(9));
        QCOMPARE(first.game.Card.Cell(9).Id, int16_t(5));
        QVERIFY(third.Empty(9));

        // Square 9 is free on the second board, whatever the first holds there.
        second.Draws({7});
        second.LockAt(9, 20);
        QCOMPARE(second.Sounds(), (IntList{0, 0})); // the lock sound, twice for no line
        QCOMPARE(second.game.Card.Cell(9).Id, int16_t(20));
        QCOMPARE(second.game.Card.CardsInMatrix(), int16_t(1));
        QCOMPARE(second.game.Card.CardsUsed(), 1);
        // The lock on the second board used the same square number as the card here, so a shared
        // board would now hold the 20.
        QCOMPARE(first.game.Card.Cell(9).Id, int16_t(5));
        QCOMPARE(first.game.Card.CardsInMatrix(), int16_t(1));
        QCOMPARE(first.game.Card.CardsUsed(), 0);
    }

private:
    // Only passes the call on. The eraser test uses it to show that the timer follows the number
    // of cards left; the figures themselves are fixed by timeForCard() in the table tests.
    static int16_t TimeForCardAt(int16_t level, int16_t cards);
};

#include "TurnPacing.h"
int16_t TurnsTest::TimeForCardAt(int16_t level, int16_t cards) {
    return TimeForCard(level, cards);
}

QTEST_GUILESS_MAIN(TurnsTest)
#include "tst_turns.moc"
