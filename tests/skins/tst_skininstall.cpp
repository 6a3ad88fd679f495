// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a dropped file into a skins folder: what is refused before anything changes, what a
// successful install leaves behind, and a copy that fails half-way (a full disk, a folder that
// cannot be written) that leaves every file as it was.

#include "LocalPath.h"
#include "PictureClip.h"
#include "SheetMaker.h"
#include "SkinInstall.h"
#include "TestFolders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/stat.h>

namespace {

// Encodes the sheet in memory. Files get different shade numbers and are later compared with a
// fresh call using the same number, so the tests rely on one number giving the same bytes each
// time. A file's content then tells which of several files ended up under a name.
QByteArray SheetBytes(int shade) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SheetMaker::Sheet(60, 60, shade).save(&buffer, "PNG");
    return bytes;
}

// A file name of Latin-1 bytes, as the file system holds it.
QString Latin1(const char* bytes) {
    return LocalPath::Decode(bytes);
}

// Makes the parent folder first, so callers can name a path in a folder that is not there yet. The
// mkdir branch makes one level, so the folder above must exist; its result is ignored, because an
// existing folder is fine and a real failure shows when the file is written.
bool Write(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    // Qt would make a folder of another name for one that is not UTF-8.
    if (LocalPath::Encode(folder) != QFile::encodeName(folder))
        ::mkdir(LocalPath::Encode(folder).constData(), 0755);
    else
        QDir().mkpath(folder);
    return SheetMaker::WriteText(path, bytes);
}

// The marker for a file that cannot be opened keeps it apart from an empty one, so a comparison
// with expected bytes fails with a readable value instead of matching by chance.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A program folder with its art folder of two skins, and the player's downloads.
struct Folders {
    // The paths can be used here because root, the sole data member, is constructed before this
    // body runs. The shades 1, 2 and 3 are what later checks expect for sea.png, wood.png and
    // new.png where a test has not overwritten them.
    Folders() {
        Write(Art() + "sea.png", SheetBytes(1));
        Write(Art() + "wood.png", SheetBytes(2));
        Write(Downloads() + "new.png", SheetBytes(3));
    }
    QString Art() const { return root.path() + "/program/Art/"; }
    // Nothing is created here by the constructor. A test that needs a file in this folder writes
    // it, and Write makes the folder on the way.
    QString User() const { return root.path() + "/share/Quatrelo/Art/"; }
    QString Downloads() const { return root.path() + "/Downloads/"; }

    // Replaced keeps its default, which marks the request as adding a skin. OtherSkins is a fixed
    // list and is not read from the disk, so a test that puts other files in the folders has to
    // adjust the list itself where that matters.
    SkinInstall::Request NewSkin(const QString& source) const {
        SkinInstall::Request request;
        request.Source = source;
        request.Folder = Art();
        request.SkinFolders = {Art(), User()};
        request.OtherSkins = {"sea.png", "wood.png"};
        return request;
    }
    // The replaced skin leaves OtherSkins, so its name is free for the dropped file: replacing
    // sea.png leaves just wood.png in the list. A name that was not in the list changes nothing
    // there.
    SkinInstall::Request Replacing(const QString& source, const QString& replaced) const {
        SkinInstall::Request request = NewSkin(source);
        request.Replaced = replaced;
        request.OtherSkins.removeAll(replaced);
        return request;
    }

    // Deletes the whole tree when the Folders object goes out of scope, so every row of a test
    // starts from a fresh one. Folders made read-only or mounted over have to be put back before
    // that.
    QTemporaryDir root;
};

// Each value names one way to spoil a request. It needs a data row with the expected message and,
// unless the standard request already fits, a case in the switch of refusedBeforeAnythingChanges.
enum class Refusal {
    TextFile,
    TinyPicture,
    NoWholeCells,
    HugePicture,
    Pipe,
    Folder,
    Missing,
    LinkLoop,
    RelativePath,
    InArtFolder,
    InUserFolder,
    LinkIntoArtFolder,
    NameOfAnotherSkin,
    NameOfAnotherFile,
    NameOfASkinInTheUserFolder,
    HiddenName,
    ReplacedFolderReadOnly,
    NameOfALinkInTheFolder,
    ReplacedSkinALink,
    ReplacedSkinOfItsNameALink,
    ReplacedSkinADanglingLink,
};

