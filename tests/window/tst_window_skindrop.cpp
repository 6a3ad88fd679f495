// SPDX-License-Identifier: GPL-3.0-or-later
// Installing a skin by dropping a file on a thumbnail of the real main window: what the
// thumbnails take while a file is dragged over them, where a drop lands, the question before a
// replacement, and every way a drop can fail without losing a skin file.

#include "LocalPath.h"
#include "OutsideFile.h"
#include "PictureCanvas.h"
#include "SheetMaker.h"
#include "SkinChooser.h"
#include "TestFolders.h"
#include "WindowControls.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <csignal>
#include <optional>

namespace {

// The sheet number of a dropped file: far from the numbers of the skins in the folders.
constexpr int DroppedSheet = 14;

// The number is padded to two digits so that order by name equals order by number: Named(12) runs
// from s00.png to s11.png, and s02.png stays ahead of s10.png. Tests rely on this when they take
// entry i of the list as the skin on thumbnail i. A count of 0 gives an empty list, which is the
// window without skins.
QStringList Named(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) names << QStringLiteral("s%1.png").arg(i, 2, 10, QChar('0'));
    return names;
}

// Card 0 of sheet `sheet`, as a thumbnail shows it inside its frame.
bool ShowsSheet(const PictureCanvas& thumbnail, int sheet) {
    // One pixel decides, and it is compared exactly, so the picture must show the card's plain
    // colour at that point.
    return thumbnail.Image().pixelColor(20, 20) == CellColour(sheet, 0);
}

// Stands for "this thumbnail is empty". The comparison includes alpha, so a transparent pixel does
// not pass as white. An image without pixels does pass, because neither loop runs.
bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// A picture file in a downloads folder beside the program folder.
QString Download(WindowFixture& f, const QString& name, int sheet = DroppedSheet) {
    // The folder lies under f.dir and so appears in the TestFolders::Tree listings of that path:
    // call this before taking such a listing, or the new file itself counts as a change. mkpath
    // also succeeds when the folder exists, so one test can make several downloads; a second file
    // of the same name overwrites the first.
    const QString folder = f.dir.path() + "/Downloads/";
    QDir().mkpath(folder);
    MakeSheet(sheet).save(folder + name, "PNG");
    return folder + name;
}

// The order of the paths is kept, which matters because the first entry decides what a drop does.
QList<QUrl> Local(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return urls;
}

// QMimeData is a QObject and cannot be copied, hence the pointer. The drag events keep a bare
// pointer to it, so the caller must hold the data until the last event has been handled.
std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

SkinChooser& Skins(WindowFixture& f) {
    return *f.game->Skins();
}

// Drags `data` over thumbnail `index` as the window system would, which makes the thumbnail
// the target of a drop when it takes the data; whether it does.
bool Enter(PictureCanvas& thumbnail, const QMimeData& data) {
    // Move and link are offered beside copy, so the check for copy at the end has something to
    // tell apart. Under a move the program the file comes from may delete the original itself,
    // while here the window does the moving.
    constexpr Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(10, 10), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the answer can be read from the event right after.
    // The enter event has to come first: Qt passes the later move, leave and drop events to the
    // widget that accepted it.
    QApplication::sendEvent(&thumbnail, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(QPoint(12, 12), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&thumbnail, &move);
    return move.isAccepted() && move.dropAction() == Qt::CopyAction;
}

// Drags `data` over thumbnail `index` and away again; whether the thumbnail took it.
bool DragOver(WindowFixture& f, int index, const QMimeData& data) {
    PictureCanvas& thumbnail = Skins(f).picSkin(static_cast<int16_t>(index));
    const bool taken = Enter(thumbnail, data);
    // Sent whether or not the data was taken, so that no thumbnail stays the target of a drag that
    // is over.
    QDragLeaveEvent leave;
    QApplication::sendEvent(&thumbnail, &leave);
    return taken;
}

// What the window answers the program a drop came from.
const QString Copied = QStringLiteral("copy");
const QString Refused = QStringLiteral("nothing taken");

// Drops `data` on `thumbnail`, which took it while it was dragged over, then lets the window
// handle it; what the window answered.
QString DropOn(PictureCanvas& thumbnail, const QMimeData& data) {
    QDropEvent drop(QPointF(12, 12), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&thumbnail, &drop);
    // The drop is handled once the window system has had its answer.
    QCoreApplication::processEvents();
    if (drop.isAccepted() && drop.dropAction() == Qt::CopyAction) return Copied;
    if (!drop.isAccepted() && drop.dropAction() == Qt::IgnoreAction) return Refused;
    return QStringLiteral("accepted %1, action %2").arg(drop.isAccepted()).arg(drop.dropAction());
}

// Drags `data` onto thumbnail `index` of the menu panel and drops it there; what the window
// answered. Refused while dragged over, it is not dropped: the window system would not.
QString Drop(WindowFixture& f, int index, const QMimeData& data) {
    f.game->imgButton_Click(1);
    f.sounds.Clear();
    PictureCanvas& thumbnail = Skins(f).picSkin(static_cast<int16_t>(index));
    if (!Enter(thumbnail, data)) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(&thumbnail, &leave);
        return Refused;
    }
    return DropOn(thumbnail, data);
}

