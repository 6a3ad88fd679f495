// SPDX-License-Identifier: GPL-3.0-or-later
// The card-sheet cutter: which rectangle each cell number cuts, and how loading fails.

#include "PictureClip.h"
#include "SheetMaker.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

// Checks PictureClip from outside: sheets whose pixels encode their cell and position go in
// through SetPicture or Load, and the cells, the kept picture and the error text are read back. Qt
// Test runs a slot once per row of its _data partner, and QFETCH picks up that row's columns by
// name. The file tests share one temporary folder, so they keep apart by using different file
// names or a subfolder per row. One test leaves the clip aside and calls ReadSheet from a second
// thread while it watches a limit that belongs to the whole process.
class TestPictureClip : public QObject {
    Q_OBJECT

private slots:
    void cellsAreCutRowByRow_data();
    void cellsAreCutRowByRow();
    void namedCells_data();
    void namedCells();
    void cellNumbersOutsideTheSheetGiveNothing();
    void loadingReadsTheContentWhateverTheExtension();
    void failedLoadKeepsTheSheetAndSaysWhy_data();
    void failedLoadKeepsTheSheetAndSaysWhy();
    void hugeHeaderIsRefusedUndecoded();
    void hugeFileIsRefusedUnread();
    void readingSheetsLeavesOtherReadersAlone();
    void reloadingReadsOnlyAChangedFile_data();
    void reloadingReadsOnlyAChangedFile();
    void setPictureRefusesWhatLoadingRefuses_data();
    void setPictureRefusesWhatLoadingRefuses();

private:
    QTemporaryDir dir_;
};

void TestPictureClip::cellsAreCutRowByRow_data() {
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("extraWidth");
    // Both extras are 0 in these rows because SetPicture takes whole cells only; a leftover pixel
    // would make it refuse the sheet.
    QTest::addColumn<int>("extraHeight");
    QTest::newRow("180 x 780: 60 x 60 cells") << 60 << 60 << 0 << 0;
    QTest::newRow("non-square cells") << 45 << 52 << 0 << 0;
    QTest::newRow("smallest sheet, 3 x 13") << 1 << 1 << 0 << 0;
    // 3 x 128 = 384 and 13 x 128 = 1664, so this sheet sits exactly on the limit and must still be
    // taken.
    QTest::newRow("largest sheet, 384 x 1664") << 128 << 128 << 0 << 0;
}

// Compares the four corner pixels of every cell with the colour that SheetMaker gave them. A cut
// that is shifted by one pixel picks up a neighbouring column, row or cell, which changes green,
// blue or red. With 1 x 1 cells the four corners are the same pixel.
void TestPictureClip::cellsAreCutRowByRow() {
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(int, extraWidth);
    QFETCH(int, extraHeight);
    PictureClip clip;
    QVERIFY(clip.SetPicture(SheetMaker::Sheet(cellWidth, cellHeight, 0, extraWidth, extraHeight)));
    QCOMPARE(clip.CellWidth(), cellWidth);
    QCOMPARE(clip.CellHeight(), cellHeight);
    for (int n = 0; n < PictureClip::CellCount; ++n) {
        const QImage cell = clip.GraphicCell(n);
        QCOMPARE(cell.size(), QSize(cellWidth, cellHeight));
        const int right = cellWidth - 1, bottom = cellHeight - 1;
        QCOMPARE(cell.pixelColor(0, 0), SheetMaker::CellPixel(n, 0, 0));
        QCOMPARE(cell.pixelColor(right, bottom), SheetMaker::CellPixel(n, right, bottom));
        QCOMPARE(cell.pixelColor(right, 0), SheetMaker::CellPixel(n, right, 0));
        QCOMPARE(cell.pixelColor(0, bottom), SheetMaker::CellPixel(n, 0, bottom));
    }
}

void TestPictureClip::namedCells_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("0: top left") << 0 << QRect(0, 0, 60, 60);
    QTest::newRow("2: right of the top row") << 2 << QRect(120, 0, 60, 60);
    QTest::newRow("3: left of the second row") << 3 << QRect(0, 60, 60, 60);
    // Row 36 / 3 = 12 and column 36 % 3 = 0, so the cell starts at y = 12 x 60 = 720.
    QTest::newRow("36: the cover, left of the bottom row") << 36 << QRect(0, 720, 60, 60);
    QTest::newRow("38: right of the bottom row") << 38 << QRect(120, 720, 60, 60);
}