// Ways to make the copy itself fail after the check has passed. The small disk and the read-only
// folder depend on what the system permits, so their rows can be skipped.
enum class Disk { FileSizeLimit, FullTmpfs, ReadOnlyFolder };

} // namespace

// The enums travel through the data tables as QVariant values, which needs this declaration. It
// has to stand at global scope, outside the unnamed namespace, and before the first addColumn or
// QFETCH that uses the type.
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(Disk)

class TestSkinInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Sends QStandardPaths to separate test locations, so that a lookup of the player's
        // folders during the tests does not reach the real ones.
        QStandardPaths::setTestModeEnabled(true);
        // A write beyond the file-size limit fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
    }

    // Qt Test calls the function ending in _data first and then runs the test of the same name
    // once for each row it added. The names must match exactly, or the test runs without its
    // table.
    void fileNameByThePlatformsRules_data();
    void fileNameByThePlatformsRules();
    void refusedBeforeAnythingChanges_data();
    void refusedBeforeAnythingChanges();
    void installs_data();
    void installs();
    void aFailedCopyLeavesEveryFileAsItWas_data();
    void aFailedCopyLeavesEveryFileAsItWas();
    void whatCannotBeDeletedAfterwardsIsTold();
    void aLinkPutInTheSkinsPlaceMeanwhileIsLeftAlone_data();
    void aLinkPutInTheSkinsPlaceMeanwhileIsLeftAlone();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void keepsTheDroppedFilesMode_data();
    void keepsTheDroppedFilesMode();
};

void TestSkinInstall::fileNameByThePlatformsRules_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("a file in a folder") << "/home/ann/Downloads/night.png"
                                        << "night.png";
    QTest::newRow("at the top of the file system") << "/night.png"
                                                   << "night.png";
    QTest::newRow("a backslash is part of a name here") << "/tmp/a\\b.png"
                                                        << "a\\b.png";
    QTest::newRow("no extension") << "/tmp/night"
                                  << "night";
}

void TestSkinInstall::fileNameByThePlatformsRules() {
    QFETCH(QString, source);
    QFETCH(QString, name);
    QCOMPARE(SkinInstall::FileNameOf(source), name);
}

void TestSkinInstall::refusedBeforeAnythingChanges_data() {
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("told"); // part of the message
    QTest::newRow("not a picture") << Refusal::TextFile << "is not a card sheet";
    QTest::newRow("too small to cut") << Refusal::TinyPicture << "too small for a card sheet";
    // 100 = 13 * 7 + 9 and 100 = 3 * 33 + 1, so neither side divides evenly. The reason from the
    // picture check has to come through in the message, not just the general refusal.
    QTest::newRow("100 x 100, no whole cells")
        << Refusal::NoWholeCells
        << "is not a card sheet the game can use: The picture is 100 x 100 "
           "pixels, which do not divide into 13 rows and 3 columns";
    QTest::newRow("too large") << Refusal::HugePicture << "too large for a card sheet";
    QTest::newRow("a pipe, which would block a reader") << Refusal::Pipe << "Not a regular file";
    QTest::newRow("a folder") << Refusal::Folder << "is a folder";
    QTest::newRow("missing") << Refusal::Missing << "File not found";
    QTest::newRow("a loop of links") << Refusal::LinkLoop << "A loop of symbolic links";
    QTest::newRow("not a full path") << Refusal::RelativePath << "Only a file on this computer";
    QTest::newRow("already in the art folder") << Refusal::InArtFolder << "already lies in";
    QTest::newRow("already in the player's folder") << Refusal::InUserFolder << "already lies in";
    QTest::newRow("a link to a skin of the art folder")
        << Refusal::LinkIntoArtFolder << "already lies in";
    QTest::newRow("named as another skin") << Refusal::NameOfAnotherSkin << "is not overwritten";
    QTest::newRow("named as another file of the folder")
        << Refusal::NameOfAnotherFile << "is not overwritten";
    QTest::newRow("named as a skin of the player's folder")
        << Refusal::NameOfASkinInTheUserFolder << "is not overwritten";
    QTest::newRow("hidden") << Refusal::HiddenName << "hidden file";
    QTest::newRow("the replaced skin's folder cannot be changed")
        << Refusal::ReplacedFolderReadOnly << "cannot be replaced";
    // A link in the skins folder, and the file it leads to, belong to whoever made the link.
    QTest::newRow("named as a dangling link of the folder")
        << Refusal::NameOfALinkInTheFolder << "is not overwritten";
    QTest::newRow("the replaced skin a link")
        << Refusal::ReplacedSkinALink << "sea.png is not replaced, as its file";
    QTest::newRow("the replaced skin, of the dropped file's name, a link")
        << Refusal::ReplacedSkinOfItsNameALink << "it is a symbolic link";
    QTest::newRow("the replaced skin a dangling link")
        << Refusal::ReplacedSkinADanglingLink << "it is a symbolic link";
}