// What shows beside the pointer while `paths` are dragged over thumbnail `index`.
QString TipWhileDraggedOver(WindowFixture& f, int index, const QStringList& paths) {
    PictureCanvas& thumbnail = Skins(f).picSkin(static_cast<int16_t>(index));
    const auto data = Urls(Local(paths));
    Enter(thumbnail, *data);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QDragLeaveEvent leave;
    QApplication::sendEvent(&thumbnail, &leave);
    return QToolTip::isVisible() ? QStringLiteral("still shown after the drag: ") + tip : tip;
}

QString Drop(WindowFixture& f, int index, const QStringList& paths) {
    return Drop(f, index, *Urls(Local(paths)));
}

// A snapshot for the "nothing changed" checks. The defaulted comparison covers each member, images
// by their content, so a member added here tightens all of those checks at once.
struct Thumbs {
    QList<QImage> Images;
    QStringList Tags;
    int16_t Count, Selected, Hovered;
    QString Chosen, Label;
    bool operator==(const Thumbs&) const = default;
};

Thumbs Catalogue(WindowFixture& f) {
    Thumbs t{{},
             {},
             Skins(f).SkinCount(),
             Skins(f).SelectedSkin(),
             Skins(f).HoveredSkin(),
             f.Card().SetSkinPicture(),
             Controls(*f.game).lblSkinName->text()};
    for (int16_t i = 0; i < SkinChooser::ThumbnailCount; ++i) {
        t.Images << Skins(f).picSkin(i).Image();
        t.Tags << Skins(f).picSkin(i).Tag();
    }
    return t;
}

enum class Failure {
    NotASheet,
    AlreadyInArt,
    NameOfAnotherSkin,
    FullDisk,
    ReplacingAShippedSkinOfAReadOnlyArtFolder,
    NoFolderToWriteTo,
};

} // namespace

// Needed for a test data column of this type. It stands outside the unnamed namespace because the
// macro specialises a Qt template, which has to happen at global scope.
Q_DECLARE_METATYPE(Failure)

class TestWindowSkinDrop : public QObject {
    Q_OBJECT

private slots:
    // Writing past the file size limit of the process raises SIGXFSZ, which ends the program by
    // default. With the signal ignored the write fails with an error instead, and the full disk
    // rows can see how the window handles it.
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }

    void whatTheThumbnailsTake_data();
    void whatTheThumbnailsTake();
    void aDropLandsOnTheFirstFreeThumbnail_data();
    void aDropLandsOnTheFirstFreeThumbnail();
    void replacingASkinAsksFirst_data();
    void replacingASkinAsksFirst();
    void theQuestionBox();
    void onlyTheFirstOfSeveralFilesMovesIn();
    void aDroppedSkinPlaysFromTheNextGame();
    void aFailedDropLosesNoSkinFile_data();
    void aFailedDropLosesNoSkinFile();
    void aReadOnlyArtFolderSendsNewSkinsToThePlayersFolder();
    void thePlayersSkinsFollowTheShippedOnes();
    void aFileChangedSinceItWasDraggedInIsRefusedAtTheDrop();
    void aNameThatIsNotUtf8();
};

void TestWindowSkinDrop::whatTheThumbnailsTake_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a picture file") << "file" << 0 << true;
    QTest::newRow("a picture file on an empty thumbnail") << "file" << 9 << true;
    // This row and "a web address, then a file" carry the same two entries in opposite order, and
    // they differ in the result: the first entry decides.
    QTest::newRow("a file, then a web address") << "file+web" << 1 << true;
    QTest::newRow("a web address") << "web" << 0 << false;
    QTest::newRow("a web address, then a file") << "web+file" << 0 << false;
    QTest::newRow("a folder") << "folder" << 0 << false;
    QTest::newRow("text, no file") << "text" << 0 << false;
    QTest::newRow("nothing listed") << "none" << 0 << false;
}

