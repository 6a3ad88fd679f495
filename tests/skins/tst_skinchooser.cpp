// SPDX-License-Identifier: GPL-3.0-or-later
// The skin thumbnails: which files become skins, the hover and selection frames, the preview
// of the chosen skin and what the engine is told.

#include "HeadlessGame.h"
#include "LocalPath.h"
#include "PictureCanvas.h"
#include "PictureClip.h"
#include "SheetMaker.h"
#include "SkinChooser.h"

#include <QDir>
#include <QHash>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The two colours a frame can have in these tests. White is also the ground of an empty thumbnail,
// so a ring that has lost its frame and a thumbnail never drawn on both count as white at the
// edge.
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// Thumbnail cells are 60 x 60, so a thumbnail never reaches past card 0.
constexpr int CellSize = 60;

// Keeps only the resource numbers, in the order played, so that one comparison catches a missing,
// extra or swapped sound. In the expectations below 102 goes with choosing a skin and 104 with
// entering a thumbnail.
std::vector<int> Waves(const RecordingSoundSink& sink) {
    std::vector<int> waves;
    for (const SoundEvent& event : sink.Events()) waves.push_back(event.Resource);
    return waves;
}

// True for the two outermost columns and rows on each side: at a width of 40 those are x = 0, 1,
// 38 and 39.
bool OnRing(int x, int y, QSize size) {
    return x < 2 || y < 2 || x >= size.width() - 2 || y >= size.height() - 2;
}

// Every pixel of the two-pixel ring along the thumbnail's edge has `colour`.
bool RingIs(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (OnRing(x, y, image.size()) && image.pixelColor(x, y) != colour) return false;
    return true;
}

// The thumbnail shows card 0 of the sheet with this shade from (12, 12) on: everywhere when
// `withRing`, else inside the ring.
bool ShowsCard0(const QImage& image, int shade, bool withRing) {
    // Cell and thumbnail differ by a fixed offset of 12, so thumbnail pixel (2, 2) must equal cell
    // pixel (14, 14). The shade is part of the expected colour, so the right card from the wrong
    // file fails too.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((withRing || !OnRing(x, y, image.size())) &&
                image.pixelColor(x, y) != SheetMaker::CellPixel(0, x + 12, y + 12, shade))
                return false;
    return true;
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != White) return false;
    return true;
}

// What the ring of a thumbnail shows: 'R' red, 'W' white, 'C' the card picture, '?' else.
char RingState(const QImage& image, int shade) {
    // 'R' and 'W' judge the ring alone and say nothing of the inside, which the tests check with
    // ShowsCard0. 'C' compares the whole thumbnail, so a damaged inside under an unframed edge
    // comes out as '?'.
    if (RingIs(image, Red)) return 'R';
    if (RingIs(image, White)) return 'W';
    if (ShowsCard0(image, shade, true)) return 'C';
    return '?';
}

// A file of the art folder: a good sheet, a text file, a picture too small to cut, one whose
// cells would not be whole pixels or one larger than any sheet is allowed to be; a pipe, or a link
// to a pipe, to a device or to a sheet elsewhere.
struct ArtFile {
    // Serves as path below the art folder, as key of the shades and as the tag expected on the
    // thumbnail, so names within one panel must differ.
    QString Name;
    enum Kind {
        Sheet,
        Text,
        Tiny,
        NoWholeCells,
        Huge,
        Pipe,
        LinkToPipe,
        LinkToZero,
        LinkToSheet
    } Type = Sheet;
};

// The menu panel's skin part: twelve thumbnails, the preview, the name label and an engine,
// over an art folder made for the test.
struct SkinPanel {
    // Builds the files first and the widgets after, but does not call Load: a test can still add
    // folders or files before the chooser looks. With `makeFolder` false the art folder does not
    // exist at all and `files` is ignored.
    explicit SkinPanel(const QList<ArtFile>& files, bool makeFolder = true) {
        if (makeFolder) {
            QDir().mkpath(ArtFolder());
            for (const ArtFile& file : files) Add(file);
        }
        window.resize(300, 300);
        thumbnails = SkinChooser::CreateThumbnails(&window);
        currSkin = new PictureCanvas(SkinChooser::CurrentSkinSize, 0, &window);
        currSkin->move(150, 10);
        // This caption stands until a skin is chosen, so the tests without a usable skin expect to
        // find "sea" still there.
        name = new QLabel(QStringLiteral("sea"), &window);
        name->move(150, 60);
        name->adjustSize(); // as the window sizes it to its first caption
        chooser = std::make_unique<SkinChooser>(game.Card, game.Sounds, clipTemp, thumbnails,
                                                *currSkin, *name, ArtFolder());
    }

    // The path has to end in a separator, since Add and the tests append file names to it
    // directly.
    QString ArtFolder() const { return SkinChooser::ArtFolderOf(program.path()); }