void TestSkinInstall::refusedBeforeAnythingChanges() {
    QFETCH(Refusal, refusal);
    QFETCH(QString, told);
    Folders folders;
    // The starting point is a request that would succeed. Each case changes one thing about it, or
    // about the files it names, so the refusal can be put down to that one thing.
    SkinInstall::Request request = folders.Replacing(folders.Downloads() + "new.png", "sea.png");
    switch (refusal) {
    case Refusal::TextFile:
        QVERIFY(Write(folders.Downloads() + "note.png", "not a picture\n"));
        request.Source = folders.Downloads() + "note.png";
        break;
    case Refusal::NoWholeCells: {
        QImage square(100, 100, QImage::Format_RGB32);
        square.fill(Qt::red);
        QVERIFY(square.save(folders.Downloads() + "square.png"));
        request.Source = folders.Downloads() + "square.png";
        break;
    }
    case Refusal::TinyPicture: {
        // Twelve pixels of height cannot give 13 rows even one pixel each, so this must be told as
        // too small and not as a size that fails to divide.
        QImage tiny(3, 12, QImage::Format_RGB32);
        tiny.fill(Qt::red);
        QVERIFY(tiny.save(folders.Downloads() + "tiny.png"));
        request.Source = folders.Downloads() + "tiny.png";
        break;
    }
    case Refusal::HugePicture: {
        // Just the width goes beyond its limit; the height stays exactly at its maximum.
        QImage huge(PictureClip::MaxWidth + 3, PictureClip::MaxHeight, QImage::Format_RGB32);
        huge.fill(Qt::red);
        QVERIFY(huge.save(folders.Downloads() + "huge.png"));
        request.Source = folders.Downloads() + "huge.png";
        break;
    }
    case Refusal::LinkLoop:
        // The first call makes a.png point to b.png, which does not exist yet; the second makes
        // b.png point back. Following either one never arrives at a file.
        QVERIFY(QFile::link(folders.Downloads() + "b.png", folders.Downloads() + "a.png"));
        QVERIFY(QFile::link(folders.Downloads() + "a.png", folders.Downloads() + "b.png"));
        request.Source = folders.Downloads() + "a.png";
        break;
    case Refusal::Pipe:
        // An ordinary open of a pipe for reading waits until someone opens it for writing, which
        // nobody does here. Code that opened the source before looking at its type would hang this
        // test instead of failing it.
        QVERIFY(::mkfifo(QFile::encodeName(folders.Downloads() + "pipe.png").constData(), 0644) ==
                0);
        request.Source = folders.Downloads() + "pipe.png";
        break;
    case Refusal::Folder:
        QVERIFY(QDir().mkpath(folders.Downloads() + "skins.png"));
        request.Source = folders.Downloads() + "skins.png";
        break;
    case Refusal::Missing:
        request.Source = folders.Downloads() + "gone.png";
        break;
    case Refusal::RelativePath:
        // The file exists below the temporary folder, but a relative path would be looked up from
        // the working directory, so it must be refused for its form.
        request.Source = "Downloads/new.png";
        break;
    case Refusal::InArtFolder:
        request = folders.NewSkin(folders.Art() + "wood.png");
        break;
    case Refusal::InUserFolder:
        // The request installs into the art folder, not this one. The source is recognised because
        // the player's folder is listed in SkinFolders as well.
        QVERIFY(Write(folders.User() + "mine.png", SheetBytes(4)));
        request.Source = folders.User() + "mine.png";
        break;
    case Refusal::LinkIntoArtFolder:
        // The path as written lies in Downloads. Its place in the art folder shows only once the
        // link is resolved.
        QVERIFY(QFile::link(folders.Art() + "wood.png", folders.Downloads() + "link.png"));
        request.Source = folders.Downloads() + "link.png";
        break;
    case Refusal::NameOfAnotherSkin:
        // The request replaces sea.png, so wood.png is still among OtherSkins and also lies in the
        // art folder. Replacing one skin gives no right to overwrite another.
        QVERIFY(Write(folders.Downloads() + "wood.png", SheetBytes(5)));
        request.Source = folders.Downloads() + "wood.png";
        break;
    case Refusal::NameOfAnotherFile:
        // Not a skin (it took no thumbnail), but a file all the same.
        QVERIFY(Write(folders.Art() + "new.png", "notes\n"));
        // new.png is not in OtherSkins, so the refusal has to come from looking at the folder
        // itself.
        request = folders.NewSkin(folders.Downloads() + "new.png");
        break;
    case Refusal::NameOfASkinInTheUserFolder:
        // No such file exists in either skins folder. The name in the list alone must be enough
        // for the refusal.
        request.OtherSkins << "new.png";
        break;
    case Refusal::HiddenName:
        QVERIFY(Write(folders.Downloads() + ".new.png", SheetBytes(6)));
        request.Source = folders.Downloads() + ".new.png";
        break;
    case Refusal::ReplacedFolderReadOnly: {
        QString why;
        if (!TestFolders::MakeReadOnly(folders.Art(), why)) QSKIP(qPrintable(why));
        break;
    }
    case Refusal::NameOfALinkInTheFolder:
        // An existence test that follows links reports a dangling link as absent, which would make
        // the name look free. The link itself has to be looked for.
        QVERIFY(QFile::link(folders.root.path() + "/nowhere.png", folders.Art() + "new.png"));
        request = folders.NewSkin(folders.Downloads() + "new.png");
        break;
    case Refusal::ReplacedSkinALink:
    case Refusal::ReplacedSkinOfItsNameALink: {
        const QString skin = refusal == Refusal::ReplacedSkinALink ? "sea.png" : "new.png";
        QVERIFY(Write(folders.root.path() + "/Shared/" + skin, SheetBytes(7)));
        // The result is not checked because new.png is not in the art folder to begin with, so in
        // that case there is nothing to remove. The QFile::link below would fail if a file were
        // still there.
        QFile::remove(folders.Art() + skin);
        QVERIFY(QFile::link(folders.root.path() + "/Shared/" + skin, folders.Art() + skin));
        request = folders.Replacing(folders.Downloads() + "new.png", skin);
        break;
    }
    case Refusal::ReplacedSkinADanglingLink:
        QVERIFY(QFile::remove(folders.Art() + "sea.png"));
        QVERIFY(QFile::link(folders.root.path() + "/nowhere.png", folders.Art() + "sea.png"));
        break;
    }
    // Taken after the set-up, so the files and links a case made count as part of the state that
    // must survive both calls below.
    const auto before = TestFolders::Tree(folders.root.path());

    const QString checked = SkinInstall::Check(request);
    // Install is called although Check has refused, because it must not rely on its caller having
    // asked first. It has to reach the same refusal with the same words.
    const SkinInstall::Outcome outcome = SkinInstall::Install(request);
    // Runs for every case and before the first check, since a failing QVERIFY returns from the
    // function and would leave the art folder read-only for the clean-up.
    TestFolders::Restore(folders.Art());

    QVERIFY2(checked.contains(told), qPrintable(checked));
    QVERIFY(checked.endsWith("Nothing was changed."));
    QVERIFY(!outcome.Installed);
    QCOMPARE(outcome.Message, checked);
    QCOMPARE(TestFolders::Tree(folders.root.path()), before);
}

