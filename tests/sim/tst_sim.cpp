// SPDX-License-Identifier: GPL-3.0-or-later
// quatrelo-sim as a program: the scripts of this folder against their expected output, the
// errors that end a run, and running with no display set up at all.

#include "LevelTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one run of the simulator left behind. The status stays at -1 when the program did not
// start, ran out of time or crashed, so it can match neither the 0 nor the 2 that the tests ask
// for.
struct SimRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
    QList<QByteArray> Lines() const {
        // Splitting at line breaks leaves an empty piece after the last one, and only that piece
        // is dropped: "a\n" gives one line, "a\n\n" gives two, and no output at all gives none. A
        // stray blank line in the output is therefore counted.
        QList<QByteArray> lines = out.split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
};

// Runs the program to its end and gathers what it wrote. The input goes to its standard input,
// which is used when no script file is named. The last two parameters let a test take variables
// away or run a copy from another folder.
SimRun RunSim(const QStringList& arguments, const QByteArray& input = {},
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
              const QString& program = QStringLiteral(QUATRELO_SIM)) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    SimRun run;
    if (!process.waitForStarted()) return run;
    process.write(input);
    // Closing the channel gives the program its end of input once the text has been written.
    // Without it, a script read from standard input would never end and the run would last until
    // the time limit.
    process.closeWriteChannel();
    // The limit is one minute. A run that passes it is killed and returned with status -1 and
    // empty output, so whatever it had printed by then is not compared.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // An exit code means something only after a normal exit. A crashed run keeps its output for
    // the comparison but not a status that could pass.
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    return run;
}

// The fallback stands in only for a file that cannot be opened; an empty file gives empty bytes.
// This lets a script go without its .stderr or .status file.
QByteArray ReadFile(const QString& path, const QByteArray& missing = {}) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : missing;
}

// Gives an empty object when the line is no JSON object, so a caller that has to tell that from a
// real "{}" passes the error string, which is cleared on success. Valid JSON of another kind, such
// as "[1]", counts as an error too.
QJsonObject ParseObject(const QByteArray& line, QString* error = nullptr) {
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parse);
    if (error)
        *error = parse.error == QJsonParseError::NoError && document.isObject()
                     ? QString()
                     : QStringLiteral("not a JSON object: %1").arg(parse.errorString());
    return document.object();
}

// The keys whose values differ, with both values: a readable account of one wrong line.
QString Differences(const QByteArray& expected, const QByteArray& actual) {
    QString error;
    const QJsonObject want = ParseObject(expected);
    const QJsonObject got = ParseObject(actual, &error);
    if (!error.isEmpty()) return error + QStringLiteral("\n  got: ") + QString::fromUtf8(actual);
    QStringList out;
    // Keys of both sides are walked, so a key that only one side has is reported as well. Its
    // value on the other side is undefined, which differs from a JSON null.
    QStringList keys = want.keys() + got.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        if (want.value(key) == got.value(key)) continue;
        // A JSON document holds an array or an object at its top, so a single value is wrapped in
        // an array and the two brackets are cut off again: 5 becomes "[5]" and then "5".
        const auto text = [](const QJsonValue& v) {
            if (v.isUndefined()) return QStringLiteral("(missing)");
            return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1);
        };
        out << QStringLiteral("  \"%1\": expected %2, got %3")
                   .arg(key, text(want.value(key)), text(got.value(key)));
    }
    // The caller gets here because the bytes differ. If no value does, the difference is in how
    // the line is written, and an empty account would hide that.
    if (out.isEmpty()) out << QStringLiteral("  same values, different text (key order?)");
    return out.join(u'\n');
}

QProcessEnvironment WithoutDisplay() {
    // Starts from the full environment and takes out just the display settings, so that the
    // program still finds its libraries.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

} // namespace

