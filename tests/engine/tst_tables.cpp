// SPDX-License-Identifier: GPL-3.0-or-later
// The card catalogue, the level tables, the time per card and the random generator.

#include "GameFixture.h"
#include "LevelTable.h"
#include "TurnPacing.h"

#include <set>
#include <vector>

using namespace mdlGlobalVars;

class TablesTest : public QObject {
    Q_OBJECT

private slots:
    // The table has three cards to a row, found by card / 3 and card % 3. Card 23 is row 7, column
    // 2: A 2, quantity 4, B 3. Cards 36 to 38 carry 5 in each attribute, a value that no card from
    // 0 to 35 has.
    void catalogueRows_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("attrA");
        QTest::addColumn<int>("attrB");
        QTest::addColumn<int>("quantity");
        const int rows[][4] = {{0, 1, 1, 1},  {1, 1, 2, 1},  {3, 1, 1, 2},  {11, 1, 3, 4},
                               {12, 2, 1, 1}, {23, 2, 3, 4}, {35, 3, 3, 4}, {36, 5, 5, 5},
                               {37, 5, 5, 5}, {38, 5, 5, 5}};
        for (const auto& r : rows) {
            QTest::addRow("card %d", r[0]) << r[0] << r[1] << r[2] << r[3];
        }
    }
    void catalogueRows() {
        QFETCH(int, card);
        const CardRecord& record = CardTable[card / 3][card % 3];
        QCOMPARE(record.Id, card);
        QFETCH(int, attrA);
        QFETCH(int, attrB);
        QFETCH(int, quantity);
        QCOMPARE(record.AttrA, attrA);
        QCOMPARE(record.AttrB, attrB);
        QCOMPARE(record.Quantity, quantity);
    }

    // The ranges allow 3 * 3 * 4 = 36 combinations. With 36 cards inside them and no duplicate,
    // none can be missing.
    void everyCombinationOnce() {
        std::set<std::tuple<int, int, int>> seen;
        for (int n = 0; n <= 35; ++n) {
            const CardRecord& c = CardOf(n);
            QVERIFY(c.AttrA >= 1 && c.AttrA <= 3);
            QVERIFY(c.AttrB >= 1 && c.AttrB <= 3);
            QVERIFY(c.Quantity >= 1 && c.Quantity <= 4);
            QVERIFY2(seen.insert({c.AttrA, c.AttrB, c.Quantity}).second,
                     qPrintable(QString::number(n)));
        }
        QCOMPARE(seen.size(), size_t(36));
    }

    void timeStepsAreExactWhereTheyCanBe() {
        QCOMPARE(LevelTimeStep(1), 0.1875f);
        QCOMPARE(LevelTimeStep(2), 0.125f);
        // Level 3 keeps the single-precision quotient, a hair below 0.13125.
        QCOMPARE(LevelTimeStep(3), (3.8f - 1.7f) / 16.0f);
        // Widening a float to double is exact, so the comparison sees the stored value itself and
        // not a rounded one.
        QVERIFY(double(LevelTimeStep(3)) < 0.13125);
        // The starting time less 16 steps: 10000 - 16 * 187.5 = 7000 and 6000 - 16 * 125 = 4000.
        QCOMPARE(TimeForCard(1, 16), int16_t(7000));
        QCOMPARE(TimeForCard(2, 16), int16_t(4000));
    }

    // Each level has a starting time that shrinks by a fixed step for each card on the board.
    // Level 1 with 4 cards gives 10000 - 4 * 187.5 = 9250. Level 0 has no time limit and stays at
    // 0.
    void timeForCard_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("time");
        const int cards[] = {0, 4, 8, 12, 15};
        const int times[5][5] = {{0, 0, 0, 0, 0},
                                 {10000, 9250, 8500, 7750, 7188},
                                 {6000, 5500, 5000, 4500, 4125},
                                 {3800, 3275, 2750, 2225, 1831},
                                 {2200, 2025, 1850, 1675, 1544}};
        for (int level = 0; level < 5; ++level) {
            for (int k = 0; k < 5; ++k) {
                QTest::addRow("level %d, %d cards", level, cards[k])
                    << level << cards[k] << times[level][k];
            }
        }
        // Ties go to the even neighbour.
        QTest::addRow("9812.5 rounds down") << 1 << 1 << 9812;
        // Three cards give 10000 - 562.5 = 9437.5, and the even neighbour is 9438. Plain rounding
        // up would pass here but fail the row before, so both are needed.
        QTest::addRow("9437.5 rounds up") << 1 << 3 << 9438;
    }
    void timeForCard() {
        QFETCH(int, level);
        QFETCH(int, cards);
        QFETCH(int, time);
        QCOMPARE(TimeForCard(int16_t(level), int16_t(cards)), int16_t(time));
    }

    // The tick is a fiftieth of the card time, rounded with ties to even: 9438 / 50 = 188.76 gives
    // 189. The last three rows are ties: 0.5 goes to 0, 1.5 to 2 and 2.5 to 2.
    void barTick_data() {
        QTest::addColumn<int>("cardTime");
        QTest::addColumn<int>("tick");
        const int rows[][2] = {{10000, 200}, {9812, 196}, {9438, 189}, {7188, 144},
                               {5500, 110},  {2200, 44},  {1544, 31},  {0, 0},
                               {25, 0},      {75, 2},     {125, 2}};
        for (const auto& r : rows) QTest::addRow("%d ms", r[0]) << r[0] << r[1];
    }
    void barTick() {
        QFETCH(int, cardTime);
        QFETCH(int, tick);
        QCOMPARE(BarTickInterval(int16_t(cardTime)), tick);
    }

    // The state after construction alone, before StartGame() has run.
    void freshEngine() {
        GameFixture f;
        const clsCard& card = f.game.Card;
        QCOMPARE(card.CardSum(), int16_t(100));
        QCOMPARE(card.CardsUsed(), int16_t(0));
        QCOMPARE(card.CardsInMatrix(), int16_t(0));
        QCOMPARE(card.Score(), 0);
        QCOMPARE(card.SetLevel(), int16_t(0));
        QCOMPARE(card.CurrentInterval(), int16_t(0));
        QCOMPARE(card.RndAction(), false);
        QVERIFY(card.SetSkinPicture().isEmpty());
    }

    void setLevelRecomputesTheTime() {
        GameFixture f;
        clsCard& card = f.game.Card;
        card.SetLevel(1);
        QCOMPARE(card.CurrentInterval(), int16_t(10000));
        card.CardsInMatrix(15);
        // Changing the number of cards is followed by setting the same level again, which must
        // work the time out anew even though the level does not change: 10000 - 15 * 187.5 =
        // 7187.5, rounded to 7188.
        card.SetLevel(1);
        QCOMPARE(card.CurrentInterval(), int16_t(7188));
        card.SetLevel(0);
        QCOMPARE(card.CurrentInterval(), int16_t(0));
    }

    void storedOnlyProperties() {
        GameFixture f;
        clsCard& card = f.game.Card;
        card.PlaceEmpty(7);
        card.SetNumberOfCards(99);
        card.SetColsPic("cols");
        card.SetRowPic(4);
        card.DemoAction(true);
        QCOMPARE(card.PlaceEmpty(), int16_t(7));
        QCOMPARE(card.SetNumberOfCards(), int16_t(99));
        QCOMPARE(card.SetColsPic(), QString("cols"));
        QCOMPARE(card.SetRowPic(), int16_t(4));
        QCOMPARE(card.DemoAction(), true);
    }

    void nextCardDrawsEveryCardAndOnlyThose() {
        HeadlessGame game; // the program's own generator
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            // The argument is the exclusive upper bound of the draw, and the call without one
            // reads the result back. With uniform draws, the chance that 1000 of them miss one of
            // the 39 cards is about 2 in 10 billion.
            game.Card.NextCard(39);
            const int card = game.Card.NextCard();
            QVERIFY(card >= 0 && card <= 38);
            seen.insert(card);
        }
        QCOMPARE(seen.size(), size_t(39));
    }

    void drawsAreUniform() {
        ClockRandom random;
        constexpr int Draws = 39 * 2000;
        int counts[39] = {};
        for (int i = 0; i < Draws; ++i) {
            // Seeding before each single draw tests the first number after a seed, where a poor
            // seed would show as a bias.
            random.Reseed();
            ++counts[random.Draw(39)];
        }
        // About one card in thirteen is an eraser; every card near 2000 (five sigma: ~220).
        const int erasers = counts[36] + counts[37] + counts[38];
        // 6000 erasers are expected with a standard deviation of about 74, so a correct generator
        // stays within 400 almost without exception.
        QVERIFY2(std::abs(erasers - Draws / 13) < 400, qPrintable(QString::number(erasers)));
        for (int n = 0; n < 39; ++n)
            QVERIFY2(std::abs(counts[n] - 2000) < 230, qPrintable(QString::number(n)));
    }

    void reseedingNeverReplaysDraws() {
        // Re-seeds far faster than the clock ticks: every stretch after a re-seed is new.
        ClockRandom random;
        std::set<std::pair<double, double>> seen;
        for (int i = 0; i < 20000; ++i) {
            random.Reseed();
            random.Reseed();
            const double a = random.Next();
            const double b = random.Next();
            // The set refuses a pair it already holds. Two numbers are compared together because a
            // single one may repeat by chance.
            QVERIFY2(seen.insert({a, b}).second, "a re-seed replayed earlier draws");
        }
    }

    void seededRandomReplaysFromItsSeedAlone() {
        // A soak run replays from the seed it printed only if re-seeds read no clock.
        const auto draws = [](uint64_t seed) {
            SeededRandom random(seed);
            std::vector<int> out;
            for (int i = 0; i < 1000; ++i) {
                // One hundred re-seeds fall within the 1000 draws, so a re-seed that took anything
                // from outside would make the two runs differ.
                if (i % 10 == 0) random.Reseed();
                out.push_back(random.Draw(1000));
            }
            return out;
        };
        QCOMPARE(draws(7), draws(7));
        QVERIFY(draws(7) != draws(8));
    }

    void scriptedRandomRefusesWhatItCannotGive() {
        ScriptedRandom random;
        // Draw(16) allows 0 to 15, so 16 is just outside. The refused value is still taken from
        // the queue, which is why the second call finds nothing left. A test with a wrong script
        // thus stops with an exception instead of playing on with a made-up number.
        random.Append(16);
        QVERIFY_THROWS_EXCEPTION(ScriptedRandom::OutOfRange, random.Draw(16));
        QVERIFY_THROWS_EXCEPTION(ScriptedRandom::Exhausted, random.Draw(16));
    }
};

QTEST_GUILESS_MAIN(TablesTest)
#include "tst_tables.moc"