void TestSkinInstall::installs_data() {
    QTest::addColumn<QString>("replaced");   // empty for a new skin
    QTest::addColumn<QString>("dropped");    // its name in Downloads
    QTest::addColumn<bool>("artMissing");    // the art folder is not there yet
    QTest::addColumn<QStringList>("listed"); // the art folder afterwards
    QTest::newRow("a new skin") << ""
                                << "new.png" << false
                                << QStringList{"new.png", "sea.png", "wood.png"};
    QTest::newRow("a new skin, the folder made for it")
        << ""
        << "new.png" << true << QStringList{"new.png"};
    QTest::newRow("replacing a skin") << "sea.png"
                                      << "new.png" << false << QStringList{"new.png", "wood.png"};
    QTest::newRow("replacing a skin by one of its name")
        << "sea.png"
        << "sea.png" << false << QStringList{"sea.png", "wood.png"};
}

void TestSkinInstall::installs() {
    QFETCH(QString, replaced);
    QFETCH(QString, dropped);
    QFETCH(bool, artMissing);
    QFETCH(QStringList, listed);
    Folders folders;
    // This takes sea.png and wood.png along, which is why the row expects new.png alone in the
    // folder that Install has to make.
    if (artMissing) QVERIFY(QDir(folders.Art()).removeRecursively());
    // Shade 9 differs from what the constructor wrote under either dropped name. When sea.png
    // replaces sea.png, the bytes show that the file was exchanged and not left as it was.
    const QByteArray sheet = SheetBytes(9);
    QVERIFY(Write(folders.Downloads() + dropped, sheet));
    QVERIFY(Write(folders.Downloads() + "other.png", SheetBytes(10)));
    const QString source = folders.Downloads() + dropped;
    SkinInstall::Request request =
        replaced.isEmpty() ? folders.NewSkin(source) : folders.Replacing(source, replaced);

    // An empty string means that nothing stands against the install.
    QCOMPARE(SkinInstall::Check(request), QString());
    const SkinInstall::Outcome outcome = SkinInstall::Install(request);

    QVERIFY2(outcome.Installed, qPrintable(outcome.Message));
    QCOMPARE(outcome.FileName, dropped);
    QCOMPARE(outcome.Message, QString());
    QCOMPARE(Read(folders.Art() + dropped), sheet);
    // Nothing else in the folder: no temporary copy left, the replaced file gone.
    QCOMPARE(QDir(folders.Art())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             listed);
    if (!artMissing && replaced != "wood.png")
        QCOMPARE(Read(folders.Art() + "wood.png"), SheetBytes(2));
    // A copy written as a private temporary file (0600) and merely renamed would fail here, as
    // other users could not read the skin. The check presumes a umask that leaves others the right
    // to read; 077 would take it away.
    QCOMPARE(QFileInfo(folders.Art() + dropped).permissions() & QFileDevice::ReadOther,
             QFileDevice::ReadOther);
    // The dropped file is moved, its neighbour left alone.
    QVERIFY(!QFileInfo::exists(source));
    QCOMPARE(Read(folders.Downloads() + "other.png"), SheetBytes(10));
}

