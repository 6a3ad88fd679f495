// SPDX-License-Identifier: GPL-3.0-or-later
// Line matching and scoring: which lines are examined, how elements are counted, the tiers,
// the bonus cards and the removal order.

#include "GameFixture.h"

namespace {

// Cards by their attributes (A, B, quantity), for readable boards below.
constexpr int16_t A1B1Q1 = 0, A1B2Q2 = 4, A1B2Q3 = 7, A1B3Q3 = 8, A1B1Q4 = 9, A1B2Q4 = 10;
// A card number follows from its attributes: 12 * (A - 1) + 3 * (quantity - 1) + (B - 1). A2B3Q2
// is 12 + 3 + 2 = 17 and A3B3Q4 is 24 + 9 + 2 = 35.
constexpr int16_t A1B3Q4 = 11, A2B1Q1 = 12, A2B2Q2 = 16, A2B3Q2 = 17, A2B1Q3 = 18, A3B1Q2 = 27;
constexpr int16_t A3B3Q3 = 32, A3B3Q4 = 35;

// One lock and what it must lead to. The two lists are compared element by element, so their order
// counts, and a square lying on two completed lines stands in `removed` twice.
struct LineCase {
    const char* name;
    int16_t level;
    std::vector<std::pair<int, int16_t>> board; // locked before the move
    int16_t square;
    int16_t card;
    // Written as the cards on the board, counting the one just locked, times the points of the
    // tier, times the factor of the level. The master case has 9 cards on the board and removes 7
    // of them, yet it scores 9 * 200 * 7 = 12600.
    int32_t serie;   // points of this lock
    // Depends on the elements counted over all completed lines together: one element gives 1 card,
    // two give 5, three give 17, and the case with nine gives 51.
    int16_t bonus;   // cards given back
    IntList removed; // squares blacked out, in order
    // A square shared by two lines frees one card, not two: the master case lists eight squares
    // but empties seven, so 9 - 7 = 2 cards stay.
    int16_t left;    // cards on the board afterwards
    IntList sounds;  // 0 is the lock-sound file
};

// The table is built on the first call and lives until the program ends, so the references that
// lock() takes into it stay valid.
const std::vector<LineCase>& Cases() {
    static const std::vector<LineCase> cases = {
        // The fourth card of a junior game completes the bottom row; it shares AttrA only.
        {"junior bottom row, one element",
         1,
         {{12, A1B1Q1}, {13, A1B2Q2}, {14, A1B3Q4}},
         15,
         A1B2Q3,
         4 * 10 * 2,
         1,
         {12, 13, 14, 15},
         0,
         {0, 106}},
        // The ninth card of a master game: row (same AttrA, 1-2-3-4) and column (same AttrB).
        {"master row and column, three elements",
         4,
         {{12, A1B1Q1},
          {13, A1B2Q2},
          {14, A1B3Q3},
          {3, A2B1Q1},
          {7, A2B1Q3},
          {11, A3B1Q2},
          {0, A3B3Q4},
          {5, A2B3Q2}},
         15,
         A1B1Q4,
         9 * 200 * 7,
         17,
         {3, 7, 11, 15, 12, 13, 14, 15},
         2,
         {0, 108}},
        {"full line sharing nothing, quantities 2 1 3 4",
         1,
         {{12, A1B2Q2}, {13, A2B1Q1}, {14, A3B3Q3}},
         15,
         A1B1Q4,
         0,
         0,
         {},
         4,
         {0, 0}},
        {"practice, one element as the fourth card",
         0,
         {{0, A1B1Q1}, {1, A1B2Q2}, {2, A1B3Q4}},
         3,
         A1B2Q3,
         40,
         1,
         {0, 1, 2, 3},
         0,
         {0, 106}},
        {"four identical cards: three elements",
         0,
         {{0, A1B1Q1}, {1, A1B1Q1}, {2, A1B1Q1}},
         3,
         A1B1Q1,
         4 * 200,
         17,
         {0, 1, 2, 3},
         0,
         {0, 108}},
        {"rising series left to right",
         0,
         {{4, A1B1Q1}, {5, A2B2Q2}, {6, A3B3Q3}},
         7,
         A1B2Q4,
         40,
         1,
         {4, 5, 6, 7},
         0,
         {0, 106}},
        {"falling series left to right",
         0,
         {{5, A3B3Q3}, {6, A2B2Q2}, {7, A1B1Q1}},
         4,
         A1B2Q4,
         40,
         1,
         {4, 5, 6, 7},
         0,
         {0, 106}},
        {"1 2 3 4 from bottom to top of a column",
         0,
         {{0, A1B2Q4}, {4, A3B3Q3}, {8, A2B2Q2}},
         12,
         A1B1Q1,
         40,
         1,
         {0, 4, 8, 12},
         0,
         {0, 106}},
        {"anti-diagonal rises from the bottom left, removed from there",
         0,
         {{12, A1B1Q1}, {9, A2B2Q2}, {3, A1B2Q4}},
         6,
         A3B3Q3,
         40,
         1,
         {12, 9, 6, 3},
         0,
         {0, 106}},
        {"a gap in the line never scores",
         0,
         {{0, A1B1Q1}, {1, A1B1Q1}},
         3,
         A1B1Q1,
         0,
         0,
         {},
         3,
         {0, 0}},
        {"square 5 examines the main diagonal",
         0,
         {{0, A1B1Q1}, {10, A1B1Q1}, {15, A1B1Q1}},
         5,
         A1B1Q1,
         4 * 200,
         17,
         {0, 5, 10, 15},
         0,
         {0, 108}},
        {"square 6 examines the anti-diagonal",
         0,
         {{12, A1B1Q1}, {9, A1B1Q1}, {3, A1B1Q1}},
         6,
         A1B1Q1,
         4 * 200,
         17,
         {12, 9, 6, 3},
         0,
         {0, 108}},
        {"square 4 examines no diagonal",
         0,
         {{0, A1B1Q1}, {5, A1B1Q1}, {10, A1B1Q1}, {15, A1B1Q1}},
         4,
         A1B1Q1,
         0,
         0,
         {},
         5,
         {0, 0}},
        {"square 5 examines no anti-diagonal",
         0,
         {{12, A1B1Q1}, {9, A1B1Q1}, {6, A1B1Q1}, {3, A1B1Q1}},
         5,
         A1B1Q1,
         0,
         0,
         {},
         5,
         {0, 0}},
        // Column, row and main diagonal of square 0, each with three elements: E = 9.
        {"nine elements take the top tier",
         2,
         {{4, A1B1Q1},
          {8, A1B1Q1},
          {12, A1B1Q1},
          {1, A1B1Q1},
          {2, A1B1Q1},
          {3, A1B1Q1},
          {5, A1B1Q1},
          {10, A1B1Q1},
          {15, A1B1Q1}},
         0,
         A1B1Q1,
         10 * 1000 * 2,
         51,
         {0, 4, 8, 12, 0, 1, 2, 3, 0, 5, 10, 15},
         0,
         {0, 110}},
        // Row: same AttrB; column: same AttrA; two lines of one element each.
        {"two lines, one element each: tier two",
         3,
         {{1, A1B1Q1}, {2, A2B1Q3}, {3, A3B1Q2}, {4, A1B3Q3}, {8, A1B2Q2}, {12, A1B2Q4}},
         0,
         A1B1Q1,
         7 * 50 * 5,
         5,
         {0, 4, 8, 12, 0, 1, 2, 3},
         0,
         {0, 107}},
    };
    return cases;
}

} // namespace

