// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score table: first-start defaults, the high-score test, the insertion of a new row
// and the reading of score texts.

#include "HighScores.h"
#include "RegistryFile.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using HighScores::Row;
using mdlRegistry::GetRegString;
using mdlRegistry::HKEY_CURRENT_USER;
using mdlRegistry::SaveRegString;

using Table = std::array<Row, HighScores::RowCount>;
using WriteLog = QStringList; // "key|name|data" per write, in order

// The alias matters here: std::array<Row, HighScores::RowCount> written out would be split at its
// comma into two macro arguments. With the type declared, addColumn<Table> and QFETCH can carry
// whole tables in the data rows.
Q_DECLARE_METATYPE(Table)

namespace {

// A table with the given scores and recognisable names and dates.
Table Scores(const QStringList& scores) {
    // Row i gets the name "Pi" and the date "1/(i + 1)/24", so a moved row can be told from its
    // neighbours: row 2 is "P2" of "1/3/24". A list shorter than the table leaves the remaining
    // scores empty, since value() returns an empty string past the end.
    Table table;
    for (int i = 0; i < HighScores::RowCount; ++i) {
        table[i] = {QStringLiteral("P%1").arg(i), QStringLiteral("1/%1/24").arg(i + 1),
                    scores.value(i)};
    }
    return table;
}

// Writes through SaveRegString like any other writer, so the observer set in init() logs these
// writes too. A test that looks at writes_ must clear it after calling this.
void Store(const Table& table) {
    for (int i = 0; i < HighScores::RowCount; ++i) {
        const QString row = QString::number(i);
        SaveRegString(HKEY_CURRENT_USER, HighScores::NameKey, row, table[i].Name);
        SaveRegString(HKEY_CURRENT_USER, HighScores::DateKey, row, table[i].Date);
        SaveRegString(HKEY_CURRENT_USER, HighScores::ScoreKey, row, table[i].Score);
    }
}

// Builds a log line in the form the observer writes, with only the last part of the key: a key
// ending in "\Name", row 3 and data "P2" give "Name|3|P2". A key without a backslash is kept
// whole, so the tests can pass just "Name".
QString Entry(const QString& key, int row, const QString& data) {
    return key.section('\\', -1) + '|' + QString::number(row) + '|' + data;
}

} // namespace

namespace QTest {
// QCOMPARE calls this to print two tables that differ. QTest frees the result with delete[], hence
// qstrdup instead of a pointer into the temporary string.
template <> char* toString(const Table& table) {
    QStringList rows;
    for (const Row& row : table) rows << row.Name + ',' + row.Date + ',' + row.Score;
    return qstrdup(qPrintable(rows.join(" / ")));
}
} // namespace QTest

// Runs the high-score functions against a real store file in a temporary directory that init()
// makes anew for every data row. An observer on the store logs each write to writes_, so the tests
// can check what was written and in which order, or that nothing was written, besides reading the
// table back. Tests that need a particular file write its bytes to StorePath() before the first
// call that reads the store.
class HighScoresTest : public QObject {
    Q_OBJECT

private:
    // Usable only between init() and cleanup(), while dir_ is set.
    QString StorePath() const { return dir_->filePath(QStringLiteral("registry.json")); }
    // The copies of an unreadable store kept beside the new one. The tests rely on the name
    // pattern and on there being exactly one copy or none.
    QStringList DamagedCopies() const {
        return QDir(dir_->path()).entryList({"registry.json.damaged-*"}, QDir::Files);
    }
    // An absent file gives "<missing>" and not an empty array, so it cannot pass for an empty file
    // in a comparison.
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Held by pointer so that each test can replace it; destroying the old one deletes its
    // directory with the store and the copies in it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Filled by the observer set in init(), in the order of the writes.
    WriteLog writes_;

private slots:
    // Points the locations QStandardPaths hands out to its test folders, away from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // QTest calls this before every data row, so no row sees the store or the log of the one
    // before.
    void init() {
        // The pattern matches any message, so a qWarning anywhere in a test fails it. QTest drops
        // the pattern after each test function, which is why it is set here and not in
        // initTestCase().
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        mdlRegistry::SetStoreFile(StorePath());
        writes_.clear();
        // The lambda keeps `this`, so cleanup() has to take it out again.
        mdlRegistry::SetWriteObserver(
            [this](const QString& key, const QString& name, const QString& data, bool stored) {
                // On failure QVERIFY returns from the lambda only: the test is marked as failed,
                // the write is missing from the log, and the test goes on.
                QVERIFY(stored);
                writes_ << key.section('\\', -1) + '|' + name + '|' + data;
            });
    }