    // Each sheet gets its own shade, so the thumbnails show which file they came from.
    void Add(const ArtFile& file) {
        const QString path = ArtFolder() + file.Name;
        // Counts from 100 by the files added so far: the first gets 100, the second 101. Files
        // that are no sheets use up a number as well. Adding one name twice would not grow the
        // hash, so the next file would repeat a shade.
        const int shade = 100 + static_cast<int>(shades.size());
        shades.insert(file.Name, shade);
        switch (file.Type) {
        case ArtFile::Sheet:
            // A failing check in this function returns from Add only. The failure is recorded, but
            // the constructor goes on with the next file and the test with its next step.
            QVERIFY(SheetMaker::SavePng(SheetMaker::Sheet(CellSize, CellSize, shade), path));
            break;
        case ArtFile::Text:
            QVERIFY(SheetMaker::WriteText(path, "a note, not a picture\n"));
            break;
        case ArtFile::Tiny:
            // The pixels are left unset because only the size matters here.
            QVERIFY(SheetMaker::SavePng(QImage(2, 12, QImage::Format_RGB32), path));
            break;
        case ArtFile::NoWholeCells: {
            QImage square(100, 100, QImage::Format_RGB32);
            square.fill(Qt::darkGreen);
            QVERIFY(SheetMaker::SavePng(square, path));
            break;
        }
        case ArtFile::Huge: {
            // Just the width passes the limit; the height is exactly the largest allowed.
            QImage huge(PictureClip::MaxSize + QSize(3, 0), QImage::Format_RGB32);
            huge.fill(Qt::darkGreen);
            QVERIFY(SheetMaker::SavePng(huge, path));
            break;
        }
        case ArtFile::Pipe:
            // The system call takes bytes, hence encodeName. It returns 0 on success and fails if
            // the name already exists.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case ArtFile::LinkToPipe: {
            // The pipe itself lies in the program folder under another name, so that the art
            // folder gets only the link to it.
            const QString pipe = program.filePath(QStringLiteral("pipe of ") + file.Name);
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            QVERIFY(QFile::link(pipe, path));
            break;
        }
        case ArtFile::LinkToZero:
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case ArtFile::LinkToSheet: {
            const QString sheet = program.filePath(QStringLiteral("sheet of ") + file.Name);
            // The sheet is drawn with the shade stored under the link's name, so ShadeOf finds the
            // right one although the picture lies elsewhere.
            QVERIFY(SheetMaker::SavePng(SheetMaker::Sheet(CellSize, CellSize, shade), sheet));
            QVERIFY(QFile::link(sheet, path));
            break;
        }
        }
    }

    // Refers to the canvas's own picture, so later drawing shows through it. A test that needs the
    // earlier state must take a copy, as anUnusableFileLeavesTheThumbnailAsItWas does.
    const QImage& Thumb(int i) const { return thumbnails[i]->Image(); }
    // Goes from the tag, which is the file name, to the shade given in Add. A thumbnail without a
    // known tag yields -1.
    int ShadeOf(int i) const { return shades.value(thumbnails[i]->Tag(), -1); }
    QString Rings(int count) const {
        QString rings;
        // One letter for each of the first `count` thumbnails, so "WRC" means 0 white, 1 red and 2
        // unframed.
        for (int i = 0; i < count; ++i) rings += QLatin1Char(RingState(Thumb(i), ShadeOf(i)));
        return rings;
    }

    // Plays the program's folder and is removed with all its files on destruction. Being declared
    // first, it goes last, after the chooser that reads from it.
    QTemporaryDir program;
    QHash<QString, int> shades;
    // Parent of the preview and the label, which it deletes; that is why they are held as plain
    // pointers.
    QWidget window;
    SkinChooser::Thumbnails thumbnails{};
    PictureCanvas* currSkin = nullptr;
    QLabel* name = nullptr;
    HeadlessGame game;
    PictureClip clipTemp;
    // Declared last so that it is destroyed first, while the game, the clip and the widgets handed
    // to it still exist.
    std::unique_ptr<SkinChooser> chooser;
};

// A file name of Latin-1 bytes, as the file system holds it.
QString Latin1(const char* bytes) {
    // The decoded name must lead back to the same bytes when the file is created and loaded. In
    // the literals passed here a hex escape runs on over hex digits, so the character after it
    // must not be one: "\xe9.png" works, "\xe9e" would not.
    return LocalPath::Decode(bytes);
}

QList<ArtFile> Sheets(const QStringList& names) {
    QList<ArtFile> files;
    for (const QString& name : names) files.append({name, ArtFile::Sheet});
    return files;
}

QStringList Numbered(int count) {
    QStringList names;
    // Padded to two digits, "s01.png" to "s13.png", so that the order by name is also the order by
    // number. Unpadded, "s10.png" would be listed before "s2.png".
    for (int i = 1; i <= count; ++i) names << QStringLiteral("s%1.png").arg(i, 2, 10, QChar('0'));
    return names;
}

} // namespace