void TestWindowSkinDrop::whatTheThumbnailsTake() {
    QFETCH(QString, what);
    QFETCH(int, index);
    QFETCH(bool, taken);
    WindowFixture f({"a.png", "b.png"});
    const QString file = Download(f, "new.png");
    const QString folder = f.dir.path() + "/Downloads/pictures.png";
    QVERIFY(QDir().mkpath(folder));
    const QUrl web(QStringLiteral("https://example.org/skin.png"));
    QMimeData data;
    if (what == "file") data.setUrls(Local({file}));
    if (what == "file+web") data.setUrls({QUrl::fromLocalFile(file), web});
    if (what == "web") data.setUrls({web});
    if (what == "web+file") data.setUrls({web, QUrl::fromLocalFile(file)});
    if (what == "folder") data.setUrls(Local({folder}));
    if (what == "text") data.setText(file);
    if (what == "none") data.setUrls({});

    QCOMPARE(DragOver(f, index, data), taken);
    // The preview of the chosen skin takes nothing.
    QVERIFY(!Controls(*f.game).picCurrSkin->acceptDrops());
    if (taken) return;

    // Handed to the drop handler all the same (no window system would): nothing happens.
    const Thumbs before = Catalogue(f);
    const auto files = TestFolders::Tree(f.dir.path());
    f.sounds.Clear();
    auto at = static_cast<int16_t>(index);
    Skins(f).picSkin_OLEDragDrop(at, data.urls());
    QVERIFY(Catalogue(f) == before);
    QCOMPARE(TestFolders::Tree(f.dir.path()), files);
    QVERIFY(f.questions.isEmpty());
    QVERIFY(f.told.isEmpty());
    QVERIFY(f.sounds.Events().empty());
}

void TestWindowSkinDrop::aDropLandsOnTheFirstFreeThumbnail_data() {
    QTest::addColumn<int>("skins");
    QTest::addColumn<int>("droppedOn");
    QTest::addColumn<int>("landsOn");
    QTest::addColumn<IntList>("sounds");
    // Seven skins occupy thumbnails 0 to 6, so a file dropped on 9 lands on 7. Sound 102 belongs
    // to the choosing and 104 to the hovering, as the row without 104 shows.
    QTest::newRow("seven skins, dropped on 9") << 7 << 9 << 7 << IntList{102, 104};
    QTest::newRow("seven skins, dropped on 7") << 7 << 7 << 7 << IntList{102, 104};
    // Eleven skins leave thumbnail 11 as the one free place, so the panel is full afterwards.
    QTest::newRow("eleven skins, dropped on the last") << 11 << 11 << 11 << IntList{102, 104};
    // Thumbnail 0 counts as hovered from the start: entering it again plays nothing.
    QTest::newRow("no skin, dropped on 5") << 0 << 5 << 0 << IntList{102};
}

void TestWindowSkinDrop::aDropLandsOnTheFirstFreeThumbnail() {
    QFETCH(int, skins);
    QFETCH(int, droppedOn);
    QFETCH(int, landsOn);
    QFETCH(IntList, sounds);
    WindowFixture f(Named(skins));
    const QString file = Download(f, "new.png");

    QCOMPARE(Drop(f, droppedOn, {file}), Copied);

    QVERIFY(f.questions.isEmpty());
    QVERIFY2(f.told.isEmpty(), qPrintable(f.told.join('\n')));
    QCOMPARE(Skins(f).SkinCount(), skins + 1);
    const PictureCanvas& thumbnail = Skins(f).picSkin(static_cast<int16_t>(landsOn));
    QCOMPARE(thumbnail.Tag(), QStringLiteral("new.png"));
    QVERIFY(ShowsSheet(thumbnail, DroppedSheet));
    // Chosen as if clicked, then hovered.
    QCOMPARE(Skins(f).SelectedSkin(), landsOn);
    QCOMPARE(Skins(f).HoveredSkin(), landsOn);
    QCOMPARE(f.Card().SetSkinPicture(), QStringLiteral("new.png"));
    QCOMPARE(Controls(*f.game).lblSkinName->text(), QStringLiteral("new"));
    QCOMPARE(f.Sounds(), sounds);
    QCOMPARE(Controls(*f.game).picCurrSkin->Image(), thumbnail.Image().copy(2, 2, 35, 37));
    // Moved: in the art folder now, gone from where it was dropped.
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(QFileInfo(f.ArtFolder() + "new.png").isFile());
    for (int i = landsOn + 1; i < SkinChooser::ThumbnailCount; ++i)
        QVERIFY(AllWhite(Skins(f).picSkin(static_cast<int16_t>(i)).Image()));
}