void TestSkinInstall::aFailedCopyLeavesEveryFileAsItWas_data() {
    QTest::addColumn<Disk>("disk");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("told");
    QTest::newRow("file-size limit, new skin") << Disk::FileSizeLimit << ""
                                               << "could not be copied";
    QTest::newRow("file-size limit, replacement") << Disk::FileSizeLimit << "sea.png"
                                                  << "could not be copied";
    QTest::newRow("file-size limit, replacement of its name") << Disk::FileSizeLimit << "new.png"
                                                              << "could not be copied";
    QTest::newRow("full disk, new skin") << Disk::FullTmpfs << ""
                                         << "could not be copied";
    QTest::newRow("full disk, replacement") << Disk::FullTmpfs << "sea.png"
                                            << "could not be copied";
    QTest::newRow("read-only art folder, new skin") << Disk::ReadOnlyFolder << ""
                                                    << "could not be copied";
}

void TestSkinInstall::aFailedCopyLeavesEveryFileAsItWas() {
    QFETCH(Disk, disk);
    QFETCH(QString, replaced);
    QFETCH(QString, told);
    Folders folders;
    // Gives the art folder a skin with the dropped file's name, so the replacement and the skin it
    // replaces share one path.
    if (replaced == "new.png") {
        QVERIFY(QFile::rename(folders.Art() + "sea.png", folders.Art() + "new.png"));
    }
    QString why;
    if (disk == Disk::FullTmpfs) {
        // The art folder on a disk of its own, full to the last byte.
        QVERIFY(QDir(folders.Art()).removeRecursively());
        QVERIFY(QDir().mkpath(folders.Art()));
        if (!TestFolders::MountSmallDisk(folders.Art(), 256, why)) QSKIP(qPrintable(why));
        // The mount hides what the folder held before, so the two skins are written again on the
        // new disk. The filler must come last, since it leaves no room for them.
        QVERIFY(Write(folders.Art() + "sea.png", SheetBytes(1)));
        QVERIFY(Write(folders.Art() + "wood.png", SheetBytes(2)));
        QVERIFY(TestFolders::FillUp(folders.Art() + "filler"));
    }
    SkinInstall::Request request =
        replaced.isEmpty() ? folders.NewSkin(folders.Downloads() + "new.png")
                           : folders.Replacing(folders.Downloads() + "new.png", replaced);
    // Passes in every row, also with the full disk. The size limit and the read-only folder are
    // set up after this line, so the failure that follows arises in the copy and not in the check.
    QCOMPARE(SkinInstall::Check(request), QString());
    const auto before = TestFolders::Tree(folders.root.path());

    SkinInstall::Outcome outcome;
    {
        // The inner block bounds the lifetime of the limit object to the install, so later file
        // work in the test does not run under it.
        std::optional<TestFolders::FileSizeLimit> limit;
        if (disk == Disk::FileSizeLimit) {
            limit.emplace(1024); // the sheet is larger
            QVERIFY(limit->Ok());
        }
        if (disk == Disk::ReadOnlyFolder && !TestFolders::MakeReadOnly(folders.Art(), why))
            QSKIP(qPrintable(why));
        outcome = SkinInstall::Install(request);
    }
    if (disk == Disk::ReadOnlyFolder) TestFolders::Restore(folders.Art());
    // The small disk is still mounted and its filler still there, as when the first snapshot was
    // taken. Unmounting first would compare the skins with the empty folder beneath.
    const auto after = TestFolders::Tree(folders.root.path());
    // Done before the checks on the outcome, because a failing one returns at once and the
    // temporary folder would then be deleted with a disk still mounted inside it. What follows
    // reads just Downloads and the two snapshots.
    if (disk == Disk::FullTmpfs) {
        QVERIFY(QFile::remove(folders.Art() + "filler"));
        ::umount2(QFile::encodeName(folders.Art()).constData(), MNT_DETACH);
    }

    QVERIFY(!outcome.Installed);
    QVERIFY2(outcome.Message.contains(told), qPrintable(outcome.Message));
    QVERIFY(outcome.Message.endsWith("Nothing was changed."));
    // Shows that the dropped file is still there and that it really is larger than the 1024-byte
    // limit. For a missing file Read gives 9 bytes, which fails too.
    QVERIFY(Read(folders.Downloads() + "new.png").size() > 1024);
    QCOMPARE(after, before);
}