// Lets the data table hold such lists as a column. It has to stand at global scope, after ArtFile
// is complete.
Q_DECLARE_METATYPE(QList<ArtFile>)

class TestSkinChooser : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test and sends whatever goes through QStandardPaths to Qt's test
    // locations, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test runs the private slots as tests and calls the one with the suffix _data first, to
    // fill the rows its partner is repeated for. A renamed test therefore needs its partner
    // renamed too.
    void listingOrder_data();
    void listingOrder();
    void skinName_data();
    void skinName();

    void loadFillsThumbnailsAndChoosesTheFirst_data();
    void loadFillsThumbnailsAndChoosesTheFirst();
    void missingArtFolderGivesNoSkins();

    void hoverAndClick_data();
    void hoverAndClick();
    void previewShowsTheChosenThumbnailWithoutItsFrame();
    void clickingTheChosenSkinAgainRedrawsIt();
    void theNameShowsWholeAsItStands_data();
    void theNameShowsWholeAsItStands();
    void everyMouseButtonSelects_data();
    void everyMouseButtonSelects();
    void emptyThumbnailsIgnoreTheMouse();
    void thumbnailsKeepTheirDrawingWhenRepainted();
    void pressingAThumbnailDoesNotReachTheWindow();

    void drawingANewSkinIntoAFreeSlot();
    void redrawingAThumbnailClearsTheOldSkin();
    void anUnusableFileLeavesTheThumbnailAsItWas();
};

void TestSkinChooser::listingOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("letter case ignored")
        << QStringList{"Wood.png", "apple.png", "Candy.bmp", "blue.png"}
        << QStringList{"apple.png", "blue.png", "Candy.bmp", "Wood.png"};
    // As capitals the letters end at 'Z' (0x5A), followed by '[' (0x5B) and '_' (0x5F). Compared
    // as small letters, which begin at 0x61, both signs would come before the letters instead.
    QTest::newRow("letters compare as capitals, so _ follows them")
        << QStringList{"_last.png", "zebra.png", "[x.png", "A.png"}
        << QStringList{"A.png", "zebra.png", "[x.png", "_last.png"};
    // '.' (0x2E) is below '0' (0x30), and a name that is the beginning of another comes first.
    // Digits are compared one by one, not as numbers, so "a10" precedes "a2".
    QTest::newRow("dot before digits, shorter first")
        << QStringList{"a2.png", "a.png", "a10.png", "a"}
        << QStringList{"a", "a.png", "a10.png", "a2.png"};
    // When the names tie, the capital goes first at the first place they differ: 'E' before 'e'
    // puts "SEA" ahead of "Sea". The row needs a file system that tells these three names apart.
    QTest::newRow("names equal but for case") << QStringList{"sea.png", "SEA.png", "Sea.png"}
                                              << QStringList{"SEA.png", "Sea.png", "sea.png"};
    // Latin-1 names: each byte that is not UTF-8 is listed as its own stand-in, after letters.
    QTest::newRow("names that are not UTF-8, beside their look-alikes")
        << QStringList{Latin1("caf\xe9.png"), "cafe.png", "caf?.png", Latin1("\xff"),
                       u"café.png"_qs}
        << QStringList{"caf?.png", "cafe.png", u"café.png"_qs, Latin1("caf\xe9.png"),
                       Latin1("\xff")};
}

void TestSkinChooser::listingOrder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    // The files hold a single letter and are listed all the same: the listing does not ask whether
    // a file is a picture. That is decided when it is loaded.
    for (const QString& name : names) QVERIFY(SheetMaker::WriteText(dir.filePath(name), "x"));
    // The folder and the hidden file are in none of the `listed` columns, so every row also checks
    // that they are left out.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a folder")));
    QVERIFY(SheetMaker::WriteText(dir.filePath(QStringLiteral(".hidden.png")), "x"));
    // Neither a pipe nor a link to one or to a device is listed, so nobody opens them.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("a pipe"))).constData(), 0600),
             0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a pipe")), dir.filePath("B link to a pipe")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("C link to zero")));
    QCOMPARE(SkinChooser::ListArtFolder(dir.path()), listed);
}

void TestSkinChooser::skinName_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("three-letter extension") << "sea.bmp"
                                            << "sea";
    // SkinName cuts four characters whatever they are, so of "sea.jpeg" only "jpeg" goes and the
    // dot stays.
    QTest::newRow("longer extension keeps its dot") << "sea.jpeg"
                                                    << "sea.";
    // Four characters are already cut, leaving an empty name; the next rows show that shorter
    // names are not cut at all.
    QTest::newRow("exactly four characters") << "abcd"
                                             << "";
    QTest::newRow("three characters show whole") << "abc"
                                                 << "abc";
    QTest::newRow("one character") << "a"
                                   << "a";
}

void TestSkinChooser::skinName() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(SkinChooser::SkinName(file), name);
}