class LinesTest : public QObject {
    Q_OBJECT

private slots:
    // Only the index travels through the data table; lock() looks the case up again. LineCase
    // therefore needs no registration as a metatype, and the row name still tells which case
    // failed.
    void lock_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < Cases().size(); ++i) QTest::newRow(Cases()[i].name) << int(i);
    }

    void lock() {
        QFETCH(int, index);
        const LineCase& c = Cases()[index];
        GameFixture f;
        // Card 30 is only a placeholder, since LockAt() replaces the active card. Card 21 waits in
        // the preview and becomes active after the lock.
        f.Start(c.level, 30, 21);
        f.Put(c.board);
        const int16_t usedBefore = f.game.Card.CardsUsed();
        const int32_t scoreBefore = 500;
        // A score other than zero shows that the points are added to the total and do not replace
        // it.
        f.game.Card.Score(scoreBefore);
        // A leftover from an earlier lock: the cases without a line pass only if the lock sets the
        // series score back to 0.
        f.game.Card.SerieScore(77);
        f.Draws({2}); // the next card dealt after the lock

        f.LockAt(c.square, c.card);

        QCOMPARE(f.game.Card.SerieScore(), c.serie);
        QCOMPARE(f.game.Card.Score(), scoreBefore + c.serie);
        // The deal after the lock counts one card; the bonus gives cards back.
        QCOMPARE(f.game.Card.CardsUsed(), int16_t(usedBefore + 1 - c.bonus));
        // The log gets a second, negative entry for a square refreshed while it is not blacked
        // out, so equality proves the blackout as well as the order.
        QCOMPARE(f.refreshed, c.removed);
        QCOMPARE(f.game.Card.CardsInMatrix(), c.left);
        QCOMPARE(f.Sounds(), c.sounds);
        // One wait of 20 for each entry, with a square on two lines waited for twice, and no wait
        // at all when nothing is removed.
        QCOMPARE(f.game.Waits.Waits(), IntList(c.removed.size(), 20));
        // Square 12 is left out because the card dealt after the lock is drawn there.
        for (int s : c.removed) {
            QVERIFY2(s == 12 || f.Shows(s) == SquareView::NoPicture,
                     qPrintable(QString::number(s)));
            QVERIFY(s == 12 || f.Empty(s));
        }
        if (c.serie == 0) QVERIFY(!f.Empty(c.square));
    }

    // A square is empty by its Quantity, not by its Id. Cards 0, 0, 0 and 11 share AttrA, so the
    // row is removed, but cell 3 still carries the 11. Code that asks whether a square is free
    // must not look at the Id.
    void removedCellsKeepTheirId() {
        GameFixture f;
        f.Start(0, 30, 21);
        f.Put({{0, A1B1Q1}, {1, A1B1Q1}, {2, A1B1Q1}});
        f.Draws({2});
        f.LockAt(3, A1B3Q4);
        QVERIFY(f.Empty(3));
        QCOMPARE(f.game.Card.Cell(3).Id, int16_t(11));
    }

    void seriesScoreOfAnEmptyLockIsZeroButItsLabelStays() {
        GameFixture f;
        f.Start(0, 30, 21);
        f.Put({{0, A1B1Q1}, {1, A1B1Q1}, {2, A1B1Q1}});
        // One draw for the deal after each of the two locks.
        f.Draws({2, 3});
        f.LockAt(3, A1B1Q1);
        QCOMPARE(f.game.Stage.lblSerieScore.Caption(), QString("800"));
        // The first lock has cleared the board, so card 20 stands alone on square 9 and completes
        // nothing.
        f.LockAt(9, 20);
        QCOMPARE(f.game.Card.SerieScore(), 0);
        QCOMPARE(f.game.Stage.lblSerieScore.Caption(), QString("800"));
        QCOMPARE(f.game.Stage.lblScore.Caption(), QString("800"));
    }

    void bonusCardsCanDriveTheDeckBelowZero() {
        GameFixture f;
        f.Start(2, 30, 21);
        f.Put({{4, A1B1Q1},
               {8, A1B1Q1},
               {12, A1B1Q1},
               {1, A1B1Q1},
               {2, A1B1Q1},
               {3, A1B1Q1},
               {5, A1B1Q1},
               {10, A1B1Q1},
               {15, A1B1Q1}});
        // Of the 3 cards used, the bonus takes off 51 and the deal adds 1, which gives -47. The
        // label shows 100 - (-47) = 147, more than a full deck.
        f.game.Card.CardsUsed(3);
        f.Draws({2});
        f.LockAt(0, A1B1Q1);
        QCOMPARE(f.game.Card.CardsUsed(), int16_t(3 - 51 + 1));
        QCOMPARE(f.game.Stage.lblCardsLeft.Caption(), QString("147"));
    }
};

QTEST_GUILESS_MAIN(LinesTest)
#include "tst_lines.moc"