void TestWindowSkinDrop::replacingASkinAsksFirst_data() {
    QTest::addColumn<int>("skins");
    QTest::addColumn<int>("droppedOn");
    QTest::addColumn<bool>("yes");
    QTest::newRow("three skins, Yes") << 3 << 1 << true;
    QTest::newRow("three skins, No") << 3 << 1 << false;
    // With all twelve thumbnails taken there is no free one to land on, so a replacement is the
    // one way to bring in a new skin.
    QTest::newRow("twelve skins, the last, Yes") << 12 << 11 << true;
    QTest::newRow("twelve skins, the last, No") << 12 << 11 << false;
}

void TestWindowSkinDrop::replacingASkinAsksFirst() {
    QFETCH(int, skins);
    QFETCH(int, droppedOn);
    QFETCH(bool, yes);
    WindowFixture f(Named(skins));
    const QString file = Download(f, "new.png");
    const QString old = Named(skins)[droppedOn];
    f.answer = yes;
    const Thumbs before = Catalogue(f);
    const auto files = TestFolders::Tree(f.dir.path());

    QCOMPARE(Drop(f, droppedOn, {file}), Copied);

    QCOMPARE(f.questions, QStringList{"Are You Sure You want To Replace This Skin !"});
    QVERIFY2(f.told.isEmpty(), qPrintable(f.told.join('\n')));
    QCOMPARE(Skins(f).SkinCount(), skins);
    if (!yes) {
        QVERIFY(Catalogue(f) == before);
        QCOMPARE(TestFolders::Tree(f.dir.path()), files);
        QVERIFY(f.sounds.Events().empty());
        return;
    }
    const PictureCanvas& thumbnail = Skins(f).picSkin(static_cast<int16_t>(droppedOn));
    QCOMPARE(thumbnail.Tag(), QStringLiteral("new.png"));
    QVERIFY(ShowsSheet(thumbnail, DroppedSheet));
    QCOMPARE(Skins(f).SelectedSkin(), droppedOn);
    QCOMPARE(f.Card().SetSkinPicture(), QStringLiteral("new.png"));
    QVERIFY(!QFileInfo::exists(f.ArtFolder() + old));
    QVERIFY(!QFileInfo::exists(file));
    QStringList listed = Named(skins);
    listed[droppedOn] = "new.png";
    listed.sort();
    QCOMPARE(QDir(f.ArtFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), listed);
    // The other thumbnails are as they were.
    for (int i = 0; i < skins; ++i)
        if (i != droppedOn && i != before.Selected)
            QCOMPARE(Catalogue(f).Images[i], before.Images[i]);
}

// Without a question service of the test's own, the window asks with its message box.
void TestWindowSkinDrop::theQuestionBox() {
    WindowFixture f({"a.png", "b.png"}, {}, [](WindowServices& services) { services.Ask = {}; });
    const QString file = Download(f, "new.png");
    const auto files = TestFolders::Tree(f.dir.path());
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    bool modal = false;
    // Looks for the box until it shows, then answers No.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        answer.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        format = box->textFormat();
        modal = box->isModal();
        box->button(QMessageBox::No)->click();
    });
    answer.start(10);

    QCOMPARE(Drop(f, 1, {file}), Copied);

    QCOMPARE(title, QStringLiteral("Quatrelo"));
    QCOMPARE(text, QStringLiteral("Are You Sure You want To Replace This Skin !"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(modal);
    QCOMPARE(TestFolders::Tree(f.dir.path()), files);
    QCOMPARE(Skins(f).picSkin(1).Tag(), QStringLiteral("b.png"));
}

void TestWindowSkinDrop::onlyTheFirstOfSeveralFilesMovesIn() {
    WindowFixture f({"a.png", "b.png"});
    const QString first = Download(f, "first.png", DroppedSheet);
    const QString second = Download(f, "second.png", DroppedSheet + 1);
    const QString text = f.dir.path() + "/Downloads/notes.txt";
    QVERIFY(QFile(text).open(QIODevice::WriteOnly));

    QCOMPARE(Drop(f, 4, {first, second, text}), Copied);

    QCOMPARE(Skins(f).SkinCount(), 3);
    QCOMPARE(Skins(f).picSkin(2).Tag(), QStringLiteral("first.png"));
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(QFileInfo::exists(second));
    QVERIFY(QFileInfo::exists(text));
    QCOMPARE(QDir(f.ArtFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"a.png", "b.png", "first.png"}));
}