void TestSkinChooser::loadFillsThumbnailsAndChoosesTheFirst_data() {
    QTest::addColumn<QList<ArtFile>>("files");
    QTest::addColumn<QStringList>("tags"); // of the thumbnails in use, in order
    // What the name label shows after loading: the name of the first skin, or the panel's starting
    // caption "sea" if there is none.
    QTest::addColumn<QString>("label");

    QTest::newRow("empty folder") << QList<ArtFile>{} << QStringList{} << "sea";
    QTest::newRow("one file") << Sheets({"wood.bmp"}) << QStringList{"wood.bmp"} << "wood";
    QTest::newRow("seven files, by name")
        << Sheets({"Wood.png", "apple.png", "Candy.bmp", "blue.png", "_under.png", "Zebra.png",
                   "moon.png"})
        << QStringList{"apple.png", "blue.png",  "Candy.bmp", "moon.png",
                       "Wood.png",  "Zebra.png", "_under.png"}
        << "apple";
    // There are twelve slots, so "s13.png" is a good sheet that finds no place.
    QTest::newRow("thirteen files: the last is left out")
        << Sheets(Numbered(13)) << Numbered(12) << "s01";
    // Index 4 is "s05.png", taken out of the expected names here and turned into a text file
    // below. The twelve left include "s13.png": the limit counts filled slots, not files tried.
    QStringList withoutFive = Numbered(13);
    withoutFive.removeAt(4);
    QList<ArtFile> brokenFifth = Sheets(Numbered(13));
    brokenFifth[4].Type = ArtFile::Text;
    QTest::newRow("thirteen files, one unreadable: all good ones fit")
        << brokenFifth << withoutFive << "s01";
    // The extension decides nothing: "b.png" holds text and is passed over like "a.txt". The slots
    // stay without gaps, so "c.png" lands in 0 and "e.png" in 1.
    QTest::newRow("unreadable, too small and uneven files take no slot")
        << QList<ArtFile>{{"a.txt", ArtFile::Text},          {"b.png", ArtFile::Text},
                          {"c.png", ArtFile::Sheet},         {"d.png", ArtFile::Tiny},
                          {"d2.png", ArtFile::NoWholeCells}, {"e.png", ArtFile::Sheet}}
        << QStringList{"c.png", "e.png"} << "c";
    QTest::newRow("only unreadable files")
        << QList<ArtFile>{{"a.png", ArtFile::Text}} << QStringList{} << "sea";
    QTest::newRow("name shorter than four characters shows whole")
        << Sheets({"zz.png", "ab"}) << QStringList{"ab", "zz.png"} << "ab";
    QTest::newRow("hidden files are not skins")
        << Sheets({".hidden.png", "x.png"}) << QStringList{"x.png"} << "x";
    // Opening a pipe would wait for a writer for good, and a device reads without end.
    QTest::newRow("pipes, devices and links to them take no slot; links to sheets do")
        << QList<ArtFile>{{"a.png", ArtFile::Pipe},
                          {"b.png", ArtFile::LinkToPipe},
                          {"c.png", ArtFile::LinkToZero},
                          {"d.png", ArtFile::LinkToSheet},
                          {"e.png", ArtFile::Sheet}}
        << QStringList{"d.png", "e.png"} << "d";
    // Both files have their own shade, so if the two names led to one file, the picture check
    // would fail even though the tags are right.
    QTest::newRow("a name that is not UTF-8 and its look-alike, each its own sheet")
        << Sheets({Latin1("caf\xe9.png"), "caf?.png"})
        << QStringList{"caf?.png", Latin1("caf\xe9.png")} << "caf?";
    QTest::newRow("a sheet larger than the largest allowed takes no slot")
        << QList<ArtFile>{{"a.png", ArtFile::Huge}, {"b.png", ArtFile::Sheet}}
        << QStringList{"b.png"} << "b";
}

