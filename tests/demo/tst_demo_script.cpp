// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's script as a whole: how many moves and locks it holds, that every step can be
// played, and which card each lock plays.

#include "DemoScript.h"

#include <QTest>
#include <algorithm>

using namespace DemoScript;

class DemoScriptTest : public QObject {
    Q_OBJECT

private slots:
    void moves() {
        const Moves moves = DemoMoves();
        QCOMPARE(int(moves.size()), 571);
        QCOMPARE(std::count(moves.begin(), moves.end(), Lock), 161);
        QCOMPARE(
            std::count_if(moves.begin(), moves.end(), [](int16_t m) { return m >= 0 && m <= 15; }),
            410);
        // A lock needs a card moved first: never at the start, never twice in a row.
        QVERIFY(moves[0] != Lock);
        for (int i = 1; i < MoveCount; ++i) {
            if (moves[i] == Lock) QVERIFY2(moves[i - 1] != Lock, qPrintable(QString::number(i)));
        }
        // The script ends with its last lock: no step is left for a card after it.
        QCOMPARE(moves.back(), Lock);
        // The first and last rows as the script has them.
        const std::array<int16_t, 20> first = {0, 12,  8, 100, 9, 5, 6, 3,   100, 7,
                                               6, 100, 2, 100, 6, 5, 9, 100, 5,   1};
        QVERIFY(std::equal(first.begin(), first.end(), moves.begin()));
        const std::array<int16_t, 11> last = {14, 100, 10, 6, 100, 10, 100, 9, 100, 13, 100};
        QVERIFY(std::equal(last.begin(), last.end(), moves.end() - 11));
    }

    void cards() {
        const Cards cards = DemoCards();
        QCOMPARE(int(cards.size()), 162);
        QVERIFY(
            std::all_of(cards.begin(), cards.end(), [](int16_t c) { return c >= 0 && c <= 38; }));
        // One card for each lock, plus the one that is only shown as the next card.
        const Moves moves = DemoMoves();
        QCOMPARE(std::count(moves.begin(), moves.end(), Lock), CardCount - 1);
        QCOMPARE(cards[0], int16_t(38)); // the demo opens with an eraser
        QCOMPARE(cards[160], int16_t(28));
        QCOMPARE(cards[161], int16_t(5));
        QCOMPARE(std::count_if(cards.begin(), cards.end(), [](int16_t c) { return c > 35; }), 13);
    }
};

QTEST_APPLESS_MAIN(DemoScriptTest)
#include "tst_demo_script.moc"