// The game on the board keeps its sheet; the next "play" deals from the dropped one.
void TestWindowSkinDrop::aDroppedSkinPlaysFromTheNextGame() {
    WindowFixture f({"a.png", "b.png"});
    f.Play(0, 5, 6);
    QCOMPARE(f.game->PicClip1().GraphicCell(5).pixelColor(10, 10), CellColour(0, 5));

    QCOMPARE(Drop(f, 7, {Download(f, "new.png")}), Copied);
    QCOMPARE(f.game->PicClip1().GraphicCell(5).pixelColor(10, 10), CellColour(0, 5));

    f.Play(0, 5, 6);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.game->PicClip1().GraphicCell(5).pixelColor(10, 10), CellColour(DroppedSheet, 5));
    QCOMPARE(Controls(*f.game).picMat[12]->grab().toImage().pixelColor(30, 30),
             CellColour(DroppedSheet, 5));
}

void TestWindowSkinDrop::aFailedDropLosesNoSkinFile_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("droppedOn");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("toldOf");
    // What the drop's source hears: a refusal seen before the answer is a refusal; a copy that
    // fails is found only once the source has been answered.
    QTest::addColumn<QString>("answer");
    QTest::newRow("not a card sheet")
        << Failure::NotASheet << 0 << false << "is not a card sheet" << Refused;
    QTest::newRow("a file of the art folder itself")
        << Failure::AlreadyInArt << 0 << false << "already lies in a skins folder" << Refused;
    QTest::newRow("named as another skin")
        << Failure::NameOfAnotherSkin << 0 << false << "is not overwritten" << Refused;
    QTest::newRow("a full disk, a new skin")
        << Failure::FullDisk << 5 << false << "could not be copied" << Copied;
    QTest::newRow("a full disk, a replacement")
        << Failure::FullDisk << 1 << true << "could not be copied" << Copied;
    QTest::newRow("a skin of an art folder that cannot be written")
        << Failure::ReplacingAShippedSkinOfAReadOnlyArtFolder << 1 << false << "cannot be replaced"
        << Refused;
    QTest::newRow("no skins folder can be written")
        << Failure::NoFolderToWriteTo << 5 << false << "could not be copied" << Copied;
}

void TestWindowSkinDrop::aFailedDropLosesNoSkinFile() {
    QFETCH(Failure, failure);
    QFETCH(int, droppedOn);
    QFETCH(bool, asked);
    QFETCH(QString, toldOf);
    QFETCH(QString, answer);
    WindowFixture f({"a.png", "b.png", "c.png"});
    QString dropped = Download(f, "new.png");
    bool readOnlyArt = false;
    switch (failure) {
    case Failure::NotASheet:
        dropped = f.dir.path() + "/Downloads/notes.png";
        {
            QFile text(dropped);
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture\n") > 0);
        }
        break;
    case Failure::AlreadyInArt:
        dropped = f.ArtFolder() + "b.png";
        break;
    case Failure::NameOfAnotherSkin:
        dropped = Download(f, "c.png");
        break;
    case Failure::FullDisk:
        break;
    case Failure::ReplacingAShippedSkinOfAReadOnlyArtFolder:
        readOnlyArt = true;
        break;
    case Failure::NoFolderToWriteTo:
        readOnlyArt = true;
        // Where the player's folder would be made lies a file.
        QVERIFY(QDir().mkpath(f.dir.path() + "/share"));
        QVERIFY(QFile(f.dir.path() + "/share/Quatrelo").open(QIODevice::WriteOnly));
        break;
    }
    QString why;
    if (readOnlyArt && !TestFolders::MakeReadOnly(f.ArtFolder(), why)) QSKIP(qPrintable(why));
    const Thumbs before = Catalogue(f);
    const auto files = TestFolders::Tree(f.dir.path());

    // A refusal seen before anything is written shows while the file is dragged over.
    const QString tip = TipWhileDraggedOver(f, droppedOn, {dropped});
    if (answer == Copied) QCOMPARE(tip, QString());
    {
        std::optional<TestFolders::FileSizeLimit> limit;
        if (failure == Failure::FullDisk) {
            limit.emplace(1024); // the sheet is larger
            QVERIFY(limit->Ok());
        }
        QCOMPARE(Drop(f, droppedOn, {dropped}), answer);
    }
    if (readOnlyArt) TestFolders::Restore(f.ArtFolder());

    QCOMPARE(f.questions.size(), asked ? 1 : 0);
    // Told beside the pointer, or once the copy failed.
    const QString message = answer == Refused ? tip : f.told.value(0);
    QCOMPARE(f.told.size(), answer == Refused ? 0 : 1);
    QVERIFY2(message.contains(toldOf), qPrintable(message));
    QVERIFY(message.endsWith("Nothing was changed."));
    QVERIFY(Catalogue(f) == before);
    QCOMPARE(TestFolders::Tree(f.dir.path()), files);
    QVERIFY(f.sounds.Events().empty());
}