void TestSkinChooser::loadFillsThumbnailsAndChoosesTheFirst() {
    QFETCH(QList<ArtFile>, files);
    QFETCH(QStringList, tags);
    QFETCH(QString, label);
    SkinPanel panel(files);
    // A folder with a good sheet inside, added to every row: it must neither take a slot itself
    // nor be searched.
    QVERIFY(QDir(panel.ArtFolder()).mkdir(QStringLiteral("sub")));
    QVERIFY(SheetMaker::SavePng(SheetMaker::Sheet(CellSize, CellSize),
                                panel.ArtFolder() + QStringLiteral("sub/inner.png")));

    panel.chooser->Load();

    const auto count = static_cast<int16_t>(tags.size());
    QCOMPARE(panel.chooser->SkinCount(), count);
    QCOMPARE(panel.chooser->SelectedSkin(), 0);
    // Loading sets the hovered index to 0 without any mouse, which is why entering thumbnail 0
    // right afterwards does nothing in hoverAndClick.
    QCOMPARE(panel.chooser->HoveredSkin(), 0);
    // value(0) gives an empty string for an empty list, so rows without a skin expect the engine
    // to hold no picture name.
    QCOMPARE(panel.game.Card.SetSkinPicture(), tags.value(0));
    QCOMPARE(panel.name->text(), label);
    // Choosing the first skin plays the one sound of the whole loading; drawing the thumbnails is
    // silent, and so is a folder without skins.
    QCOMPARE(Waves(panel.game.Sounds), count > 0 ? std::vector<int>{102} : std::vector<int>{});
    // Goes over every slot, not just the used ones, so that a skipped file which left a tag or
    // some pixels behind is noticed.
    for (int i = 0; i < SkinChooser::ThumbnailCount; ++i) {
        if (i < count) {
            QCOMPARE(panel.thumbnails[i]->Tag(), tags[i]);
            // The first is chosen and framed; the others show the card up to their edges.
            QVERIFY2(ShowsCard0(panel.Thumb(i), panel.ShadeOf(i), i != 0), qPrintable(tags[i]));
            QCOMPARE(RingState(panel.Thumb(i), panel.ShadeOf(i)), i == 0 ? 'R' : 'C');
        } else {
            QVERIFY(panel.thumbnails[i]->Tag().isEmpty());
            QVERIFY(AllWhite(panel.Thumb(i)));
        }
    }
    // The preview must be blank exactly when no skin was found.
    QCOMPARE(AllWhite(panel.currSkin->Image()), count == 0);
    // The thumbnails keep what they show; no whole sheet is kept for them.
    QVERIFY(panel.clipTemp.IsNull());
}

void TestSkinChooser::missingArtFolderGivesNoSkins() {
    SkinPanel panel({}, false);
    // Makes sure that the folder is really absent; otherwise the test would only repeat the row
    // with an empty one.
    QVERIFY(!QFileInfo::exists(panel.ArtFolder()));
    panel.chooser->Load();
    QCOMPARE(panel.chooser->SkinCount(), 0);
    QVERIFY(panel.game.Card.SetSkinPicture().isEmpty());
    QCOMPARE(panel.name->text(), QStringLiteral("sea"));
    QVERIFY(panel.game.Sounds.Events().empty());
    // With a count of 0 even index 0 is out of range, so both handlers must return without a sound
    // or a frame.
    panel.chooser->picSkin_MouseMove(1);
    panel.chooser->picSkin_MouseUp(0);
    QVERIFY(panel.game.Sounds.Events().empty());
    for (int i = 0; i < SkinChooser::ThumbnailCount; ++i) QVERIFY(AllWhite(panel.Thumb(i)));
}

// The rows follow from two rules. Entering a thumbnail turns the ring of the one hovered before
// white and its own red; releasing does the same with the one chosen before. Neither looks at the
// other's index, so a chosen thumbnail can lose its frame and two can be framed at once.
void TestSkinChooser::hoverAndClick_data() {
    QTest::addColumn<QString>("script"); // m<i>: pointer enters thumbnail i, u<i>: release on it
    QTest::addColumn<std::vector<int>>("waves");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("rings"); // of thumbnails 0, 1, 2 (RingState)

    QTest::newRow("first entry into 0 does nothing")
        << "m0" << std::vector<int>{} << 0 << 0 << "RCC";
    QTest::newRow("entering another unmarks the selected")
        << "m1" << std::vector<int>{104} << 1 << 0 << "WRC";
    QTest::newRow("moving within a thumbnail plays once")
        << "m1 m1 m1" << std::vector<int>{104} << 1 << 0 << "WRC";
    QTest::newRow("back to the first") << "m1 m0" << std::vector<int>{104, 104} << 0 << 0 << "RWC";
    // With three skins, 3 is the first index out of range and 11 the last slot.
    QTest::newRow("beyond the skin count nothing reacts")
        << "m3 m11 u3 u11" << std::vector<int>{} << 0 << 0 << "RCC";
    // A release leaves the hovered index alone, so it stays 0 while 2 is chosen and 0 loses its
    // frame.
    QTest::newRow("click another without hovering")
        << "u2" << std::vector<int>{102} << 0 << 2 << "WCR";
    QTest::newRow("hover then click") << "m2 u2" << std::vector<int>{104, 102} << 2 << 2 << "WCR";
    // m1 turns ring 0 white and ring 1 red. u0 then frames 0 again, but 1 is still the hovered one
    // and nobody has left it, so the result is "RRC".
    QTest::newRow("hover away, click back: both framed")
        << "m1 u0" << std::vector<int>{104, 102} << 1 << 0 << "RRC";
    // u1 moves the frame from 0 to 1 while the hovered index stays 0. m2 therefore whitens 0 once
    // more, not 1, and frames 2: "WRR".
    QTest::newRow("choose, then hover a third")
        << "u1 m2" << std::vector<int>{102, 104} << 2 << 1 << "WRR";
    // Here 1 is hovered as well as chosen, so m2 whitens it: "WWR", against "WRR" in the row
    // before.
    QTest::newRow("leaving the chosen one unframes it")
        << "m1 u1 m2" << std::vector<int>{104, 102, 104} << 2 << 1 << "WWR";
}