// Pins the rectangles to written-out numbers, then checks that GraphicCell cuts that same
// rectangle from the kept picture, so that CellRect and GraphicCell cannot drift apart.
void TestPictureClip::namedCells() {
    QFETCH(int, cell);
    QFETCH(QRect, rect);
    PictureClip clip;
    QVERIFY(clip.SetPicture(SheetMaker::Sheet(60, 60))); // 180 x 780
    QCOMPARE(clip.CellRect(cell), rect);
    QCOMPARE(clip.GraphicCell(cell), clip.Picture().copy(rect));
}

void TestPictureClip::cellNumbersOutsideTheSheetGiveNothing() {
    PictureClip clip;
    QVERIFY(clip.GraphicCell(0).isNull()); // nothing loaded yet
    QVERIFY(clip.SetPicture(SheetMaker::Sheet(10, 10)));
    QVERIFY(clip.GraphicCell(-1).isNull());
    // 3 x 13 cells are numbered 0 to 38, so 39 is the first number past the end.
    QVERIFY(clip.GraphicCell(39).isNull());
    QVERIFY(!clip.GraphicCell(38).isNull());
}

void TestPictureClip::loadingReadsTheContentWhateverTheExtension() {
    QVERIFY(dir_.isValid());
    const QImage sheet = SheetMaker::Sheet(20, 30, 7);
    // The same PNG bytes go under each name, so "png.bmp" has an extension that contradicts its
    // content and the last name has none at all.
    for (const QString& name :
         {QStringLiteral("png.png"), QStringLiteral("png.bmp"), QStringLiteral("no-extension")}) {
        const QString path = dir_.filePath(name);
        QVERIFY(SheetMaker::SavePng(sheet, path));
        PictureClip clip;
        QVERIFY2(clip.Load(path), qPrintable(clip.ErrorString()));
        QCOMPARE(clip.Picture().size(), QSize(60, 390));
        // Cell 4 is column 1 of row 1, so its pixel (3, 5) is sheet pixel (23, 35). Its red is 5 x
        // 4 + 7 = 27; the shade of 7 shows that the pixels came from this file.
        QCOMPARE(clip.GraphicCell(4).pixelColor(3, 5), SheetMaker::CellPixel(4, 3, 5, 7));
        QVERIFY(clip.ErrorString().isEmpty());
    }
}

void TestPictureClip::failedLoadKeepsTheSheetAndSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");   // written as the file's content unless empty
    QTest::addColumn<QSize>("pictureSize"); // saved as a sheet picture when valid
    QTest::addColumn<QString>("errorHas");
    QTest::newRow("missing") << "missing.png" << QByteArray() << QSize() << "not found";
    QTest::newRow("a folder") << "folder" << QByteArray() << QSize() << "not a regular file";
    QTest::newRow("text") << "notes.png" << QByteArray("not a picture\n") << QSize() << "notes.png";
    // QByteArray("") is empty but not null, and the test body asks isNull(), so a file of zero
    // bytes is written here. The QByteArray() of the other rows is null and writes nothing.
    QTest::newRow("empty file") << "empty.png" << QByteArray("") << QSize() << "empty.png";
    // The height of 130 would divide by 13; the width alone is at fault, and the answer must be
    // "too small" rather than the message about whole pixels.
    QTest::newRow("narrower than 3")
        << "narrow.png" << QByteArray() << QSize(2, 130) << "too small";
    QTest::newRow("lower than 13") << "low.png" << QByteArray() << QSize(30, 12) << "too small";
    // Cells of a fraction of a pixel: 33 1/3 x 7 9/13 would show as slivers.
    QTest::newRow("100 x 100")
        << "square.png" << QByteArray() << QSize(100, 100)
        << "100 x 100 pixels, which do not divide into 13 rows and 3 columns of whole pixels";
    // 182 = 3 x 60 + 2 and 792 = 13 x 60 + 12: within the size limits, so it is the division that
    // refuses it.
    QTest::newRow("2 and 12 pixels over 60 x 60 cells")
        << "over.png" << QByteArray() << QSize(182, 792) << "do not divide into 13 rows";
    // 385 does not divide by 3 either, so the expected text also fixes the order of the checks:
    // the size limit answers before the division does.
    QTest::newRow("wider than 384")
        << "wide.png" << QByteArray() << QSize(385, 1664) << "385 x 1664 pixels, too large";
    QTest::newRow("higher than 1664")
        << "high.png" << QByteArray() << QSize(384, 1665) << "384 x 1665 pixels, too large";
    // Refused without being opened: a pipe would block the reader until a writer came.
    QTest::newRow("a pipe") << "pipe" << QByteArray() << QSize() << "not a regular file";
    QTest::newRow("a link to a pipe")
        << "link to pipe" << QByteArray() << QSize() << "not a regular file";
    // Reading /dev/zero never reaches an end, so the link has to be judged by what it leads to
    // before any reading starts.
    QTest::newRow("a link to /dev/zero")
        << "link to zero" << QByteArray() << QSize() << "not a regular file";
}

