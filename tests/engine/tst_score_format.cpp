// SPDX-License-Identifier: GPL-3.0-or-later
// The captions of the score and counter labels.

#include "GameFixture.h"
#include "HighScores.h"

class ScoreFormatTest : public QObject {
    Q_OBJECT

private slots:
    void grouped_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("caption");
        QTest::newRow("C: zero") << "C" << 0 << "0";
        QTest::newRow("C groups with commas") << "C" << 1234567 << "1,234,567";
        QTest::newRow("C: three digits") << "C" << 999 << "999";
        QTest::newRow("en_US") << "en_US" << 12345 << "12,345";
        QTest::newRow("de_DE") << "de_DE" << 1234567 << "1.234.567";
        // French groups digits with the narrow no-break space U+202F, so a plain space in the
        // caption would not match.
        QTest::newRow("fr_FR") << "fr_FR" << 112000 << QString("112\u202F000");
    }
    void grouped() {
        QFETCH(QString, locale);
        QFETCH(int, score);
        QFETCH(QString, caption);
        const ScoreFormat format{QLocale(locale)};
        QCOMPARE(format.Grouped(score), caption);
        // The game-over test reads the caption back as the same number.
        QCOMPARE(HighScores::ScoreValue(caption), score);
    }

    void systemLocaleIsTheDefault() {
        // The default has to be set before ScoreFormat() is constructed without a locale. It
        // applies to the whole process, so the test puts the C locale back before it ends.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(ScoreFormat().Grouped(12345), QString("12.345"));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(ScoreFormat().Grouped(12345), QString("12,345"));
    }

    void scoreLabelAfterALock() {
        GameFixture f; // C locale
        f.Start(4, 0, 21);
        f.game.Card.Score(1'000'000);
        f.Put({{0, 0}, {1, 0}, {2, 0}});
        f.Draws({5});
        // The fourth copy of card 0 shares three elements with the others: 4 cards * 200 points *
        // 7 for level 4 = 5600. The total is shown with group separators, the series score without
        // them.
        f.LockAt(3, 0);
        QCOMPARE(f.game.Stage.lblScore.Caption(), QString("1,005,600"));
        QCOMPARE(f.game.Stage.lblSerieScore.Caption(), QString("5600"));
    }
};

QTEST_GUILESS_MAIN(ScoreFormatTest)
#include "tst_score_format.moc"