void TestSkinInstall::aLinkPutInTheSkinsPlaceMeanwhileIsLeftAlone_data() {
    QTest::addColumn<QString>("dropped"); // its name in Downloads; the replaced skin is sea.png
    QTest::addColumn<bool>("folder");     // a folder is put there instead of a link
    QTest::newRow("replaced by another name, a link") << "new.png" << false;
    QTest::newRow("replaced by its own name, a link") << "sea.png" << false;
    QTest::newRow("replaced by another name, a folder") << "new.png" << true;
    QTest::newRow("replaced by its own name, a folder") << "sea.png" << true;
}

// Between the check and the rename the copy is written and synced: whatever appears at the
// replaced skin's name in that time belongs to someone else, and neither it nor what a link
// leads to is touched.
void TestSkinInstall::aLinkPutInTheSkinsPlaceMeanwhileIsLeftAlone() {
    QFETCH(QString, dropped);
    QFETCH(bool, folder);
    Folders folders;
    QVERIFY(Write(folders.Downloads() + dropped, SheetBytes(9)));
    const QString shared = folders.root.path() + "/Shared/sea.png";
    QVERIFY(Write(shared, SheetBytes(7)));
    const SkinInstall::Request request =
        folders.Replacing(folders.Downloads() + dropped, "sea.png");
    QCOMPARE(SkinInstall::Check(request), QString());
    const QString place = folders.Art() + "sea.png";
    // Install calls this function between its check and the rename. A QVERIFY that fails inside it
    // leaves just the lambda: the test is marked as failed, but Install carries on.
    const SkinInstall::Outcome outcome = SkinInstall::Install(request, [&] {
        // A rename onto a link quietly takes the link's place, and deleting the replaced skin by
        // name would remove the link. Install therefore has to look at the name again after the
        // copy is written, as its first check saw a regular file.
        QVERIFY(QFile::remove(place));
        QVERIFY(folder ? QDir().mkdir(place) : QFile::link(shared, place));
    });

    QVERIFY(!outcome.Installed);
    QVERIFY2(outcome.Message.contains(folder ? "it is a folder" : "it is a symbolic link"),
             qPrintable(outcome.Message));
    QVERIFY(outcome.Message.endsWith("Nothing was changed."));
    if (folder) {
        QVERIFY(QFileInfo(place).isDir());
    } else {
        // The link must still be there and lead to the same file; the comparison below shows that
        // nothing was written through it.
        QCOMPARE(QFileInfo(place).symLinkTarget(), shared);
    }
    QCOMPARE(Read(shared), SheetBytes(7));
    QCOMPARE(Read(folders.Downloads() + dropped), SheetBytes(9));
    // No copy left behind, the other skin untouched.
    QCOMPARE(QDir(folders.Art())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"sea.png", "wood.png"}));
    QCOMPARE(Read(folders.Art() + "wood.png"), SheetBytes(2));
}