class SimTest : public QObject {
    Q_OBJECT

private slots:
    // Each script's output line by line; its standard error and status where it has them.
    void scripts_data() {
        QTest::addColumn<QString>("base");
        const QDir folder(QStringLiteral(QUATRELO_SIM_SCRIPTS));
        const QStringList scripts = folder.entryList({QStringLiteral("*.sim")}, QDir::Files);
        QVERIFY(!scripts.isEmpty());
        for (const QString& script : scripts) {
            // Just the last suffix is cut, so "a.b.sim" gives "a.b". The row holds the path
            // without a suffix, to which the test adds .sim, .expected, .stderr and .status.
            const QString base = folder.filePath(QFileInfo(script).completeBaseName());
            QTest::newRow(qPrintable(QFileInfo(script).completeBaseName())) << base;
        }
    }
    void scripts() {
        QFETCH(QString, base);
        QVERIFY2(QFile::exists(base + ".expected"), "no expected output for this script");
        const SimRun run = RunSim({base + ".sim"});
        const QList<QByteArray> got = run.Lines();
        // A name entered today carries today's date: the expected output says @TODAY@.
        const QByteArray today =
            QLocale::c().toString(QDate::currentDate(), QLocale::ShortFormat).toUtf8();
        const QByteArray expected = ReadFile(base + ".expected");
        // Output written on the day it was recorded would pass that day only.
        QVERIFY2(!expected.contains(today),
                 "the expected output names today's date: write @TODAY@");
        // The replacement works in place, hence the copy. The empty piece after the last line
        // break is dropped as in Lines(), or the two counts would differ by one.
        QList<QByteArray> want = QByteArray(expected).replace("@TODAY@", today).split('\n');
        if (!want.isEmpty() && want.back().isEmpty()) want.removeLast();

        // Compares the lines both sides have before comparing the counts: the first wrong line
        // says more about a failure than a wrong total.
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i) {
            QString error;
            const QJsonObject line = ParseObject(got[i], &error);
            QVERIFY2(error.isEmpty(),
                     qPrintable(QStringLiteral("output line %1: %2").arg(i + 1).arg(error)));
            // The texts are compared byte for byte, so key order and number format count. The
            // parsed object serves to check that the line is JSON and to name its command in the
            // message.
            if (got[i] != want[i]) {
                QFAIL(qPrintable(
                    QStringLiteral("output line %1 (\"%2\") differs:\n%3")
                        .arg(i + 1)
                        .arg(line.value("cmd").toString(), Differences(want[i], got[i]))));
            }
        }
        QCOMPARE(got.size(), want.size());
        QCOMPARE(QString::fromUtf8(run.err), QString::fromUtf8(ReadFile(base + ".stderr")));
        // With no .status file the run must end with 0, and with no .stderr file it must have
        // written nothing to standard error.
        QCOMPARE(run.status, ReadFile(base + ".status", "0").trimmed().toInt());
    }

    // A line that cannot run: a message naming it, status 2, nothing printed for it or after.
    void errors_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        // The levels are the level table's rows.
        const QString level =
            QStringLiteral("\"level\" takes one level from 0 to %1").arg(LevelCount - 1);
        // Messages and this value follow the table's size, but some rows name levels outright:
        // "level 4" must be accepted and "level 9" refused, so they hold for 5 to 9 levels.
        const QByteArray pastTheLast = QByteArray::number(LevelCount);
        const QString mouse =
            QStringLiteral("\"release\" takes one mouse button: 1 (left), 2 (right) or 4 (middle)");
        const QString rand =
            QStringLiteral("\"rand\" takes one or more random values, each from 0 to 38");
        const QString dry = QStringLiteral("the random stream is exhausted");
        QTest::newRow("unknown command")
            << QByteArray("jump 3\n") << 1 << QStringLiteral("unknown command \"jump\"");
        QTest::newRow("commands are lower case")
            << QByteArray("Level 1\n") << 1 << QStringLiteral("unknown command \"Level\"");
        QTest::newRow("argument missing") << QByteArray("level\n") << 1 << level;
        QTest::newRow("argument too many") << QByteArray("level 1 2\n") << 1 << level;
        QTest::newRow("no argument taken")
            << QByteArray("tick 1\n") << 1 << QStringLiteral("\"tick\" takes no argument");
        // A word that cannot be used is quoted after the rule it breaks. A wrong number of
        // arguments gives the rule alone, as in the rows above.
        QTest::newRow("not a number") << QByteArray("level x\n") << 1 << level + ", not \"x\"";
        QTest::newRow("not a whole number")
            << QByteArray("key 3.5\n") << 1
            << QStringLiteral("\"key\" takes one key code from 0 to 255, not \"3.5\"");
        QTest::newRow("level too high") << "level " + pastTheLast + "\n"
                                        << 1 << level + ", not \"" + pastTheLast + "\"";
        QTest::newRow("level negative") << QByteArray("level -1\n") << 1 << level + ", not \"-1\"";
        QTest::newRow("square off the board")
            << QByteArray("move 16\n") << 1
            << QStringLiteral("\"move\" takes one square from 0 to 15, not \"16\"");
        QTest::newRow("no such menu button")
            << QByteArray("button 5\n") << 1
            << QStringLiteral("\"button\" takes one button from 0 to 4, not \"5\"");
        // 3 lies between the valid codes 2 and 4, so a plain range check would let it through.
        QTest::newRow("no such mouse button")
            << QByteArray("release 3\n") << 1 << mouse + ", not \"3\"";
        QTest::newRow("no such mouse button to double-click")
            << QByteArray("double 0\n") << 1
            << QString(mouse).replace("release", "double") + ", not \"0\"";
        QTest::newRow("key code too high")
            << QByteArray("key 256\n") << 1
            << QStringLiteral("\"key\" takes one key code from 0 to 255, not \"256\"");
        const QString modifiers = QStringLiteral(
            "\"key\" takes the modifiers ctrl, shift and alt, each once, joined to the key code "
            "by \"+\", not ");
        QTest::newRow("no such modifier")
            << QByteArray("key meta+78\n") << 1 << modifiers + "\"meta\"";
        QTest::newRow("modifiers are lower case")
            << QByteArray("key Ctrl+78\n") << 1 << modifiers + "\"Ctrl\"";
        QTest::newRow("a modifier twice")
            << QByteArray("key ctrl+ctrl+78\n") << 1 << modifiers + "\"ctrl\"";
        // What follows the last "+" is the key code, here an empty word, so the message is the one
        // about key codes and not the one about modifiers.
        QTest::newRow("a modifier without its key")
            << QByteArray("key ctrl+\n") << 1
            << QStringLiteral("\"key\" takes one key code from 0 to 255, not \"\"");
        QTest::newRow("a modified key code too high")
            << QByteArray("key shift+256\n") << 1
            << QStringLiteral("\"key\" takes one key code from 0 to 255, not \"256\"");
        QTest::newRow("rand without values") << QByteArray("rand\n") << 1 << rand;
        QTest::newRow("rand beyond every draw")
            << QByteArray("rand 1 39\n") << 1 << rand + ", not \"39\"";
        // The number does not fit in 32 bits. The message must quote it as typed, not as some
        // wrapped value.
        QTest::newRow("rand overflowing")
            << QByteArray("rand 99999999999\n") << 1 << rand + ", not \"99999999999\"";
        QTest::newRow("comments and blanks count as lines")
            << QByteArray("# a comment\n\n   \nlevel 1\nlevel 9\n") << 5 << level + ", not \"9\"";
        // Starting a game takes two random values: it fails with none and with one, while the
        // later rows give two and get past "button 0". Their failure comes from the next command
        // that draws.
        QTest::newRow("play with no draws") << QByteArray("button 0\n") << 1 << dry;
        QTest::newRow("play with one draw") << QByteArray("rand 1\nbutton 0\n") << 2 << dry;
        QTest::newRow("lock by release")
            << QByteArray("rand 1 2\nbutton 0\nmove 13\nrelease 1\n") << 4 << dry;
        QTest::newRow("eraser deals") << QByteArray("rand 1 37\nbutton 0\nkey 32\n") << 3 << dry;
        QTest::newRow("time-out redraws a taken square")
            << QByteArray("level 4\nrand 1 2\nbutton 0\nrand 3\nkey 32\nrand 12\ntimeout\n") << 7
            << dry;
        // Words from the script are shown with control bytes escaped, and cut short.
        QTest::newRow("control bytes in a command")
            << QByteArray("ju\x01mp\x1b[31m 3\n") << 1
            << QStringLiteral("unknown command \"ju\\x01mp\\x1b[31m\"");
        // Control characters are shown as \x and two digits. The override in the next row is one
        // character of three UTF-8 bytes and is shown once, by its code point.
        QTest::newRow("control byte as an argument")
            << QByteArray("level \x07\n") << 1 << level + QStringLiteral(", not \"\\x07\"");
        QTest::newRow("invisible right-to-left override")
            << QByteArray("level 1\u202e\n") << 1 << level + QStringLiteral(", not \"1\\u{202e}\"");
        QTest::newRow("a long word")
            << QByteArray(1000, 'x') + "\n"
            << 1 << QStringLiteral("unknown command \"%1...\"").arg(QString(40, u'x'));
        QTest::newRow("a line longer than the limit")
            << QByteArray("level 1\n") + QByteArray(64 * 1024 + 1, 'x') + "\nlevel 2\n"
            << 2 << QStringLiteral("the line is longer than 65536 bytes");
        QTest::newRow("a line without end")
            << QByteArray("level 1\n") + QByteArray(1024 * 1024, '\0') << 2
            << QStringLiteral("the line is longer than 65536 bytes");
        QTest::newRow("square draw out of range")
            << QByteArray("level 4\nrand 1 2\nbutton 0\nrand 3\nkey 32\nrand 20\ntimeout\n") << 7
            << QStringLiteral("random value 20 outside 0..15");
    }
    void errors() {
        QFETCH(QByteArray, script);
        QFETCH(int, line);
        QFETCH(QString, message);
        // A valid command is added after the failing line. If the run went on, it would print one
        // line more and the count below would not match.
        const SimRun run = RunSim({}, script + "level 2\n");
        QCOMPARE(run.status, 2);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("quatrelo-sim: line %1: %2\n").arg(line).arg(message));
        // One line per command before the failing one: comments and blanks print nothing.
        int commands = 0;
        const QList<QByteArray> lines = script.split('\n');
        for (int i = 0; i < line - 1; ++i) {
            const QByteArray text = lines[i].trimmed();
            if (!text.isEmpty() && !text.startsWith('#')) ++commands;
        }
        QCOMPARE(run.Lines().size(), commands);
    }

    // "cmd" is the line as read, without its line break; odd spacing is no error.
    void commandEcho_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("cmd");
        QTest::newRow("plain") << QByteArray("level 1\n") << QStringLiteral("level 1");
        QTest::newRow("CRLF") << QByteArray("level 1\r\n") << QStringLiteral("level 1");
        // The spaces at both ends and the tab stay in the echo, although the command is read
        // without them.
        QTest::newRow("tabs and spaces")
            << QByteArray("  rand\t1   2 \n") << QStringLiteral("  rand\t1   2 ");
        QTest::newRow("no final line break") << QByteArray("tick") << QStringLiteral("tick");
    }
    void commandEcho() {
        QFETCH(QByteArray, input);
        QFETCH(QString, cmd);
        // "-" names standard input, which the other tests reach by giving no argument.
        const SimRun run = RunSim({QStringLiteral("-")}, input);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.Lines().size(), 1);
        QString error;
        const QJsonObject line = ParseObject(run.Lines().front(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(line.value("cmd").toString(), cmd);
    }

    // An endless line (a device that never gives a line break) ends the run at once.
    void endlessLine() {
        const SimRun run = RunSim({QStringLiteral("/dev/zero")});
        QCOMPARE(run.status, 2);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("quatrelo-sim: line 1: the line is longer than 65536 bytes\n"));
        QCOMPARE(run.out, QByteArray());
    }

    // A line of just the limit is read like any other.
    void longestLine() {
        // "#" and 65535 spaces make exactly 65536 bytes. The first copy ends in CRLF, so the
        // carriage return must not count towards the limit; the second has no line break at all.
        // Just "level 1" prints a line.
        const QByteArray comment = "#" + QByteArray(64 * 1024 - 1, ' ');
        const SimRun run = RunSim({}, comment + "\r\nlevel 1\n" + comment);
        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.Lines().size(), 1);
    }

    void unreadableScript() {
        const SimRun run = RunSim({QStringLiteral("/nonexistent/script.sim")});
        QCOMPARE(run.status, 2);
        // Only the start is compared, as the text after the path is not fixed here.
        QVERIFY2(run.err.startsWith("quatrelo-sim: cannot read /nonexistent/script.sim"), run.err);
        QCOMPARE(run.out, QByteArray());
    }

    void tooManyArguments() {
        const SimRun run = RunSim({QStringLiteral("a.sim"), QStringLiteral("b.sim")});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("quatrelo-sim: usage:"), run.err);
    }

    // Nothing prepared: no display, no platform chosen, no runtime folder. The run still
    // plays and says nothing on standard error.
    void noDisplay() {
        const SimRun run = RunSim({}, "rand 4 0\nbutton 0\nkey 38\n", WithoutDisplay());
        // Standard error must stay empty, so even a warning about the missing display or runtime
        // folder fails the test.
        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.status, 0);
        const QList<QByteArray> lines = run.Lines();
        QCOMPARE(lines.size(), 3);
        const QJsonObject last = ParseObject(lines.back());
        QCOMPARE(last.value("panel").toInt(), 0);
        QCOMPARE(last.value("pos").toInt(), 8);
    }

    // A failure the window shows the player (no card sheet to play with) goes to standard
    // error and the run goes on, as the program would after its message box.
    void windowErrorShown() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(QStringLiteral("quatrelo-sim"));
        // The copy stands alone in a new folder, so it finds no Art folder with a card sheet.
        // Copying keeps the permissions, so it can still be run.
        QVERIFY(QFile::copy(QStringLiteral(QUATRELO_SIM), copy));
        const SimRun run =
            RunSim({}, "button 0\nlevel 1\n", QProcessEnvironment::systemEnvironment(), copy);
        // Unlike a script error, which ends the run with status 2, this one leaves the status at
        // 0, and the "level 1" after it still prints its line.
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("quatrelo-sim: line 1: the window shows the error: No skin is "
                                "chosen: the Art folder holds no card sheet.\n"));
        const QList<QByteArray> lines = run.Lines();
        QCOMPARE(lines.size(), 2);
        const QJsonObject play = ParseObject(lines[0]);
        // The board panel is shown and the timers stopped; no game started and no click played.
        QCOMPARE(play.value("panel").toInt(), 0);
        QCOMPARE(play.value("sounds").toArray(), QJsonArray());
        QCOMPARE(play.value("left").toString(), QStringLiteral("0"));
        QCOMPARE(ParseObject(lines[1]).value("level").toInt(), 1);
    }
};

// Sets up an application without a GUI, so the test program needs no display either; the simulator
// runs as a process of its own.
QTEST_GUILESS_MAIN(SimTest)
#include "tst_sim.moc"