void TestSkinChooser::hoverAndClick() {
    QFETCH(QString, script);
    QFETCH(std::vector<int>, waves);
    QFETCH(int, hovered);
    QFETCH(int, selected);
    QFETCH(QString, rings);
    SkinPanel panel(Sheets({"a.png", "b.png", "c.png"}));
    panel.chooser->Load();
    // Drops the sound that loading made, so `waves` covers the script alone.
    panel.game.Sounds.Clear();

    for (const QString& step : script.split(QLatin1Char(' '))) {
        // The number is all that follows the first letter, so "m11" gives 11. The handlers are
        // called directly, and no window needs to be shown.
        const auto index = static_cast<int16_t>(step.mid(1).toInt());
        if (step.startsWith(QLatin1Char('m')))
            panel.chooser->picSkin_MouseMove(index);
        else
            panel.chooser->picSkin_MouseUp(index);
    }

    QCOMPARE(Waves(panel.game.Sounds), waves);
    QCOMPARE(panel.chooser->HoveredSkin(), hovered);
    QCOMPARE(panel.chooser->SelectedSkin(), selected);
    QCOMPARE(panel.Rings(3), rings);
    // The engine and the label must both agree with the tag of the chosen thumbnail, even where
    // another one is hovered.
    const QString tag = panel.thumbnails[selected]->Tag();
    QCOMPARE(panel.game.Card.SetSkinPicture(), tag);
    QCOMPARE(panel.name->text(), SkinChooser::SkinName(tag));
    // The frames never reach inside: every thumbnail still shows its card there.
    for (int i = 0; i < 3; ++i) QVERIFY(ShowsCard0(panel.Thumb(i), panel.ShadeOf(i), false));
}

void TestSkinChooser::previewShowsTheChosenThumbnailWithoutItsFrame() {
    SkinPanel panel(Sheets({"a.png", "b.png", "c.png"}));
    panel.chooser->Load();
    // 0 is already chosen after loading and is chosen again; 2 is a real change.
    for (int16_t chosen : {int16_t(0), int16_t(2)}) {
        panel.chooser->picSkin_MouseMove(chosen); // the hover frame is drawn before the copy
        panel.chooser->picSkin_MouseUp(chosen);
        const QImage preview = panel.currSkin->Image();
        QCOMPARE(preview.size(), QSize(35, 37));
        QCOMPARE(preview, panel.Thumb(chosen).copy(2, 2, 35, 37));
        // That is card 0 from (14, 14) on, with no trace of a frame.
        QCOMPARE(preview.pixelColor(0, 0), SheetMaker::CellPixel(0, 14, 14, panel.ShadeOf(chosen)));
        // The last preview pixel, (34, 36), lies 2 further into the thumbnail and 12 further into
        // the card: 34 + 14 = 48 and 36 + 14 = 50.
        QCOMPARE(preview.pixelColor(34, 36),
                 SheetMaker::CellPixel(0, 48, 50, panel.ShadeOf(chosen)));
    }
}

void TestSkinChooser::clickingTheChosenSkinAgainRedrawsIt() {
    SkinPanel panel(Sheets({"a.png", "b.png"}));
    panel.chooser->Load();
    // Wipes the preview, the label and the engine's picture name, which loading had already set.
    // Left alone, they would pass the checks below even if the click did nothing.
    panel.currSkin->Cls();
    panel.name->setText(QString());
    panel.game.Card.SetSkinPicture(QString());
    panel.game.Sounds.Clear();

    panel.chooser->picSkin_MouseUp(0);

    QCOMPARE(Waves(panel.game.Sounds), std::vector<int>{102});
    QCOMPARE(panel.Rings(2), QStringLiteral("RC"));
    QCOMPARE(panel.currSkin->Image(), panel.Thumb(0).copy(2, 2, 35, 37));
    QCOMPARE(panel.game.Card.SetSkinPicture(), QStringLiteral("a.png"));
    QCOMPARE(panel.name->text(), QStringLiteral("a"));
}

void TestSkinChooser::theNameShowsWholeAsItStands_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    // The label was sized to "sea", so it has to grow with the new name.
    QTest::newRow("longer than the first caption") << "starlight.png"
                                                   << "starlight";
    // A label that guesses its text format would take "<u>" for underlining. A file name cannot
    // contain a slash, so the second tag is an opening one as well.
    QTest::newRow("markup is not read") << "<u>under<u>.png"
                                        << "<u>under<u>";
    QTest::newRow("a byte that is not UTF-8 shows as a replacement character")
        << Latin1("caf\xe9 \xe0 la cr\xe8me.png") << u"caf\ufffd \ufffd la cr\ufffdme"_qs;
}