// An installed game's art folder cannot be written: new skins go to the player's own folder,
// which the player is told once.
void TestWindowSkinDrop::aReadOnlyArtFolderSendsNewSkinsToThePlayersFolder() {
    auto f = std::make_unique<WindowFixture>(QStringList{"a.png", "b.png"});
    const QString first = Download(*f, "first.png", DroppedSheet);
    const QString second = Download(*f, "second.png", DroppedSheet + 1);
    QString why;
    if (!TestFolders::MakeReadOnly(f->ArtFolder(), why)) QSKIP(qPrintable(why));
    const auto shipped = TestFolders::Tree(f->ArtFolder());

    QCOMPARE(Drop(*f, 6, {first}), Copied);
    QCOMPARE(Drop(*f, 6, {second}), Copied);
    TestFolders::Restore(f->ArtFolder());

    QCOMPARE(f->told.size(), 1);
    QVERIFY2(f->told[0].contains("cannot be written"), qPrintable(f->told[0]));
    QVERIFY(f->told[0].contains(f->UserArtFolder()));
    QCOMPARE(TestFolders::Tree(f->ArtFolder()), shipped);
    QCOMPARE(QDir(f->UserArtFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"first.png", "second.png"}));
    QCOMPARE(Skins(*f).SkinCount(), 4);
    QCOMPARE(Skins(*f).picSkin(3).Tag(), QStringLiteral("second.png"));
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(!QFileInfo::exists(second));

    // A skin of the player's folder is replaced in that folder.
    f->answer = true;
    QCOMPARE(Drop(*f, 2, {Download(*f, "third.png", DroppedSheet + 2)}), Copied);
    QCOMPARE(f->told.size(), 1);
    QCOMPARE(QDir(f->UserArtFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"second.png", "third.png"}));
    QVERIFY(ShowsSheet(Skins(*f).picSkin(2), DroppedSheet + 2));
    f->Play(0, 5, 6);
    QVERIFY(f->errors.isEmpty());
    QCOMPARE(f->game->PicClip1().GraphicCell(5).pixelColor(10, 10),
             CellColour(DroppedSheet + 2, 5));
}

void TestWindowSkinDrop::thePlayersSkinsFollowTheShippedOnes() {
    // Six shipped, eight of the player's, one of them named as a shipped one.
    const QStringList shipped{"f.png", "a.png", "e.png", "b.png", "d.png", "c.png"};
    const QStringList own{"z.png", "y.png", "a.png", "x.png", "w.png", "v.png", "u.png", "t.png"};
    // The sheets are numbered by their place in the two lists, the shipped ones first: f.png is 0,
    // a.png 1, c.png 5, then z.png 6 and so on to t.png 13. The lists are out of order on purpose,
    // so that name order and sheet number cannot be confused.
    WindowFixture f(shipped, own);

    // Six and eight make fourteen. The player's a.png gives way to the shipped one of that name,
    // which leaves thirteen, and z.png, last by name, finds no thumbnail.
    QCOMPARE(Skins(f).SkinCount(), 12);
    const QStringList expected{"a.png", "b.png", "c.png", "d.png", "e.png", "f.png",
                               "t.png", "u.png", "v.png", "w.png", "x.png", "y.png"};
    for (int16_t i = 0; i < 12; ++i) QCOMPARE(Skins(f).picSkin(i).Tag(), expected[i]);
    // The shipped a.png is sheet 1, the player's t.png sheet 13.
    QVERIFY(ShowsSheet(Skins(f).picSkin(0), 1));
    QVERIFY(ShowsSheet(Skins(f).picSkin(6), 13));
    // Chooses t.png as a click would, so that the next game has to load its sheet from the
    // player's folder.
    Skins(f).picSkin_MouseUp(6);
    f.Play(0, 5, 6);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.game->PicClip1().GraphicCell(5).pixelColor(10, 10), CellColour(13, 5));
}