// Once the skin is in place, a replaced file or a dropped file that cannot be deleted loses
// nothing: the install stands, and the player is told what is left.
void TestSkinInstall::whatCannotBeDeletedAfterwardsIsTold() {
    Folders folders;
    SkinInstall::Request request = folders.NewSkin(folders.Downloads() + "new.png");
    QString why;
    // Deleting a file needs write permission on its folder, not on the file. The dropped file can
    // thus still be read and copied, and just its removal fails.
    if (!TestFolders::MakeReadOnly(folders.Downloads(), why)) QSKIP(qPrintable(why));
    const SkinInstall::Outcome outcome = SkinInstall::Install(request);
    TestFolders::Restore(folders.Downloads());

    // Installed and a message together: the message tells of a failure or of something left over,
    // so a caller must go by Installed and not by whether the message is empty.
    QVERIFY(outcome.Installed);
    QVERIFY2(outcome.Message.contains("The dropped file"), qPrintable(outcome.Message));
    QVERIFY(outcome.Message.contains("could not be deleted"));
    QCOMPARE(Read(folders.Art() + "new.png"), SheetBytes(3));
    QCOMPARE(Read(folders.Downloads() + "new.png"), SheetBytes(3));
}

void TestSkinInstall::namesThatAreNotUtf8_data() {
    QTest::addColumn<QString>("replaced"); // empty for a new skin
    QTest::newRow("a new skin") << "";
    QTest::newRow("replacing a skin named in Latin-1") << Latin1("cr\xe8me.png");
    QTest::newRow("replacing a skin by one of its name") << Latin1("caf\xe9.png");
}

// Latin-1 names, in a Latin-1 folder, each beside a file whose UTF-8 name Qt would take it
// for ("caf?.png"): the file named is the file moved, and no other file is touched.
void TestSkinInstall::namesThatAreNotUtf8() {
    QFETCH(QString, replaced);
    Folders folders;
    // The literal is split because a hex escape takes in every hex digit that follows it: the c of
    // "chargements" would otherwise become part of \xe9. In the other names a letter or dot that
    // is no hex digit ends the escape.
    const QString downloads = folders.root.path() + Latin1("/T\xe9l\xe9"
                                                           "chargements/");
    const QString source = downloads + Latin1("caf\xe9.png");
    QVERIFY(Write(source, SheetBytes(7)));
    QVERIFY(Write(downloads + "caf?.png", SheetBytes(8)));
    QVERIFY(Write(folders.Art() + "caf?.png", SheetBytes(9)));
    if (!replaced.isEmpty()) QVERIFY(Write(folders.Art() + replaced, SheetBytes(10)));
    // Starts as the state before the install and is edited below into the state expected after it,
    // so any other file that changes, appears or vanishes makes the comparison fail.
    auto expected = TestFolders::Tree(folders.root.path());
    SkinInstall::Request request =
        replaced.isEmpty() ? folders.NewSkin(source) : folders.Replacing(source, replaced);
    // Puts the lookalike among the names that must not be overwritten. If the dropped name were
    // compared after a lossy conversion to "caf?.png", the install would be refused.
    request.OtherSkins << "caf?.png";

    QCOMPARE(SkinInstall::Check(request), QString());
    const SkinInstall::Outcome outcome = SkinInstall::Install(request);

    QVERIFY2(outcome.Installed, qPrintable(outcome.Message));
    QCOMPARE(outcome.Message, QString());
    QCOMPARE(LocalPath::Encode(outcome.FileName), QByteArray("caf\xe9.png"));
    const QString moved = QDir(folders.root.path()).relativeFilePath(source);
    // The replaced entry has to go before the moved one is inserted. When both have the same name,
    // the reverse order would delete the entry just added.
    if (!replaced.isEmpty())
        expected.remove(QDir(folders.root.path()).relativeFilePath(folders.Art() + replaced));
    // take removes the entry under its old path and hands back its value, so the file is expected
    // in the art folder exactly as it was in the downloads.
    expected.insert(QDir(folders.root.path()).relativeFilePath(folders.Art() + outcome.FileName),
                    expected.take(moved));
    QCOMPARE(TestFolders::Tree(folders.root.path()), expected);

    // Refused, the name is shown with a replacement character, never as "?".
    QVERIFY(Write(source, SheetBytes(11)));
    const QString refused = SkinInstall::Check(folders.NewSkin(source));
    QVERIFY2(refused.startsWith(u"A skin file named caf\ufffd.png is already there"_qs),
             qPrintable(refused));
}