void TestSkinChooser::theNameShowsWholeAsItStands() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    SkinPanel panel(Sheets({file}));
    panel.chooser->Load();
    QCOMPARE(panel.name->text(), name);
    // The label is wide enough for every character of the name, markup signs included.
    const int needed = panel.name->fontMetrics().horizontalAdvance(name);
    // Were the markup read, the signs would not be drawn and the size hint would cover little more
    // than "under"; the width is therefore measured on the full text.
    QVERIFY2(panel.name->width() >= needed && panel.name->sizeHint().width() >= needed,
             qPrintable(QStringLiteral("%1 wide, %2 needed").arg(panel.name->width()).arg(needed)));
}

void TestSkinChooser::everyMouseButtonSelects_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestSkinChooser::everyMouseButtonSelects() {
    QFETCH(Qt::MouseButton, button);
    SkinPanel panel(Sheets({"a.png", "b.png", "c.png"}));
    panel.chooser->Load();
    panel.window.show();
    // This test sends real mouse events through the widgets instead of calling the handlers, so
    // the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
    panel.game.Sounds.Clear();

    // From outside the thumbnails: the pointer may still stand where an earlier window had it.
    QTest::mouseMove(&panel.window, QPoint(290, 290));
    QTest::mouseMove(panel.thumbnails[1], QPoint(20, 20));
    QCOMPARE(panel.chooser->HoveredSkin(), 1);
    QTest::mouseClick(panel.thumbnails[1], button, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(panel.chooser->SelectedSkin(), 1);
    QCOMPARE(panel.game.Card.SetSkinPicture(), QStringLiteral("b.png"));
    // One entry and one release: the click at the point where the pointer already stands must not
    // count as entering again.
    QCOMPARE(Waves(panel.game.Sounds), (std::vector<int>{104, 102}));
}

void TestSkinChooser::emptyThumbnailsIgnoreTheMouse() {
    SkinPanel panel(Sheets({"a.png", "b.png", "c.png", "d.png", "e.png", "f.png", "g.png"}));
    panel.chooser->Load();
    panel.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
    panel.game.Sounds.Clear();

    // Seven sheets fill slots 0 to 6, which leaves 7 to 11 empty.
    for (int i = 7; i < SkinChooser::ThumbnailCount; ++i) {
        QTest::mouseMove(panel.thumbnails[i], QPoint(10, 10));
        QTest::mouseClick(panel.thumbnails[i], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(AllWhite(panel.Thumb(i)));
    }
    QVERIFY(panel.game.Sounds.Events().empty());
    QCOMPARE(panel.chooser->HoveredSkin(), 0);
    QCOMPARE(panel.chooser->SelectedSkin(), 0);
    QCOMPARE(panel.game.Card.SetSkinPicture(), QStringLiteral("a.png"));

    // The same pointer reaches a thumbnail in use.
    QTest::mouseMove(panel.thumbnails[6], QPoint(10, 10));
    QTest::mouseClick(panel.thumbnails[6], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(Waves(panel.game.Sounds), (std::vector<int>{104, 102}));
    QCOMPARE(panel.chooser->SelectedSkin(), 6);
}

void TestSkinChooser::thumbnailsKeepTheirDrawingWhenRepainted() {
    SkinPanel panel(Sheets({"a.png", "b.png"}));
    panel.chooser->Load();
    // Moves the frame away from where loading put it, so the repaint has to show a later drawing,
    // not the first one.
    panel.chooser->picSkin_MouseMove(1);
    panel.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
    panel.window.hide();
    panel.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
    // Two sheets are loaded, so thumbnail 2 is an empty one that must stay white. Images of
    // different formats never compare equal, hence the conversion of what was grabbed.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(panel.thumbnails[i]->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 panel.Thumb(i));
    QCOMPARE(RingState(panel.thumbnails[1]->grab().toImage(), panel.ShadeOf(1)), 'R');
    QCOMPARE(panel.currSkin->grab().toImage().convertToFormat(QImage::Format_RGB32),
             panel.currSkin->Image());
}

// The window drags itself by presses on its background; a press on a thumbnail is not one.
void TestSkinChooser::pressingAThumbnailDoesNotReachTheWindow() {
    // Counts the presses that reach the background. A plain widget ignores a press and Qt then
    // passes it to the parent, so the canvas has to accept it to keep it from arriving here.
    struct Background : QWidget {
        int Presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++Presses; }
    } background;
    background.resize(100, 100);
    auto* thumbnail = new PictureCanvas(SkinChooser::ThumbnailSize, 0, &background);
    thumbnail->move(50, 50);
    background.show();
    QVERIFY(QTest::qWaitForWindowExposed(&background));

    // The counter has to rise for a press on the free background first; without that, an unchanged
    // count after the press on the thumbnail would prove nothing. The point (10, 10) is clear of
    // the thumbnail, which begins at (50, 50).
    QTest::mousePress(&background, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&background, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(background.Presses, 1);
    QTest::mousePress(thumbnail, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(thumbnail, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(background.Presses, 1);
}

// What a drop into a free slot does with the chooser: draw, count, choose.
void TestSkinChooser::drawingANewSkinIntoAFreeSlot() {
    SkinPanel panel(Sheets({"a.png", "b.png", "c.png", "d.png", "e.png", "f.png", "g.png"}));
    panel.chooser->Load();
    // Written after loading, so the file is in the folder but no thumbnail shows it yet.
    panel.Add({QStringLiteral("new.png"), ArtFile::Sheet});
    panel.game.Sounds.Clear();

    QVERIFY(panel.chooser->DrawThumbnail(7, QStringLiteral("new.png")));
    QCOMPARE(panel.chooser->SkinCount(), 7); // counting is the caller's
    // Must come before the mouse calls: with the count still at 7, index 7 is out of range and
    // would be ignored.
    panel.chooser->SetSkinCount(8);
    // The release comes before the entry here, so the sounds are 102, then 104, the reverse of a
    // usual click.
    panel.chooser->picSkin_MouseUp(7);
    panel.chooser->picSkin_MouseMove(7);

    QCOMPARE(panel.chooser->SelectedSkin(), 7);
    QCOMPARE(panel.chooser->HoveredSkin(), 7);
    QCOMPARE(panel.game.Card.SetSkinPicture(), QStringLiteral("new.png"));
    QCOMPARE(panel.name->text(), QStringLiteral("new"));
    QCOMPARE(Waves(panel.game.Sounds), (std::vector<int>{102, 104}));
    QVERIFY(ShowsCard0(panel.Thumb(7), panel.ShadeOf(7), false));
    QCOMPARE(RingState(panel.Thumb(7), panel.ShadeOf(7)), 'R');
    // Thumbnail 0 was both chosen and hovered after loading, and has now lost its frame to 7.
    QCOMPARE(RingState(panel.Thumb(0), panel.ShadeOf(0)), 'W');

    // The count is held to the number of thumbnails, so 13 becomes 12.
    panel.chooser->SetSkinCount(13);
    QCOMPARE(panel.chooser->SkinCount(), 12);
}

void TestSkinChooser::redrawingAThumbnailClearsTheOldSkin() {
    SkinPanel panel(Sheets({"a.png", "b.png"}));
    panel.chooser->Load();
    const QString path = panel.ArtFolder() + QStringLiteral("small.png");
    // Written without Add, with a fixed shade of 7, so the checks below name that shade instead of
    // asking ShadeOf.
    QVERIFY(SheetMaker::SavePng(SheetMaker::Sheet(20, 20, 7), path));

    QVERIFY(panel.chooser->DrawThumbnail(1, QStringLiteral("small.png")));

    const QImage thumb = panel.Thumb(1);
    QCOMPARE(panel.thumbnails[1]->Tag(), QStringLiteral("small.png"));
    QCOMPARE(thumb.pixelColor(0, 0), SheetMaker::CellPixel(0, 12, 12, 7));
    // The cut begins at 12, so of a 20-pixel card only 20 - 12 = 8 pixels each way are left: 0 to
    // 7 in the thumbnail, with (7, 7) showing the card's last pixel (19, 19).
    QCOMPARE(thumb.pixelColor(7, 7), SheetMaker::CellPixel(0, 19, 19, 7));
    // Beyond the 20-pixel card the thumbnail is white again, not the old skin.
    QCOMPARE(thumb.pixelColor(8, 8), White);
    QCOMPARE(thumb.pixelColor(30, 30), White);
}

void TestSkinChooser::anUnusableFileLeavesTheThumbnailAsItWas() {
    SkinPanel panel(Sheets({"a.png", "b.png"}));
    panel.chooser->Load();
    panel.Add({QStringLiteral("broken.png"), ArtFile::Text});
    // A copy, not a reference: it keeps the old pixels even if a failed call were to draw.
    const QImage before = panel.Thumb(1);

    // Three ways to fail: a file that is no picture, a file that does not exist, and a good file
    // for index 12, one past the last thumbnail.
    QVERIFY(!panel.chooser->DrawThumbnail(1, QStringLiteral("broken.png")));
    QVERIFY(!panel.chooser->DrawThumbnail(1, QStringLiteral("absent.png")));
    QVERIFY(!panel.chooser->DrawThumbnail(12, QStringLiteral("a.png")));

    QCOMPARE(panel.Thumb(1), before);
    QCOMPARE(panel.thumbnails[1]->Tag(), QStringLiteral("b.png"));
    // The clip handed to the chooser still holds the reason of a failed load afterwards, where a
    // caller can read it.
    QVERIFY(!panel.clipTemp.ErrorString().isEmpty());
}

// Supplies main with the application object that the widgets need. The moc output is included
// below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestSkinChooser)
#include "tst_skinchooser.moc"
