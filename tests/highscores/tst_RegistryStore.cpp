// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user store: typed values, case-insensitive names, default on missing, create on write,
// damaged and unwritable files, pipes and devices where the file or its lock should be, what a
// killed writer left beside the files (and what a player keeps there), the files' modes.

#include "HighScores.h"
#include "OrdinaryUser.h"
#include "RegistryFile.h"
#include "UserEnvironment.h"
#include "UserSettings.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using mdlRegistry::GetRegString;
using mdlRegistry::HKEY_CURRENT_USER;
using mdlRegistry::SaveRegString;

namespace {

// Drives a registry-style string store kept in a JSON file and checks both the values that come
// back and what is left on disk. Before each test row, init makes a fresh temporary folder, points
// the store at registry.json in it and installs an observer that appends every reported write to
// writes_. That list shows whether a write was stored, since a refused write gives no other sign
// here. A test usually lays out files, links, pipes or modes first, then goes through
// SaveRegString, HighScores or UserSettings, and finally compares bytes, kinds and folder
// listings. Slots whose names end in _data supply the rows for the slot of the same name.
const QString ScoreKey = QStringLiteral("Software\\Qua\\Score");

// The check macros return only from this helper, so a failed write marks the test as failed but
// the caller runs on. The parent folder must already exist, because opening a file does not create
// it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An absent or unopenable file gives the same empty result as an empty one. Tests for which the
// difference matters check existence separately.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// True when this user can create files in a folder whose write permission was taken away
// (as root can).
bool PermissionsAreIgnored(const QString& folder) {
    // Opening for writing creates the file, so the attempt itself is the answer. A probe that was
    // created is removed again to keep the folder as it was.
    QFile probe(folder + QStringLiteral("/probe"));
    const bool written = probe.open(QIODevice::WriteOnly);
    if (written) probe.remove();
    return written;
}

// Notices whenever anyone opens a pipe for reading, and lets that reader go at once (it reads
// the end of the pipe) instead of waiting for a writer for ever.
class PipeWatch {
public:
    // The thread starts inside the initializer list and uses the other members at once, so they
    // must be ready before it.
    explicit PipeWatch(const QString& pipe)
        : path_(QFile::encodeName(pipe)), thread_([this] {
              while (!stop_) {
                  // A non-blocking open for writing fails on a pipe that nobody has open for
                  // reading, and succeeds once a reader is there, even one still waiting in its
                  // own open. Success is therefore the sign of a reader.
                  const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      // Stays true once set, so a test can ask after the reader has gone.
                      opened_ = true;
                      ::close(fd);
                  }
                  // A reader blocked on the pipe stays until the next attempt finds it, so the
                  // pause costs it about 2 ms and keeps this loop from using a whole core.
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    // The flag must be set before the join, or the loop would never end. Without the join,
    // destroying a running std::thread would terminate the program.
    ~PipeWatch() {
        stop_ = true;
        thread_.join();
    }
    // The thread works through this object's address, so the watch has to stay where it was built.
    // Tests create it in place with optional::emplace.
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;
    bool Opened() const { return opened_; }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    // Declared last because members are initialized in declaration order: path_, stop_ and opened_
    // exist before the thread reads them.
    std::thread thread_;
};

// mkfifo fails if anything already has that name, a dangling link included, so true means that a
// new pipe was made.
bool MakePipe(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// What stands at `path` itself, links not followed: "pipe", "link to <target>", ...
QString Kind(const QString& path) {
    const QFileInfo info(path);
    // Links are sorted out first, so the checks below describe only what is not a link. Only one
    // step is followed: for a link to a link, this names the inner link. Comparing the text before
    // and after thus shows a changed target as well as a replaced link.
    if (info.isSymLink()) return "link to " + info.symLinkTarget();
    struct stat status {};
    // Any failure of lstat counts as "nothing", not just a missing entry.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return "nothing";
    if (S_ISFIFO(status.st_mode)) return "pipe";
    if (S_ISDIR(status.st_mode)) return "folder";
    if (S_ISREG(status.st_mode)) return "file";
    return "other";
}

} // namespace

// Qt Test uses one object for all slots, so members carry over from row to row unless init resets
// them. It calls init and cleanup around every row, and initTestCase once before them all.
class RegistryStoreTest : public QObject {
    Q_OBJECT

private:
    QString StorePath() const { return dir_->filePath(QStringLiteral("registry.json")); }
    // Gives bare file names sorted by name, so callers have to put them through dir_->filePath
    // before reading.
    QStringList DamagedCopies() const {
        return QDir(dir_->path())
            .entryList({QStringLiteral("registry.json.damaged-*")}, QDir::Files, QDir::Name);
    }

    // Held by pointer so that each row can have a new folder; resetting it deletes the old folder
    // with its contents.
    std::unique_ptr<QTemporaryDir> dir_;
    // One report from the write observer; stored is false when the value did not get into the
    // file.
    struct Write {
        QString key, name, data;
        bool stored;
    };
    // In the order of the writes, so a test that prepares the store through SaveRegString must
    // count that write too or clear the list.
    QList<Write> writes_;

private slots:
    // Moves Qt's standard locations to test folders before any test asks for the default store
    // file, so the user's real configuration is not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        // The store reports nothing, ever.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // The settings file is expected beside the table, so this also decides where UserSettings
        // writes during a test.
        mdlRegistry::SetStoreFile(StorePath());
        writes_.clear();
        // The observer captures this and fills writes_, so it must be taken out again before the
        // test object goes away; cleanup does so after each row.
        mdlRegistry::SetWriteObserver(
            [this](const QString& key, const QString& name, const QString& data, bool stored) {
                writes_.append({key, name, data, stored});
            });
    }

    void cleanup() {
        // Taken out before the folder is deleted, so nothing is recorded between two rows.
        mdlRegistry::SetWriteObserver({});
        dir_.reset();
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");

        QTest::newRow("grouped score") << "12,345"
                                       << "12,345";
        QTest::newRow("empty name") << ""
                                    << "";
        QTest::newRow("spaces kept") << "  Ann  "
                                     << "  Ann  ";
        QTest::newRow("quotes, backslashes, controls") << "a\"b\\c\nd\te{}[]"
                                                       << "a\"b\\c\nd\te{}[]";
        // The last letter is an e followed by a separate combining accent. It must come back as
        // two code points, not composed into one.
        const QString unicode = QString::fromUtf8("Zoë Ørsted 山田 Дмитрий שלום 😀 e\xCC\x81");
        QTest::newRow("unicode") << unicode << unicode;
        // Not valid Unicode, but a text box can hold it; it comes back as it went in.
        const QString lone = QString(QChar(0xD83D)) + QStringLiteral("x") + QChar(0xDE00);
        // The x keeps the two halves from forming a valid pair. UTF-8 cannot express a lone half,
        // so an ordinary conversion on the way to the file would lose both.
        QTest::newRow("unpaired surrogates") << lone << lone;
        // The explicit length 5 is needed because building the string from a plain literal would
        // already stop at the NUL. Five characters go in and the two before the NUL come out.
        QTest::newRow("reader stops at NUL") << QStringView(u"ab\0cd", 5).toString() << "ab";
        QTest::newRow("terminating NUL") << QStringView(u"ab\0", 3).toString() << "ab";
        QTest::newRow("long") << QString(5000, QChar(u'x')) << QString(5000, QChar(u'x'));
    }
    void roundTrip() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, QStringLiteral("0"), written);
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, QStringLiteral("0"), "default"), read);
        // One call gives exactly one report, which the tests that look up writes_ by index rely
        // on.
        QCOMPARE(writes_.size(), 1);
        QVERIFY(writes_[0].stored);
    }

    void missingOrOtherTypeReadsDefault_data() {
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");

        // Score holds one value, "0", and Name is a key without values, so the rows below can each
        // miss at a different level.
        const QByteArray table =
            R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "5000"}, "Software\\Qua\\Name": {}}})";
        QTest::newRow("no file") << QByteArray() << ScoreKey << "0";
        QTest::newRow("no hive") << QByteArray("{}") << ScoreKey << "0";
        QTest::newRow("no key") << table << "Software\\Qua\\Date"
                                << "0";
        // A key's whole path is a single member name in the file, so "Software\\Qua" is absent
        // although both stored keys begin with it.
        QTest::newRow("parent key only") << table << "Software\\Qua"
                                         << "0";
        QTest::newRow("empty key") << table << "Software\\Qua\\Name"
                                   << "0";
        QTest::newRow("no value") << table << ScoreKey << "1";
        // Well-formed JSON values that are not strings. Even the bare number 5000 must read as
        // missing and not be turned into "5000".
        const char* const types[] = {"5000", "true", "null", "[\"5000\"]", "{\"a\": \"5000\"}"};
        for (const char* type : types) {
            QTest::addRow("value of type %s", type)
                << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": )") + type +
                       "}}}"
                << ScoreKey << "0";
        }
    }
    void missingOrOtherTypeReadsDefault() {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, name);
        if (!file.isEmpty()) WriteBytes(StorePath(), file);
        // Two different defaults show that the caller's own default comes back and not some fixed
        // text.
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, key, name, "-1"), "-1");
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, key, name, ""), "");
        // Checked after the reads: reading must not create a missing file, and a value of another
        // type does not make the file damaged.
        QCOMPARE(RegistryFile(StorePath()).Inspect(),
                 file.isEmpty() ? RegistryFile::State::Missing : RegistryFile::State::Valid);
    }

    void otherHive() {
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "5000");
        // A hive other than HKEY_CURRENT_USER. The store does not keep it: reads give the default
        // and writes change nothing.
        const uint32_t localMachine = 0x80000002u;
        QCOMPARE(GetRegString(localMachine, ScoreKey, "0", "-1"), "-1");
        const QByteArray before = ReadBytes(StorePath());
        SaveRegString(localMachine, ScoreKey, "0", "1");
        // The write above names a key that exists under the current user and this one a new key,
        // so neither overwriting nor adding may happen.
        SaveRegString(localMachine, "Software\\Other", "0", "1");
        // Compares bytes and not values, so even rewriting the same content in another layout
        // would show.
        QCOMPARE(ReadBytes(StorePath()), before);
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "5000");
    }

    void caseInsensitiveNames_data() {
        QTest::addColumn<QString>("writtenKey");
        QTest::addColumn<QString>("writtenName");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QString>("readName");

        QTest::newRow("score key") << ScoreKey << "0"
                                   << "Software\\Qua\\score"
                                   << "0";
        QTest::newRow("whole path") << "software\\qua\\score"
                                    << "0"
                                    << "SOFTWARE\\QUA\\SCORE"
                                    << "0";
        QTest::newRow("value name") << ScoreKey << "Best" << ScoreKey << "bEST";
        // Folding only A to Z would miss this pair; the comparison has to know that Ä and ä are
        // the same letter.
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Software\\Qua\\Ärger") << "0"
                                      << QString::fromUtf8("software\\qua\\ärger") << "0";
    }
    void caseInsensitiveNames() {
        QFETCH(QString, writtenKey);
        QFETCH(QString, writtenName);
        QFETCH(QString, readKey);
        QFETCH(QString, readName);

        SaveRegString(HKEY_CURRENT_USER, writtenKey, writtenName, "first");
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, readKey, readName, "-1"), "first");
        // Writing under the other spelling replaces the same value instead of adding one.
        SaveRegString(HKEY_CURRENT_USER, readKey, readName, "second");
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, writtenKey, writtenName, "-1"), "second");

        // Reads the file itself, because GetRegString could not show a second entry that differs
        // only in case.
        const QJsonObject hive = QJsonDocument::fromJson(ReadBytes(StorePath()))
                                     .object()
                                     .value("HKEY_CURRENT_USER")
                                     .toObject();
        // The spelling of the first write stays in the file; the second write changes only the
        // data.
        QCOMPARE(hive.keys(), QStringList{writtenKey});
        QCOMPARE(hive.value(writtenKey).toObject().keys(), QStringList{writtenName});
    }

    void writeCreatesAndKeeps() {
        // A store in a folder that does not exist yet, next to values of other types and
        // members this program does not know: the write adds its value and keeps the rest.
        const QString path = dir_->filePath("a/b/registry.json");
        // Neither a nor b exists, so the first write has to create both folders.
        mdlRegistry::SetStoreFile(path);
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "5000");
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "5000");

        // Replaces the file behind the store's back. The next writes must start from these bytes
        // and not from anything remembered of the earlier content.
        WriteBytes(path, R"({"Later": [1, 2],
            "HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "5000", "1": 3000}}})");
        // One write adds a new key and the next adds a value to an existing key; both have to
        // merge with what is there.
        SaveRegString(HKEY_CURRENT_USER, "Software\\Qua\\Name", "0", "Ann");
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "2", "1000");

        const QJsonObject top = QJsonDocument::fromJson(ReadBytes(path)).object();
        QCOMPARE(top.value("Later"), QJsonValue(QJsonArray{1, 2}));
        const QJsonObject hive = top.value("HKEY_CURRENT_USER").toObject();
        // Value "1" must still be the number 3000; a store that turned everything into strings on
        // rewriting would fail here.
        QCOMPARE(hive.value(ScoreKey).toObject(),
                 (QJsonObject{{"0", "5000"}, {"1", 3000}, {"2", "1000"}}));
        QCOMPARE(hive.value("Software\\Qua\\Name").toObject(), (QJsonObject{{"0", "Ann"}}));
        // A string written over a value of another type replaces it.
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "1", "3000");
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "1", "-1"), "3000");
    }

    void damagedFile_data() {
        QTest::addColumn<QByteArray>("damaged");

        const QByteArray good =
            R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "5000", "1": "3000"}}})";
        // The last nine characters are the quoted 3000 and three closing braces, so the text
        // breaks off where the value of "1" should begin.
        QTest::newRow("truncated") << good.left(good.size() - 9);
        // Four digits and the closing quote make the 5: the value of "0" is complete, but none of
        // the objects around it is closed.
        QTest::newRow("cut after the value") << good.left(good.indexOf("5000") + 5);
        // A file of zero bytes counts as damaged, unlike a file that does not exist.
        QTest::newRow("empty") << QByteArray("");
        QByteArray garbage;
        // A fixed formula gives the same bytes on every run, starting with 13 and 252. Because
        // 7919 is odd, each run of 256 steps goes through every byte value once.
        for (int i = 0; i < 4096; ++i) garbage.append(char((i * 7919 + 13) % 256));
        QTest::newRow("binary garbage") << garbage;
        QTest::newRow("NULs") << QByteArray(512, '\0');
        QTest::newRow("not an object") << QByteArray(R"(["5000", "3000"])");
        // This row and the next are valid JSON. A hive or key that is not an object counts as
        // damage, while a value of the wrong type only reads as missing.
        QTest::newRow("hive not an object") << QByteArray(R"({"HKEY_CURRENT_USER": "5000"})");
        QTest::newRow("key not an object")
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": ["5000"]}})");
        // Valid JSON followed by 5 MiB of spaces, so only its size can make it damaged.
        QTest::newRow("far too large") << QByteArray("{}") + QByteArray(5 * 1024 * 1024, ' ');
    }
    void damagedFile() {
        QFETCH(QByteArray, damaged);
        WriteBytes(StorePath(), damaged);

        QCOMPARE(RegistryFile(StorePath()).Inspect(), RegistryFile::State::Damaged);
        // Reading gives the default and leaves the damaged bytes in place; setting them aside is
        // left to the next write.
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "-1");
        QCOMPARE(ReadBytes(StorePath()), damaged);

        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "0");
        QVERIFY(writes_.value(0).stored);
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "0");
        // Nothing is salvaged: the new table holds only what was written after the damage, even
        // where the old text still had a readable value.
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "1", "-1"), "-1");
        const QStringList copies = DamagedCopies();
        QCOMPARE(copies.size(), 1);
        // The copy must match byte for byte, so whatever could be recovered by hand is still
        // there.
        QCOMPARE(ReadBytes(dir_->filePath(copies[0])), damaged);

        // A second damaged file in the same second gets a name of its own.
        WriteBytes(StorePath(), damaged);
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "1");
        QCOMPARE(DamagedCopies().size(), 2);
        for (const QString& copy : DamagedCopies()) {
            QCOMPARE(ReadBytes(dir_->filePath(copy)), damaged);
        }
    }

    void unreadableStoreIsNotReplaced() {
        // A folder where the file should be: nothing can be read, and nothing is destroyed.
        QVERIFY(QDir().mkpath(StorePath() + "/inside"));
        QCOMPARE(RegistryFile(StorePath()).Inspect(), RegistryFile::State::Unreadable);
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "-1");
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "5000");
        QCOMPARE(writes_.size(), 1);
        QVERIFY(!writes_[0].stored);
        // The inner folder would be lost if the store removed or replaced the folder in its place,
        // so finding it here shows that the refused write left it alone.
        QVERIFY(QFileInfo(StorePath() + "/inside").isDir());
        QVERIFY(DamagedCopies().isEmpty());
    }

    void storeNotARegularFile_data() {
        QTest::addColumn<QString>("kind");

        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to a pipe") << "link to a pipe";
        QTest::newRow("link to a link to a pipe") << "link to a link to a pipe";
        QTest::newRow("link to /dev/null") << "link to /dev/null";
        QTest::newRow("link to /dev/zero") << "link to /dev/zero";
    }
    void storeNotARegularFile() {
        // Opening a pipe for reading waits for a writer, and a device may never end: neither is
        // ever opened, the start goes on at once, and nothing replaces or moves them.
        QFETCH(QString, kind);
        const QString pipe = dir_->filePath("pipe");
        // The pipe is made under a name of its own first; the branches below then move it into the
        // store's place or link to it.
        if (kind.contains("pipe")) QVERIFY(MakePipe(pipe));
        if (kind == "pipe") {
            QVERIFY(QFile::rename(pipe, StorePath()));
        } else if (kind == "link to a pipe") {
            QVERIFY(QFile::link(pipe, StorePath()));
        } else if (kind == "link to a link to a pipe") {
            QVERIFY(QFile::link(pipe, dir_->filePath("link")));
            QVERIFY(QFile::link(dir_->filePath("link"), StorePath()));
        } else {
            // Takes the last word of the kind, so "link to /dev/null" gives "/dev/null".
            QVERIFY(QFile::link(kind.section(' ', -1), StorePath()));
        }
        const QString before = Kind(StorePath());
        // In the plain row the pipe itself was renamed to the store's path; with links it still
        // stands under its first name.
        const QString watched = kind == "pipe" ? StorePath() : pipe;
        std::optional<PipeWatch> watch;
        // The device rows have no pipe to watch, so the optional stays empty for them. The watch
        // has to run before the first access to the store, and it also frees a reader that would
        // otherwise hang the test.
        if (kind.contains("pipe")) watch.emplace(watched);

        QCOMPARE(RegistryFile(StorePath()).Inspect(), RegistryFile::State::Unreadable);
        HighScores::InitHighScores();
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "-1");
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "5000");
        // An empty result means that the entry was not stored; a stored one would give its row.
        QVERIFY(!HighScores::EnterHighScore("Ann", "1/1/24", "5,000"));
        QCOMPARE(HighScores::ReadTable()[0], (HighScores::Row{}));
        // As with no table at all: the game asks for a name, and the entry is lost silently.
        QCOMPARE(HighScores::BeatenRow("5,000"), std::optional<int>(0));

        if (watch) QVERIFY2(!watch->Opened(), "the pipe was opened for reading");
        QCOMPARE(Kind(StorePath()), before);
        // Matches the two rows with links to a pipe but not those to /dev/..., and checks the pipe
        // behind the link as well as the link itself.
        if (kind.contains("link to a")) QCOMPARE(Kind(pipe), "pipe");
        for (const Write& w : writes_) QVERIFY(!w.stored);
        QVERIFY(DamagedCopies().isEmpty());
    }

    void linkInTheStoresPlace_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("target"); // what the link leads to; empty: nothing

        QTest::newRow("link to the player's notes") << "absolute" << QByteArray("my notes\n");
        QTest::newRow("link to another program's settings")
            << "absolute"
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Other": {"0": "x"}}})");
        // A perfectly good table with a score of 5000. The read must still give the default, which
        // shows that the link is not followed even when its target would be usable.
        QTest::newRow("link to a table kept elsewhere")
            << "absolute"
            << QByteArray(R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "5000"}}})");
        QTest::newRow("relative link") << "relative" << QByteArray("my notes\n");
        // Empty bytes mean that the target is not created at all, so the link leads nowhere.
        QTest::newRow("dangling link") << "absolute" << QByteArray();
        QTest::newRow("link to a link") << "link to a link" << QByteArray("my notes\n");
    }
    void linkInTheStoresPlace() {
        // Neither the link nor what it leads to is the store's own: nothing reads through it,
        // replaces it, moves it, sets it aside or creates its target, and the game goes on
        // without storing, as with a folder there.
        QFETCH(QString, kind);
        QFETCH(QByteArray, target);
        const QString elsewhere = dir_->filePath("elsewhere/settings.json");
        QVERIFY(QDir().mkpath(dir_->filePath("elsewhere")));
        if (!target.isEmpty()) WriteBytes(elsewhere, target);
        if (kind == "relative") {
            // A relative target is resolved from the folder that holds the link, so this leads to
            // the same file as the absolute rows.
            QVERIFY(QFile::link("elsewhere/settings.json", StorePath()));
        } else if (kind == "link to a link") {
            QVERIFY(QFile::link(elsewhere, dir_->filePath("elsewhere/link")));
            QVERIFY(QFile::link(dir_->filePath("elsewhere/link"), StorePath()));
        } else {
            QVERIFY(QFile::link(elsewhere, StorePath()));
        }
        const QString before = Kind(StorePath());
        // Taken after the setup and compared at the end, so a lock, a temporary file or a
        // set-aside copy left beside the link would show as an extra name.
        const QStringList entries =
            QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QCOMPARE(RegistryFile(StorePath()).Inspect(), RegistryFile::State::Unreadable);
        HighScores::InitHighScores();
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "-1");
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "6000");
        QVERIFY(!HighScores::EnterHighScore("Ann", "1/1/24", "7,000"));

        // Without this the loop below would pass even if no write had been reported.
        QVERIFY(!writes_.isEmpty());
        for (const Write& w : writes_) QVERIFY(!w.stored);
        QCOMPARE(Kind(StorePath()), before);
        QCOMPARE(ReadBytes(elsewhere), target);
        // ReadBytes gives the same empty result for a missing and an empty file, so existence is
        // checked separately: a write through the dangling link would have created its target.
        QCOMPARE(QFileInfo::exists(elsewhere), !target.isEmpty());
        QCOMPARE(
            QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            entries);
    }

    // What a writer killed before its rename leaves ("<name>.quatrelo-new-" and six letters or
    // digits, a regular file of this user) goes with the next change of that file. Anything else
    // beside the table and the settings is someone else's and stays as it is: a player's own
    // copy of either file, also one named with six letters after the dot (which earlier
    // versions took for a leftover of theirs), a link or a folder of our name, another user's
    // file.
    void onlyOurLeftoversAreRemoved_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, link, dangling link, folder, other user's file
        QTest::addColumn<bool>("removed");

        QTest::newRow("the table's leftover") << "registry.json.quatrelo-new-aB3dE9"
                                              << "file" << true;
        QTest::newRow("the settings' leftover") << "settings.json.quatrelo-new-Zz0099"
                                                << "file" << true;
        QTest::newRow("player's registry.json.backup") << "registry.json.backup"
                                                       << "file" << false;
        QTest::newRow("player's registry.json.before") << "registry.json.before"
                                                       << "file" << false;
        QTest::newRow("player's settings.json.mycopy") << "settings.json.mycopy"
                                                       << "file" << false;
        QTest::newRow("player's settings.json.oldone") << "settings.json.oldone"
                                                       << "file" << false;
        QTest::newRow("earlier versions' temporary name") << "registry.json.aB3dE9"
                                                          << "file" << false;
        // Seven characters after the last dash here and five in the next row: the match must be
        // exactly six, neither a prefix nor a minimum.
        QTest::newRow("longer than our name") << "registry.json.quatrelo-new-aB3dE9x"
                                              << "file" << false;
        QTest::newRow("shorter than our name") << "registry.json.quatrelo-new-aB3dE"
                                               << "file" << false;
        QTest::newRow("not only letters and digits") << "settings.json.quatrelo-new-aB3-E9"
                                                     << "file" << false;
        // The leading dot checks that the name has to match from its start and not just contain
        // the pattern.
        QTest::newRow("hidden copy of our name") << ".registry.json.quatrelo-new-aB3dE9"
                                                 << "file" << false;
        QTest::newRow("link of our name") << "registry.json.quatrelo-new-Lnk123"
                                          << "link" << false;
        QTest::newRow("dangling link of our name") << "settings.json.quatrelo-new-Dng456"
                                                   << "dangling link" << false;
        QTest::newRow("folder of our name") << "registry.json.quatrelo-new-Fld789"
                                            << "folder" << false;
        QTest::newRow("another user's file of our name") << "registry.json.quatrelo-new-Oth000"
                                                         << "other user's file" << false;
    }
    void onlyOurLeftoversAreRemoved() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        // Giving a file to another user takes root's rights, so this row can run only as root.
        if (kind == "other user's file" && !OrdinaryUser::IsRoot())
            QSKIP("only root can give a file to another user");
        const QString path = dir_->filePath(name);
        const QString notes = dir_->filePath("notes.txt");
        const QByteArray copy = R"({"HKEY_CURRENT_USER": {"Software\\Qua\\Score": {"0": "9000"}}})";
        // The target of the "link" row. It exists in every row, and its content is checked at the
        // end.
        WriteBytes(notes, "my notes");
        if (kind == "link") {
            QVERIFY(QFile::link(notes, path));
        } else if (kind == "dangling link") {
            QVERIFY(QFile::link(dir_->filePath("nowhere"), path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            WriteBytes(path, copy);
            if (kind == "other user's file") {
                QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            }
        }
        const QString before = Kind(path);

        // The first start, an entry and a sound switched off and on again.
        HighScores::InitHighScores();
        // Row 0 means that the entry was stored in first place, so the table was really rewritten
        // and its clearing of leftovers had its chance.
        QCOMPARE(HighScores::EnterHighScore("Ann", "1/1/24", "7,000"), std::optional<int>(0));
        // Two real changes of the settings file, since clearing happens only when the file
        // concerned changes.
        QVERIFY(UserSettings::SetSoundOn(false));
        QVERIFY(UserSettings::SetSoundOn(true));

        QCOMPARE(Kind(path), removed ? QString("nothing") : before);
        // endsWith covers both "file" and "other user's file", the kinds that were written with
        // the bytes of copy.
        if (!removed && kind.endsWith("file")) QCOMPARE(ReadBytes(path), copy);
        QCOMPARE(ReadBytes(notes), QByteArray("my notes"));
        // Nothing of the changes themselves is left behind.
        QStringList expected{"registry.json", "settings.json", "notes.txt"};
        if (!removed) expected << name;
        // Puts the names in the same order as the listing by QDir::Name, so the lists can be
        // compared directly.
        expected.sort();
        // An exact list also catches lock files and temporary files. QDir::System is needed
        // because a dangling link would otherwise be left out of the listing.
        QCOMPARE(
            QDir(dir_->path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name),
            expected);
    }

    // A new table or settings file gets the mode the umask leaves of read and write for all; a
    // replaced one keeps the mode it had.
    void modeOfTheFiles_data() {
        QTest::addColumn<uint>("umask");
        QTest::addColumn<int>("oldMode"); // -1: no files yet
        QTest::addColumn<uint>("mode");

        // New files start from 0666 and lose the bits of the umask: 022 leaves 0644, 027 leaves
        // 0640 and 077 leaves 0600.
        QTest::newRow("new, umask 022") << 022u << -1 << 0644u;
        QTest::newRow("new, umask 027") << 027u << -1 << 0640u;
        QTest::newRow("new, umask 077") << 077u << -1 << 0600u;
        // Treated as new, this file would come out as 0644 and expose a private table to others.
        QTest::newRow("private, umask 022") << 022u << 0600 << 0600u;
        // The umask 077 would cut a new file to 0600, so keeping 0640 takes setting the mode
        // outright and not just naming it on creation.
        QTest::newRow("group-readable, umask 077") << 077u << 0640 << 0640u;
    }
    void modeOfTheFiles() {
        QFETCH(uint, umask);
        QFETCH(int, oldMode);
        QFETCH(uint, mode);
        const QString settings = UserSettings::File();
        if (oldMode >= 0) {
            WriteBytes(StorePath(), R"({"HKEY_CURRENT_USER": {}})");
            WriteBytes(settings, R"({"HKEY_CURRENT_USER": {"Settings": {"Sound": "on"}}})");
            for (const QString& file : {StorePath(), settings}) {
                // chmod is not subject to the umask, so the files get exactly the old mode.
                QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(oldMode)), 0);
            }
        }
        // The umask belongs to the whole process. It is put back right after the two writes and
        // before any check, because a failing check returns and would leave it changed for the
        // later tests.
        const mode_t saved = ::umask(mode_t(umask));
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "5000");
        // Kept in a variable so that the result can be checked after the umask is restored. In the
        // rows with old files the sound was on, so this is a real change.
        const bool switched = UserSettings::SetSoundOn(false);
        ::umask(saved);

        QVERIFY(writes_.value(0).stored);
        QVERIFY(switched);
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "5000");
        for (const QString& file : {StorePath(), settings}) {
            struct stat status {};
            QCOMPARE(::lstat(QFile::encodeName(file).constData(), &status), 0);
            QVERIFY(S_ISREG(status.st_mode));
            // The mask drops the file type and keeps the permission bits along with set-user-ID,
            // set-group-ID and sticky.
            QCOMPARE(uint(status.st_mode & 07777), mode);
        }
    }

    void lockCanNeverBeTaken_data() {
        QTest::addColumn<QString>("kind");

        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to nowhere") << "link to nowhere";
        QTest::newRow("link to a folder") << "link to a folder";
        QTest::newRow("link to a file") << "link to a file";
    }
    void lockCanNeverBeTaken() {
        // Nothing can ever turn these into a lock file: a change gives up at once, silently, and
        // leaves the store and the obstacle as they were.
        QFETCH(QString, kind);
        const QString lock = StorePath() + ".lock";
        if (kind == "folder") {
            // The inner folder keeps the obstacle from being empty, so it could not simply be
            // removed as an empty folder.
            QVERIFY(QDir().mkpath(lock + "/inside"));
        } else if (kind == "pipe") {
            QVERIFY(MakePipe(lock));
        } else if (kind == "link to nowhere") {
            QVERIFY(QFile::link(dir_->filePath("nowhere"), lock));
        } else if (kind == "link to a file") {
            WriteBytes(dir_->filePath("notes.txt"), "my notes");
            QVERIFY(QFile::link(dir_->filePath("notes.txt"), lock));
        } else {
            QVERIFY(QDir().mkpath(dir_->filePath("elsewhere")));
            QVERIFY(QFile::link(dir_->filePath("elsewhere"), lock));
        }
        const QString obstacle = Kind(lock);
        std::optional<PipeWatch> watch;
        // Started before the first change, so an attempt to open the lock for reading is noticed
        // and does not hang the test.
        if (kind == "pipe") watch.emplace(lock);
        writes_.clear();

        // The first start, a value and an entry.
        QElapsedTimer wait;
        wait.start();
        HighScores::InitHighScores();
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "6000");
        QVERIFY(!HighScores::EnterHighScore("Ann", "1/1/24", "7,000"));
        const qint64 waited = wait.elapsed();
        // An information message and not a warning, because init makes any warning fail the test.
        qInfo("the first start, a value and an entry gave up after %lld ms in all", waited);
        // Loosely: not a wait for every value of the table.
        QVERIFY2(waited < 10 * RegistryFile::LockWaitMs, qPrintable(QString::number(waited)));

        // The one report belongs to the SaveRegString call: the start and the entry give up
        // without reporting any value.
        QCOMPARE(writes_.size(), 1);
        QVERIFY(!writes_[0].stored);
        // The store did not exist before, so a file here would mean that something was written
        // without the lock.
        QVERIFY(!QFileInfo::exists(StorePath()));
        QCOMPARE(Kind(lock), obstacle);
        if (kind == "link to a file") QCOMPARE(ReadBytes(dir_->filePath("notes.txt")), "my notes");
        if (watch) QVERIFY2(!watch->Opened(), "the pipe was opened for reading");
    }

    void unwritableFolder_data() {
        QTest::addColumn<bool>("readOnlyFolder"); // else the folder's place is taken by a file
        QTest::newRow("read-only folder") << true;
        QTest::newRow("folder is a regular file") << false;
    }
    void unwritableFolder() {
        QFETCH(bool, readOnlyFolder);
        // Root writes into read-only folders regardless of their mode, so the row is handed over
        // to OrdinaryUser and this run of it ends here.
        if (readOnlyFolder && OrdinaryUser::IsRoot()) {
            OrdinaryUser::RunCurrentCase();
            return;
        }
        const QString folder = dir_->filePath("store");
        const QString path = folder + "/registry.json";
        if (readOnlyFolder) {
            QVERIFY(QDir().mkpath(folder));
            mdlRegistry::SetStoreFile(path);
            // Stored while the folder can still be written, so there is an old value that the
            // refused write must not harm.
            SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "5000");
            // Reading and entering stay allowed, so the table can still be read; without the write
            // permission no file can be created, renamed or removed in the folder.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            if (PermissionsAreIgnored(folder)) {
                // The permissions have to be given back before QSKIP, which leaves the function at
                // once; otherwise the temporary folder could not be cleared.
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders; the row 'folder is a "
                      "regular file' makes the write fail instead");
            }
        } else {
            // With a regular file in the folder's place the path below it cannot exist, and this
            // stops root as well.
            WriteBytes(folder, "not a folder");
            mdlRegistry::SetStoreFile(path);
        }
        // Drops the report of the preparing write, so indexes 0 and 1 below are the two refused
        // ones.
        writes_.clear();

        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "6000");
        SaveRegString(HKEY_CURRENT_USER, "Software\\Qua\\Name", "0", "Ann");
        QCOMPARE(writes_.size(), 2);
        QVERIFY(!writes_[0].stored);
        QVERIFY(!writes_[1].stored);
        // The table keeps what it held before.
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"),
                 readOnlyFolder ? "5000" : "-1");
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, "Software\\Qua\\Name", "0", "-1"), "-1");
        if (readOnlyFolder) {
            // The temporary folder can delete the table only if this folder can be written again.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    void abandonedLockIsBroken() {
        // A program killed right after creating its lock file, before writing its identity into
        // it, leaves an empty lock: later writes wait for it to go stale, then go ahead.
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "5000");
        // Empty, so it names no owner that could be looked up; only its age can show that it was
        // abandoned.
        WriteBytes(StorePath() + ".lock", "");
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "1", "3000");
        // Index 1 because the write before the lock was reported as index 0.
        QVERIFY(writes_.value(1).stored);
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "5000");
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "1", "-1"), "3000");
        // The write that broke the lock must also release its own, or the next writer would have
        // to wait again.
        QVERIFY(!QFile::exists(StorePath() + ".lock"));
    }

    void storeFileLocation() {
        // By default the store lies in the user's configuration folder (the test folder here).
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // Must come before the lines below, which remove and write the default file: it makes sure
        // that they work in the test folder and not in the user's own configuration.
        QVERIFY(config.contains(".qttest"));
        QCOMPARE(mdlRegistry::DefaultStoreFile(), config + "/Quatrelo/registry.json");

        // An empty path means going back to the default file.
        mdlRegistry::SetStoreFile({});
        QCOMPARE(mdlRegistry::StoreFile(), mdlRegistry::DefaultStoreFile());
        // The default file lies outside dir_, so one left by an interrupted run would still be
        // there.
        QFile::remove(mdlRegistry::DefaultStoreFile());
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "default file");
        // Read through RegistryFile by its path, independent of which file the store is currently
        // set to.
        QCOMPARE(RegistryFile(mdlRegistry::DefaultStoreFile()).ReadString(ScoreKey, "0"),
                 "default file");

        mdlRegistry::SetStoreFile(StorePath());
        // The same key was just written to the default file, so the default value here shows that
        // nothing is carried over when the store changes files.
        QCOMPARE(GetRegString(HKEY_CURRENT_USER, ScoreKey, "0", "-1"), "-1");
        SaveRegString(HKEY_CURRENT_USER, ScoreKey, "0", "own file");
        QCOMPARE(RegistryFile(StorePath()).ReadString(ScoreKey, "0"), "own file");
        // Writing to the own file must have left the default file alone.
        QCOMPARE(RegistryFile(mdlRegistry::DefaultStoreFile()).ReadString(ScoreKey, "0"),
                 "default file");
        // cleanup deletes only dir_, so the folder made in the test configuration has to be
        // removed here.
        QVERIFY(QDir(config + "/Quatrelo").removeRecursively());
    }

    void storeFileOfTheXdgRules() {
        // A relative XDG_CONFIG_HOME would put the table below whatever folder the game was
        // started from: it is ignored.
        const UserEnvironment environment({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "relcfg"}});
        // With the relative value ignored, the path falls back to .config below HOME. Only the
        // name is worked out; nothing is written there.
        QCOMPARE(mdlRegistry::DefaultStoreFile(), "/home/ann/.config/Quatrelo/registry.json");
    }
};

// Runs the tests without a GUI application, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(RegistryStoreTest)
#include "tst_RegistryStore.moc"