// The file is checked again as it is dropped: one that is no card sheet any more is refused
// then, the program it came from hears that nothing was taken, and the player is told why.
void TestWindowSkinDrop::aFileChangedSinceItWasDraggedInIsRefusedAtTheDrop() {
    WindowFixture f({"a.png", "b.png"});
    const QString file = Download(f, "new.png");
    const auto data = Urls(Local({file}));
    f.game->imgButton_Click(1);
    PictureCanvas& thumbnail = Skins(f).picSkin(4);
    QVERIFY(Enter(thumbnail, *data));
    QVERIFY(SheetMaker::WriteText(file, "now a note\n"));
    const Thumbs before = Catalogue(f);
    const auto files = TestFolders::Tree(f.dir.path());

    QCOMPARE(DropOn(thumbnail, *data), Refused);

    QCOMPARE(f.told.size(), 1);
    QVERIFY2(f.told[0].contains("is not a card sheet"), qPrintable(f.told[0]));
    QVERIFY(Catalogue(f) == before);
    QCOMPARE(TestFolders::Tree(f.dir.path()), files);
}

// A file named in Latin-1, dropped as a file manager sends it (each byte that is not UTF-8 as
// its own escape), beside a file whose name Qt would take it for: the named file moves in, is
// listed at the next start and plays; its name shows with a replacement character.
void TestWindowSkinDrop::aNameThatIsNotUtf8() {
    WindowFixture f({"a.png", "b.png"});
    const QString downloads = f.dir.path() + "/Downloads/";
    const QString dropped = downloads + LocalPath::Decode("caf\xe9.png");
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && MakeSheet(DroppedSheet).save(&buffer, "PNG"));
    QVERIFY(QDir().mkpath(downloads));
    QVERIFY(SheetMaker::WriteText(dropped, png));
    const QString lookAlike = Download(f, "caf?.png", DroppedSheet + 1);
    QMimeData data;
    data.setData("text/uri-list", QUrl::fromLocalFile(downloads).toEncoded() + "caf%E9.png\r\n");

    QCOMPARE(Drop(f, 5, data), Copied);

    QVERIFY2(f.told.isEmpty(), qPrintable(f.told.join('\n')));
    const PictureCanvas& thumbnail = Skins(f).picSkin(2);
    QCOMPARE(LocalPath::Encode(thumbnail.Tag()), QByteArray("caf\xe9.png"));
    QVERIFY(ShowsSheet(thumbnail, DroppedSheet));
    QCOMPARE(Controls(*f.game).lblSkinName->text(), u"caf\ufffd"_qs);
    QVERIFY(!OutsideFile::IsRegular(dropped));
    QVERIFY(OutsideFile::IsRegular(lookAlike));
    QCOMPARE(TestFolders::Tree(f.ArtFolder()).keys(),
             (QStringList{"a.png", "b.png", LocalPath::Decode("caf\xe9.png")}));

    // The next start lists it; "play" deals from it.
    Skins(f).Load();
    QCOMPARE(Skins(f).SkinCount(), 3);
    Skins(f).picSkin_MouseUp(2);
    QCOMPARE(Controls(*f.game).lblSkinName->text(), u"caf\ufffd"_qs);
    f.Play(0, 5, 6);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(f.game->PicClip1().GraphicCell(5).pixelColor(10, 10), CellColour(DroppedSheet, 5));
}

int main(int argc, char** argv) {
    // Before the application object and any thread.
    TestFolders::EnterPrivateMounts();
    QApplication app(argc, argv);
    // Sends the standard paths to separate test locations, so that the tests do not touch the real
    // settings and data of whoever runs them. It has to precede the first window.
    QStandardPaths::setTestModeEnabled(true);
    GameFonts::Load();
    TestWindowSkinDrop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_skindrop.moc"