    void cleanup() {
        // The observer goes first, so no later write can reach it while the directory is being
        // removed.
        mdlRegistry::SetWriteObserver({});
        dir_.reset();
    }

    // The result 0 stands both for a real zero and for a text that is no number. The rows below
    // fix what counts as a number: one kind of separator throughout, a last group of three digits,
    // and middle groups of one size, either two or three.
    void scoreValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");

        // Whatever locale wrote a score, any other reads the same number.
        QTest::newRow("plain") << "9000" << qint64(9000);
        QTest::newRow("comma") << "9,000" << qint64(9000);
        QTest::newRow("full stop") << "9.000" << qint64(9000);
        QTest::newRow("space") << "9 000" << qint64(9000);
        QTest::newRow("no-break space") << QString::fromUtf8("9\u00a0000") << qint64(9000);
        QTest::newRow("narrow no-break space") << QString::fromUtf8("9\u202f000") << qint64(9000);
        QTest::newRow("apostrophe") << "9'000" << qint64(9000);
        QTest::newRow("right single quote") << QString::fromUtf8("9\u2019000") << qint64(9000);
        // The digits need not be ASCII: this is an Arabic nine, the Arabic thousands separator and
        // three Arabic zeros.
        QTest::newRow("Arabic digits and separator")
            << QString::fromUtf8("\u0669\u066c\u0660\u0660\u0660") << qint64(9000);
        QTest::newRow("millions") << "1,234,567" << qint64(1234567);
        // Groups of two before the last group of three: 12 | 34 | 567 reads as 1234567.
        QTest::newRow("lakh grouping") << "12,34,567" << qint64(1234567);
        // Only the groups after the first are bound in size; the first may have four digits.
        QTest::newRow("first group of four") << "1234.567" << qint64(1234567);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("blanks around") << " 9,000 " << qint64(9000);
        QTest::newRow("negative") << "-1,000" << qint64(-1000);
        QTest::newRow("largest of 32 bits") << "2,147,483,647" << qint64(2147483647);
        // Larger than any score the game makes, but stored all the same (by hand, say).
        QTest::newRow("above 32 bits") << "2,147,483,648" << qint64(2147483648);
        QTest::newRow("far above 32 bits") << "3000000000000" << qint64(3000000000000);
        QTest::newRow("largest of 64 bits")
            << "9,223,372,036,854,775,807" << std::numeric_limits<qint64>::max();
        // Twenty digits do not fit 64 bits. The value stops at the limit and so still ranks above
        // all others, where a failed conversion to 0 would rank it last.
        QTest::newRow("above 64 bits reads as the largest")
            << "99999999999999999999" << std::numeric_limits<qint64>::max();
        // The lower limit is the negated maximum, one above the smallest qint64, so both ends have
        // the same size.
        QTest::newRow("far below")
            << "-99999999999999999999" << -std::numeric_limits<qint64>::max();
        // Not numbers: 0.
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("date in a score") << "1/2/24" << qint64(0);
        // Without the rule of three this could be taken for 900, or for nine with two decimals.
        QTest::newRow("last group of two") << "9,00" << qint64(0);
        QTest::newRow("last group of four") << "9,0000" << qint64(0);
        // The middle groups are 23 and 456, of two and three digits, which no single grouping
        // produces.
        QTest::newRow("groups of mixed sizes") << "1,23,456,789" << qint64(0);
        // A second kind of separator could be a decimal mark, so the text is refused as a whole
        // and not read as 1234567.
        QTest::newRow("two separators") << "1,234.567" << qint64(0);
        QTest::newRow("separators side by side") << "9,,000" << qint64(0);
        QTest::newRow("separator first") << ",9000" << qint64(0);
        QTest::newRow("separator last") << "9,000," << qint64(0);
        QTest::newRow("letter between groups") << "9x000" << qint64(0);
        QTest::newRow("minus between groups") << "9-000" << qint64(0);
        QTest::newRow("plus sign") << "+9000" << qint64(0);
        QTest::newRow("sign alone") << "-" << qint64(0);
        QTest::newRow("decimal fraction") << "9,000.5" << qint64(0);
    }
    void scoreValue() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(HighScores::ScoreValue(text), value);
    }

    void scoreValueOfEveryLocale() {
        // A score as the score label of any locale shows it reads back as its number.
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // An empty or very short list would let the loop pass without checking much.
        QVERIFY(locales.size() > 100);
        for (const QLocale& locale : locales) {
            // The values lie around the points where grouping changes: 999 has no separator, 1000
            // is the first that can have one, and 1234567 shows whether a locale groups by two or
            // by three.
            for (int32_t value : {0, 7, 999, 1000, 9000, 12345, 1234567, 2147483647}) {
                const QString shown = locale.toString(value);
                QVERIFY2(HighScores::ScoreValue(shown) == value,
                         qPrintable(locale.name() + ": " + shown));
            }
        }
    }

    // The row expected is the first from the top whose score is strictly smaller than the final
    // score.
    void beatenRow_data() {
        QTest::addColumn<QStringList>("stored"); // empty: no table at all
        QTest::addColumn<QString>("finalScore");
        QTest::addColumn<int>("row"); // -1: no row beaten

        const QStringList table{"5000", "3000", "1000", "0"};
        // 3000 does not beat the 3000 in row 1, but it beats the 1000 in row 2.
        QTest::newRow("equal is not greater") << table << "3000" << 2;
        QTest::newRow("below row 0") << table << "4999" << 1;
        QTest::newRow("above row 0") << table << "5001" << 0;
        QTest::newRow("equal to the lowest")
            << QStringList{"5000", "3000", "1000", "500"} << "500" << -1;
        QTest::newRow("initial table, score 0") << QStringList{"0", "0", "0", "0"} << "0" << -1;
        QTest::newRow("initial table, score 1") << QStringList{"0", "0", "0", "0"} << "1" << 0;
        QTest::newRow("grouped final score")
            << QStringList{"12,346", "12,344", "0", "0"} << "12,345" << 1;
        // As texts "12,345" would sort before "9,999", because "1" comes before "9"; as numbers
        // 12345 is the greater.
        QTest::newRow("compared as numbers, not texts")
            << QStringList{"9,999", "0", "0", "0"} << "12,345" << 0;
        QTest::newRow("German separators")
            << QStringList{"12.346", "12.344", "0", "0"} << "12.345" << 1;
        // If any of the four were read as 0, the 230 would beat that row.
        QTest::newRow("stored under other locales")
            << QStringList{"9,000", "8.000", "7 000", "6'000"} << "230" << -1;
        QTest::newRow("final score of another locale than the table's")
            << QStringList{"9,000", "8.000", "7 000", "6'000"} << "8\u00a0500" << 1;
        // The search stops at the first beaten row: "garbage" counts as 0, so 10 takes row 1
        // although row 2 holds 1000.
        QTest::newRow("stored text not a number counts as 0")
            << QStringList{"5000", "garbage", "1000", "0"} << "10" << 1;
        // Larger than any score of the game: nobody beats it, and it does not read as 0.
        QTest::newRow("stored above 32 bits")
            << QStringList{"3,000,000,000", "5000", "0", "0"} << "2,147,483,647" << 1;
        // Missing rows count as 0, so a score of 0 beats none of them and any higher score takes
        // row 0.
        QTest::newRow("no table, score 0") << QStringList{} << "0" << -1;
        QTest::newRow("no table, score 10") << QStringList{} << "10" << 0;
    }
    void beatenRow() {
        QFETCH(QStringList, stored);
        QFETCH(QString, finalScore);
        QFETCH(int, row);
        // With no scores given nothing is stored, and the function meets a store without a file.
        if (!stored.isEmpty()) Store(Scores(stored));
        // Drops the writes made by Store(), so that the last check sees only those of BeatenRow(),
        // which must not write.
        writes_.clear();
        QCOMPARE(HighScores::BeatenRow(finalScore).value_or(-1), row);
        QVERIFY(writes_.isEmpty());
    }

    // The expected tables are built from rows of the table before, so they show that a moved row
    // keeps its name, date and score together.
    void enterHighScore_data() {
        QTest::addColumn<Table>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("finalScore");
        QTest::addColumn<int>("row"); // -1: nothing stored
        QTest::addColumn<Table>("after");

        const QString date = QStringLiteral("3/9/25");
        const Table table = Scores({"5000", "3000", "1000", "0"});
        // 4000 lies between 5000 and 3000: row 0 stays, the old rows 1 and 2 move to 2 and 3, and
        // the old row 3 with its 0 is dropped.
        QTest::newRow("into row 1")
            << table << "Ann"
            << "4000" << 1 << Table{table[0], Row{"Ann", date, "4000"}, table[1], table[2]};
        QTest::newRow("into row 0, old row 3 dropped")
            << table << "Ann"
            << "6000" << 0 << Table{Row{"Ann", date, "6000"}, table[0], table[1], table[2]};
        const Table lowest500 = Scores({"5000", "3000", "1000", "500"});
        QTest::newRow("only row 3 replaced")
            << lowest500 << "Ann"
            << "700" << 3
            << Table{lowest500[0], lowest500[1], lowest500[2], Row{"Ann", date, "700"}};
        // The earlier holder of an equal score keeps the higher place.
        QTest::newRow("tie goes below")
            << table << "Ann"
            << "3000" << 2 << Table{table[0], table[1], Row{"Ann", date, "3000"}, table[2]};
        QTest::newRow("empty name")
            << table << ""
            << "6000" << 0 << Table{Row{"", date, "6000"}, table[0], table[1], table[2]};
        // Blanks at both ends and characters outside ASCII must come back unchanged; nothing is
        // trimmed.
        const QString unicode = QString::fromUtf8("  Zoë 山田 😀  ");
        QTest::newRow("name as typed")
            << table << unicode << "6000" << 0
            << Table{Row{unicode, date, "6000"}, table[0], table[1], table[2]};
        // The number is used for comparing only; the table keeps the text with its separator.
        QTest::newRow("grouped score kept as shown")
            << table << "Ann"
            << "12,345" << 0 << Table{Row{"Ann", date, "12,345"}, table[0], table[1], table[2]};
        const Table defaults{Row{"", "0", "0"}, Row{"", "0", "0"}, Row{"", "0", "0"},
                             Row{"", "0", "0"}};
        QTest::newRow("into the default table")
            << defaults << "Ann"
            << "10" << 0 << Table{Row{"Ann", date, "10"}, defaults[0], defaults[1], defaults[2]};
        // "9,000" read as 0 under a locale that groups with "." once put a 230 above it.
        const Table mixed = Scores({"12.000", "9,000", QString::fromUtf8("5\u202f000"), "1'000"});
        // 10,000 is below the 12.000 of row 0 and above the 9,000 of row 1, whichever separator
        // each was stored with.
        QTest::newRow("table grouped by other locales")
            << mixed << "Ann"
            << "10,000" << 1 << Table{mixed[0], Row{"Ann", date, "10,000"}, mixed[1], mixed[2]};
        QTest::newRow("below every row of other locales") << mixed << "Ann"
                                                          << "230" << -1 << mixed;
        // 500 only equals the lowest row. Entering a score tests it against the stored table
        // again, so a caller may pass one that no longer qualifies.
        QTest::newRow("no row beaten any more") << lowest500 << "Ann"
                                                << "500" << -1 << lowest500;
    }
    void enterHighScore() {
        QFETCH(Table, before);
        QFETCH(QString, name);
        QFETCH(QString, finalScore);
        QFETCH(int, row);
        QFETCH(Table, after);
        Store(before);
        writes_.clear();
        // An empty result becomes -1, which the data rows use for "nothing stored".
        QCOMPARE(HighScores::EnterHighScore(name, "3/9/25", finalScore).value_or(-1), row);
        QCOMPARE(HighScores::ReadTable(), after);
        if (row < 0) QVERIFY(writes_.isEmpty());
    }

    // For 4000 this makes nine writes, three for each of the rows 3, 2 and 1, and none for row 0.
    // Going from the bottom up, each row has been copied to the one below before its own place is
    // overwritten.
    void enterHighScoreWriteOrder_data() {
        QTest::addColumn<QString>("finalScore");
        QTest::addColumn<WriteLog>("writes");

        // Rows move down from the bottom up, each as name, date, score; then the new row.
        QTest::newRow("into row 1")
            << "4000" << WriteLog{Entry("Name", 3, "P2"),     Entry("Date", 3, "1/3/24"),
                                  Entry("Score", 3, "1000"),  Entry("Name", 2, "P1"),
                                  Entry("Date", 2, "1/2/24"), Entry("Score", 2, "3000"),
                                  Entry("Name", 1, "Ann"),    Entry("Date", 1, "3/9/25"),
                                  Entry("Score", 1, "4000")};
        QTest::newRow("into row 3") << "700"
                                    << WriteLog{Entry("Name", 3, "Ann"), Entry("Date", 3, "3/9/25"),
                                                Entry("Score", 3, "700")};
    }
    void enterHighScoreWriteOrder() {
        QFETCH(QString, finalScore);
        QFETCH(WriteLog, writes);
        Store(Scores({"5000", "3000", "1000", "500"}));
        writes_.clear();
        // This tests whether there is a result, not its value, so an entry into row 0 would pass
        // as well.
        QVERIFY(HighScores::EnterHighScore("Ann", "3/9/25", finalScore));
        QCOMPARE(writes_, writes);
    }

    // Three outcomes occur: the table stands and the file is untouched; the defaults replace a
    // table that cannot be read, with a copy kept; or there was no table, so the defaults are
    // added and no copy is made.
    void initHighScores_data() {
        QTest::addColumn<QByteArray>("file"); // empty: first start, no file
        QTest::addColumn<bool>("writesDefaults");
        QTest::addColumn<bool>("setAside"); // the old file is kept beside the new one

        // In a raw string both backslashes reach the file, where JSON reads the pair as one: the
        // key is Software\Qua\Name.
        const QByteArray rows = R"(
                   "Software\\Qua\\Name": {"0": "Ann", "1": "Bob", "2": "Cy", "3": "Di"},
                   "Software\\Qua\\Date": {"0": "1/1/24", "1": "1/2/24", "2": "1/3/24", "3": "1/4/24"},)";
        // The argument is raw JSON placed after "0":, so "5000" is stored as a number, while a
        // text needs its own quotes. A null pointer leaves score row 0 out and keeps the other
        // rows.
        const auto table = [&](const char* scoreRow0) {
            return "{\"HKEY_CURRENT_USER\": {" + rows +
                   R"("Software\\Qua\\Score": {"1": "3000", "2": "1000", "3": "500")" +
                   (scoreRow0 ? QByteArray(", \"0\": ") + scoreRow0 : QByteArray()) + "}}}";
        };
        QTest::newRow("first start") << QByteArray() << true << false;
        // The meaning is plain: the table stands.
        QTest::newRow("score row 0 a number") << table("5000") << false << false;
        // 5000.0 is still a whole number, unlike the 5000.5 below.
        QTest::newRow("score row 0 a number with a fraction of nought")
            << table("5000.0") << false << false;
        // The table cannot be read as it stands: the defaults replace it, with a copy kept.
        QTest::newRow("score row 0 missing") << table(nullptr) << true << true;
        QTest::newRow("score row 0 a fraction") << table("5000.5") << true << true;
        QTest::newRow("score row 0 true") << table("true") << true << true;
        QTest::newRow("score row 0 null") << table("null") << true << true;
        QTest::newRow("score row 0 a list") << table("[\"5000\"]") << true << true;
        // A double holds every whole number only up to 2^53, about 9e15, so the digits of 1e300
        // cannot be relied on.
        QTest::newRow("score row 0 beyond a double's whole numbers")
            << table("1e300") << true << true;
        // A stored "-1" is treated like a missing score row 0.
        QTest::newRow("score row 0 the text -1")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "-1"}}})") << true
            << true;
        QTest::newRow("names and dates but no score row 0")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Name": {"0": "Ann"},
                   "Software\\Qua\\Score": {"1": "3000"}}})")
            << true << true;
        // There is nothing of the table to save here, and the other program's value must still be
        // there afterwards.
        QTest::newRow("another program's values only")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Other": {"0": "x"}}})") << true
            << false;
        // Key names are matched without regard to case.
        QTest::newRow("score row 0 under a lower-case key")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"software\\qua\\score": {"0": "5000"}}})")
            << false << false;
        // Score row 0 alone decides whether a table exists; the other eleven values may be
        // missing.
        QTest::newRow("only score row 0 present")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "5000"}}})")
            << false << false;
        QTest::newRow("score row 0 empty")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": ""}}})") << false
            << false;
    }
    void initHighScores() {
        QFETCH(QByteArray, file);
        QFETCH(bool, writesDefaults);
        QFETCH(bool, setAside);
        if (!file.isEmpty()) {
            // The file is closed at the end of this block, which also flushes it, before the
            // function under test opens the store.
            QFile out(StorePath());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        const QByteArray before = file;

        HighScores::InitHighScores();

        const QStringList copies = DamagedCopies();
        QCOMPARE(copies.size(), setAside ? 1 : 0);
        if (setAside) QCOMPARE(ReadBytes(dir_->filePath(copies[0])), before);
        if (!writesDefaults) {
            QVERIFY(writes_.isEmpty());
            // Comparing the bytes also catches a rewrite with the same values in another layout.
            QCOMPARE(ReadBytes(StorePath()), before);
            return;
        }
        // The defaults are written column by column: all dates, then all scores, then all names.
        WriteLog expected;
        for (int i = 0; i < 4; ++i) expected << Entry("Date", i, "0");
        for (int i = 0; i < 4; ++i) expected << Entry("Score", i, "0");
        for (int i = 0; i < 4; ++i) expected << Entry("Name", i, "");
        QCOMPARE(writes_, expected);
        QCOMPARE(HighScores::ReadTable(), (Table{Row{"", "0", "0"}, Row{"", "0", "0"},
                                                 Row{"", "0", "0"}, Row{"", "0", "0"}}));
        // Without a copy, a file that existed held only another program's value, which the
        // defaults must not have removed.
        if (!setAside && !file.isEmpty())
            QCOMPARE(GetRegString(HKEY_CURRENT_USER, "Software\\Other", "0", "-1"), "x");
        // The next start finds the table and leaves it alone.
        writes_.clear();
        // The score "0" just written to row 0 counts as an existing table, so a second start
        // writes nothing and makes no further copy.
        HighScores::InitHighScores();
        QVERIFY(writes_.isEmpty());
        QCOMPARE(DamagedCopies().size(), setAside ? 1 : 0);
    }

    // Values stored in another form than the game's texts: whole numbers where digits belong
    // read as those digits; a value the table cannot read is never moved down or overwritten
    // without the old file kept beside the new one.
    void enterHighScoreIntoAnOddTable_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<Table>("after");
        QTest::addColumn<bool>("setAside");

        const QString date = QStringLiteral("3/9/25");
        const Row ann{"Ann", date, "4000"};
        // The numbers 5000 and 0 read as the texts "5000" and "0", and no copy is needed since
        // nothing is lost. The row moved down has the date "0" and the score "3000" as texts.
        QTest::newRow("scores and dates stored as numbers")
            << QByteArray(R"({"HKEY_CURRENT_USER": {
                   "Software\\Qua\\Name": {"0": "P0", "1": "P1", "2": "P2", "3": "P3"},
                   "Software\\Qua\\Date": {"0": 0, "1": 0, "2": "1/3/24", "3": "1/4/24"},
                   "Software\\Qua\\Score": {"0": 5000, "1": 3000, "2": 1000, "3": 0}}})")
            << 1
            << Table{Row{"P0", "0", "5000"}, ann, Row{"P1", "0", "3000"},
                     Row{"P2", "1/3/24", "1000"}}
            << false;
        // A number is accepted for scores and dates but not for a name: 42 reads as empty, and the
        // row moves down without it. The copy is what keeps the 42.
        QTest::newRow("a name of another type")
            << QByteArray(R"({"HKEY_CURRENT_USER": {
                   "Software\\Qua\\Name": {"0": "P0", "1": 42, "2": "P2", "3": "P3"},
                   "Software\\Qua\\Date": {"0": "0", "1": "0", "2": "0", "3": "0"},
                   "Software\\Qua\\Score": {"0": "5000", "1": "3000", "2": "1000", "3": "0"}}})")
            << 1 << Table{Row{"P0", "0", "5000"}, ann, Row{"", "0", "3000"}, Row{"P2", "0", "1000"}}
            << true;
        // The object in score row 2 reads as an empty text and moves to row 3 as such. The 4000
        // has already found its place above it, in row 1.
        QTest::newRow("a score row below of another type")
            << QByteArray(R"({"HKEY_CURRENT_USER": {
                   "Software\\Qua\\Name": {"0": "P0", "1": "P1", "2": "P2", "3": "P3"},
                   "Software\\Qua\\Date": {"0": "0", "1": "0", "2": "0", "3": "0"},
                   "Software\\Qua\\Score": {"0": "5000", "1": "3000", "2": {"a": 1}, "3": "0"}}})")
            << 1 << Table{Row{"P0", "0", "5000"}, ann, Row{"P1", "0", "3000"}, Row{"P2", "0", ""}}
            << true;
    }
    void enterHighScoreIntoAnOddTable() {
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(Table, after);
        QFETCH(bool, setAside);
        {
            QFile out(StorePath());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        // Score row 0 is readable in each of these files, so the start leaves the odd values
        // alone.
        HighScores::InitHighScores();
        QVERIFY(writes_.isEmpty());
        // Asking first and entering afterwards must name the same row, since asking changes
        // nothing.
        QCOMPARE(HighScores::BeatenRow("4000").value_or(-1), row);
        QCOMPARE(HighScores::EnterHighScore("Ann", "3/9/25", "4000").value_or(-1), row);
        QCOMPARE(HighScores::ReadTable(), after);
        const QStringList copies = DamagedCopies();
        QCOMPARE(copies.size(), setAside ? 1 : 0);
        // The copy holds the file as it was before the entry, byte for byte.
        if (setAside) QCOMPARE(ReadBytes(dir_->filePath(copies[0])), file);
    }

    void initHighScoresKeepsDamagedTable_data() {
        QTest::addColumn<QByteArray>("damaged");
        // Cutting six bytes takes the three braces, the closing quote and two digits, so the file
        // ends inside the score text.
        QTest::newRow("truncated")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "5000"}}})")
                   .chopped(6);
        // The length is given because the data contains zero bytes, at the first of which the
        // constructor would otherwise stop.
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);
        // This is valid JSON, but with a list where the object holding the keys belongs.
        QTest::newRow("wrong layout") << QByteArray(R"({"HKEY_CURRENT_USER": [1, 2, 3]})");
    }
    void initHighScoresKeepsDamagedTable() {
        QFETCH(QByteArray, damaged);
        {
            QFile out(StorePath());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(damaged);
        }
        // As init() makes any warning fail the test, the damaged file has to be replaced without
        // one.
        HighScores::InitHighScores();

        // Four rows of three values each: the whole default table, with nothing taken over from
        // the damaged file.
        QCOMPARE(writes_.size(), 12);
        QCOMPARE(HighScores::ReadTable()[3], (Row{"", "0", "0"}));
        const QStringList copies =
            QDir(dir_->path()).entryList({"registry.json.damaged-*"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QFile kept(dir_->filePath(copies[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
    }
};

// Starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(HighScoresTest)
#include "tst_HighScores.moc"