// The copy has the dropped file's permission bits within the umask, as cp gives them.
void TestSkinInstall::keepsTheDroppedFilesMode_data() {
    QTest::addColumn<uint>("mode");
    QTest::addColumn<uint>("umask");
    QTest::addColumn<uint>("installed");
    QTest::newRow("0644, umask 022") << 0644u << 022u << 0644u;
    QTest::newRow("private, 0600") << 0600u << 022u << 0600u;
    QTest::newRow("group-readable, umask 027") << 0640u << 027u << 0640u;
    // 0666 & ~022 = 0644: the umask takes the write bit from group and others.
    QTest::newRow("0666, umask 022") << 0666u << 022u << 0644u;
    QTest::newRow("0666, umask 002") << 0666u << 002u << 0664u;
    QTest::newRow("0666, umask 077") << 0666u << 077u << 0600u;
    QTest::newRow("read-only, 0444") << 0444u << 022u << 0444u;
    QTest::newRow("executable, 0755") << 0755u << 022u << 0755u;
    // A skin its owner cannot read could not be loaded.
    QTest::newRow("write-only for the owner") << 0244u << 022u << 0644u;
}

void TestSkinInstall::keepsTheDroppedFilesMode() {
    QFETCH(uint, mode);
    QFETCH(uint, umask);
    QFETCH(uint, installed);
    Folders folders;
    const QByteArray source = QFile::encodeName(folders.Downloads() + "new.png");
    // chmod is not subject to the umask, so the source has exactly the mode of the row, whatever
    // mode it was created with.
    QCOMPARE(::chmod(source.constData(), mode_t(mode)), 0);
    // The umask belongs to the whole process. It is set after the folders are made and put back
    // straight after the install, before a check can return early.
    const mode_t saved = ::umask(mode_t(umask));
    const SkinInstall::Outcome outcome =
        SkinInstall::Install(folders.NewSkin(folders.Downloads() + "new.png"));
    ::umask(saved);
    // True for 0244 unless run as root. The system looks at the owner's bits alone for the owner,
    // so the read bits for group and others do not help and the copy cannot be made.
    if (!(mode & 0400) && ::geteuid() != 0) {
        // Only root reads a file its owner may not.
        QVERIFY(!outcome.Installed);
        return;
    }
    QVERIFY2(outcome.Installed, qPrintable(outcome.Message));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(folders.Art() + "new.png").constData(), &status), 0);
    // The mask drops the file-type bits of st_mode but keeps setuid, setgid and sticky, so one of
    // those set by mistake would also fail the comparison.
    QCOMPARE(uint(status.st_mode & 07777), installed);
}

int main(int argc, char** argv) {
    // Before the application object and any thread.
    TestFolders::EnterPrivateMounts();
    QCoreApplication app(argc, argv);
    TestSkinInstall test;
    // qExec returns the number of failed checks, so the process ends with zero when all tests
    // pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skininstall.moc"