// Builds the one thing that the row describes at `path`, loads it into a clip that already holds a
// good sheet, and expects three results: Load returns false, the error contains the row's text,
// and the earlier sheet is unchanged. The "missing" row matches none of the conditions below, so
// nothing is created for it.
void TestPictureClip::failedLoadKeepsTheSheetAndSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QSize, pictureSize);
    QFETCH(QString, errorHas);
    QVERIFY(dir_.isValid());
    // Each row gets a folder named after its tag. A tag with slashes in it, such as "a link to
    // /dev/zero", becomes nested folders, which mkpath creates in one go.
    const QString path = dir_.filePath(QTest::currentDataTag() + QStringLiteral("/") + name);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (name == QLatin1String("folder")) QVERIFY(QDir().mkpath(path));
    const QString pipe = QFileInfo(path).path() + QStringLiteral("/fifo");
    // Both pipe rows match here. The pipe is made under a neighbouring name first, then either
    // moved to `path` or left there as the target of the link.
    if (name.contains(QLatin1String("pipe")))
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (name == QLatin1String("pipe")) QVERIFY(QFile::rename(pipe, path));
    if (name == QLatin1String("link to pipe")) QVERIFY(QFile::link(pipe, path));
    if (name == QLatin1String("link to zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    if (!text.isNull()) QVERIFY(SheetMaker::WriteText(path, text));
    // A default QSize() is -1 x -1 and so not valid, which is how the rows without a picture skip
    // this.
    if (pictureSize.isValid()) {
        QImage picture(pictureSize, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(SheetMaker::SavePng(picture, path));
    }

    PictureClip clip;
    const QImage before = SheetMaker::Sheet(60, 60);
    QVERIFY(clip.SetPicture(before));
    QVERIFY(!clip.Load(path));
    QVERIFY2(clip.ErrorString().contains(errorHas, Qt::CaseInsensitive),
             qPrintable(clip.ErrorString()));
    QCOMPARE(clip.Picture(), before);
}

// The size in a picture's header is checked before anything is decoded: a header that claims
// 5000 x 5000 pixels (100 MB decoded) is refused for its size, not read and then found broken.
void TestPictureClip::hugeHeaderIsRefusedUndecoded() {
    QVERIFY(dir_.isValid());
    QByteArray bmp;
    QBuffer buffer(&bmp);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // Starts from a real 3 x 13 picture, so that the changed size fields are the one thing wrong
    // with the file.
    QVERIFY(SheetMaker::Sheet(1, 1).save(&buffer, "BMP"));
    buffer.close();
    // Width and height are the 32-bit fields at bytes 18 and 22 of the header.
    const auto put = [&](int at, quint32 value) {
        // Lowest byte first, as BMP stores its numbers: 5000 is 0x1388, so the four bytes become
        // 88 13 00 00.
        for (int k = 0; k < 4; ++k) bmp[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    put(18, 5000);
    put(22, 5000);
    const QString path = dir_.filePath(QStringLiteral("claims-5000.bmp"));
    QVERIFY(SheetMaker::WriteText(path, bmp));
    PictureClip clip;
    QVERIFY(!clip.Load(path));
    QVERIFY2(clip.ErrorString().contains(QStringLiteral("5000 x 5000 pixels, too large for a card "
                                                        "sheet (at most 384 x 1664)")),
             qPrintable(clip.ErrorString()));
    QVERIFY(clip.IsNull());
}

// Sheets are read on workers while the window reads its own pictures, the largest of them (the
// background at 3x) far beyond any sheet: reading a sheet must never narrow what another reader
// of the process may decode, not even for a moment.
void TestPictureClip::readingSheetsLeavesOtherReadersAlone() {
    QVERIFY(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("worker.png"));
    QVERIFY(SheetMaker::SavePng(SheetMaker::Sheet(60, 60, 3), path));
    // The allocation limit is a static setting of QImageReader, shared by every reader in the
    // process, so a change made on the worker would be seen from this thread.
    const int limit = QImageReader::allocationLimit();
    std::atomic<bool> done{false};
    std::atomic<int> loaded{0};
    // The worker counts its successes instead of using the QVERIFY macros, which report a failure
    // by returning from the function they stand in. It holds references to this function's locals,
    // so it has to end before they do.
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i) {
            if (!PictureClip::ReadSheet(path).isNull()) ++loaded;
        }
        done = true;
    });
    // Samples the limit without pause while the worker reads. `lowest` starts at the normal value
    // and can only go down, so a single low sample is remembered.
    int lowest = limit;
    while (!done) lowest = std::min(lowest, QImageReader::allocationLimit());
    // Has to come before the checks: a failing QCOMPARE returns at once, and destroying a thread
    // that was not joined ends the whole program.
    worker.join();
    QCOMPARE(loaded.load(), 300);
    QCOMPARE(lowest, limit);
    // Also catches a limit that was left raised, which the minimum above cannot show.
    QCOMPARE(QImageReader::allocationLimit(), limit);
}

// A file larger than any sheet could need is refused unread (the file is sparse: no disk used).
void TestPictureClip::hugeFileIsRefusedUnread() {
    QVERIFY(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("huge.png"));
    QVERIFY(SheetMaker::SavePng(SheetMaker::Sheet(20, 20), path));
    QFile file(path);
    // Growing the file appends zeros after the complete PNG, so the picture itself stays readable
    // and size is the only reason to refuse it.
    QVERIFY(file.resize(PictureClip::MaxFileBytes + 1));
    PictureClip clip;
    QVERIFY(!clip.Load(path));
    QVERIFY2(clip.ErrorString().contains(QStringLiteral("larger than 16 MB")),
             qPrintable(clip.ErrorString()));
    // Exactly MaxFileBytes is still allowed. The same clip loads it, so the earlier refusal does
    // not stick.
    QVERIFY(file.resize(PictureClip::MaxFileBytes));
    QVERIFY2(clip.Load(path), qPrintable(clip.ErrorString()));
}

namespace {

// Gives a whole BMP file in memory, 12 x 52 pixels by default; a cellWidth of 5 makes it 15 x 52
// and so a file of another size.
QByteArray SheetBytes(int shade, int cellWidth = 4) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Uncompressed: sheets of one size give files of one size, whatever their pixels.
    SheetMaker::Sheet(cellWidth, 4, shade).save(&buffer, "BMP");
    return bytes;
}

// Sets the access and the modification time to the same moment. With the flags at 0 a link is
// followed, so the file behind it would be stamped.
bool SetModified(const QString& path, qint64 seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

// Every game loads its sheet again: the file is read only when it can hold another picture
// than the one read last, which the disk tells by the file the path leads to, its size and its
// modification time. The new content is always another picture, so a sheet kept from before
// shows as the old shade.
void TestPictureClip::reloadingReadsOnlyAChangedFile_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("readAgain");
    // WriteText truncates and refills the same file, and the time is put back, so none of the
    // three signs differs. The clip is expected to go on showing the old shade.
    QTest::newRow("rewritten, size and time kept") << "rewrite" << false;
    QTest::newRow("rewritten a second later") << "later" << true;
    QTest::newRow("rewritten a nanosecond later") << "nanosecond" << true;
    QTest::newRow("another size, time kept") << "size" << true;
    QTest::newRow("replaced by another file, size and time kept") << "rename" << true;
    QTest::newRow("the link leads to another file, size and time kept") << "relink" << true;
    // The file is changed just as in the first row, yet must be read this time: after a failed
    // load the clip may not rely on what it read before.
    QTest::newRow("a failed load between") << "failed" << true;
}

// Loads a sheet of shade 1, makes the row's change with shade 2 and loads again. The red of cell 2
// tells which content the clip shows: 5 x 2 + 1 = 11 for the old, 12 for the new.
void TestPictureClip::reloadingReadsOnlyAChangedFile() {
    QFETCH(QString, change);
    QFETCH(bool, readAgain);
    QVERIFY(dir_.isValid());
    const QString folder = dir_.filePath(QStringLiteral("reload ") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/sheet.bmp");
    const QString other = folder + QStringLiteral("/other.bmp");
    // A fixed time, so that a rewritten file can be given exactly the same stamp again.
    const qint64 when = 1700000000;
    const bool linked = change == QLatin1String("relink");
    const QString target = linked ? folder + QStringLiteral("/first.bmp") : path;
    QVERIFY(SheetMaker::WriteText(target, SheetBytes(1)));
    QVERIFY(SetModified(target, when, 500));
    if (linked) QVERIFY(QFile::link(target, path));

    PictureClip clip;
    QVERIFY2(clip.Load(path), qPrintable(clip.ErrorString()));
    QCOMPARE(clip.GraphicCell(2).pixelColor(1, 1), SheetMaker::CellPixel(2, 1, 1, 1));

    if (change == QLatin1String("rewrite") || change == QLatin1String("later") ||
        change == QLatin1String("nanosecond")) {
        QVERIFY(SheetMaker::WriteText(path, SheetBytes(2)));
        // The stamp must follow the write, which sets the modification time to the present. Only
        // the row's own part moves: one second, or 500 to 501 nanoseconds.
        QVERIFY(SetModified(path, when + (change == QLatin1String("later") ? 1 : 0),
                            change == QLatin1String("nanosecond") ? 501 : 500));
    } else if (change == QLatin1String("size")) {
        QVERIFY(SheetMaker::WriteText(path, SheetBytes(2, 5)));
        QVERIFY(SetModified(path, when, 500));
    } else if (change == QLatin1String("rename")) {
        QVERIFY(SheetMaker::WriteText(other, SheetBytes(2)));
        QVERIFY(SetModified(other, when, 500));
        // The system's rename replaces an existing file, whereas QFile::rename refuses to. The
        // path then leads to a different file with equal size and time.
        QCOMPARE(
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    } else if (linked) {
        QVERIFY(SheetMaker::WriteText(other, SheetBytes(2)));
        QVERIFY(SetModified(other, when, 500));
        // Removes the link and not the file behind it; QFile::link does not overwrite an existing
        // name.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(other, path));
    } else if (change == QLatin1String("failed")) {
        // `other` is not written in this row, so this load fails and comes between the two good
        // ones.
        QVERIFY(!clip.Load(other)); // missing
        QVERIFY(SheetMaker::WriteText(path, SheetBytes(2)));
        QVERIFY(SetModified(path, when, 500));
    }
    QVERIFY2(clip.Load(path), qPrintable(clip.ErrorString()));
    QVERIFY(clip.ErrorString().isEmpty());
    QCOMPARE(clip.GraphicCell(2).pixelColor(1, 1),
             SheetMaker::CellPixel(2, 1, 1, readAgain ? 2 : 1));
}

void TestPictureClip::setPictureRefusesWhatLoadingRefuses_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("taken");
    QTest::newRow("largest") << PictureClip::MaxSize << true;
    QTest::newRow("a pixel wider") << PictureClip::MaxSize + QSize(1, 0) << false;
    QTest::newRow("a pixel higher") << PictureClip::MaxSize + QSize(0, 1) << false;
    QTest::newRow("too small") << QSize(2, 13) << false;
    QTest::newRow("100 x 100, no whole cells") << QSize(100, 100) << false;
    // 181 = 3 x 60 + 1, while 780 = 13 x 60 fits.
    QTest::newRow("a pixel over whole cells") << QSize(181, 780) << false;
}

// The clip is new for each row, so a refused picture must leave it null with an error text, and an
// accepted one must leave it filled with no error.
void TestPictureClip::setPictureRefusesWhatLoadingRefuses() {
    QFETCH(QSize, size);
    QFETCH(bool, taken);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    PictureClip clip;
    QCOMPARE(clip.SetPicture(picture), taken);
    QCOMPARE(clip.IsNull(), !taken);
    QCOMPARE(clip.ErrorString().isEmpty(), taken);
}

QTEST_MAIN(TestPictureClip)
#include "tst_pictureclip.moc"
