// SPDX-License-Identifier: GPL-3.0-or-later
// The rules window: its text read once per opening from a single-byte file, never blocking on
// what lies at the path; its place beside the main window; its button; and its life as a window
// owned by the main window.

#include "ContrastRatio.h"
#include "ControlLabel.h"
#include "GameFonts.h"
#include "RecordingSoundSink.h"
#include "RulesText.h"
#include "RulesWindow.h"
#include "ShapeWidget.h"
#include "Windows1252.h"
#include "frmInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <sys/stat.h>

namespace {

double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(a.rgb(), b.rgb());
}

QColor CaptionColour(const frmInfo& w) {
    return w.lblCaption->palette().color(QPalette::WindowText);
}

// A program folder of its own, with a main window standing in for the game's.
struct RulesFixture {
    RulesFixture() : rules(dir.path(), &sounds) {
        owner.setFixedSize(399, 411);
        owner.move(500, 120);
        owner.show();
        QVERIFY2(QTest::qWaitForWindowExposed(&owner), "the owner was never shown");
    }
    void Write(const QByteArray& bytes) {
        QDir(dir.path()).mkpath("Res");
        QFile file(RulesText::Path(dir.path()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    frmInfo& Open() {
        rules.Open(&owner);
        return *rules.Window();
    }
    // Lets a window closed with delete-on-close go.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    RecordingSoundSink sounds;
    QWidget owner;
    RulesWindow rules;
};

} // namespace

class RulesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void decodesTheSingleByteCodePage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Lines of 4") << QStringLiteral("Lines of 4");
        QTest::newRow("latin-1 range") << QByteArray("4 \xd7 4, caf\xe9, \xff")
                                       << QStringLiteral("4 \u00d7 4, caf\u00e9, \u00ff");
        QTest::newRow("typographic marks")
            << QByteArray("\x80 \x85 \x91x\x92 \x93y\x94 \x96 \x97 \x99")
            << QStringLiteral("\u20ac \u2026 \u2018x\u2019 \u201cy\u201d \u2013 \u2014 \u2122");
        QTest::newRow("bytes without a character")
            << QByteArray("a\x81\x8d\x8f\x90\x9d"
                          "b")
            << QStringLiteral("a\ufffd\ufffd\ufffd\ufffd\ufffdb");
        // UTF-8 is not guessed at: its two bytes are two characters.
        QTest::newRow("utf-8 is read byte by byte")
            << QByteArray("\xc3\x97") << QStringLiteral("\u00c3\u2014");
    }
    void decodesTheSingleByteCodePage() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FromWindows1252(bytes), text);
    }

    // The file as shipped: single-byte text with CRLF lines, every byte a character.
    void shippedRulesAreSingleByteCrlfText() {
        for (const QString& path :
             {QStringLiteral(RULES_SOURCE), QStringLiteral(STAGE_DIR "/Res/Quatrelo rules.txt")}) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray bytes = file.readAll();
            QVERIFY(!bytes.isEmpty() && bytes.size() < RulesText::MaxBytes);
            QVERIFY(bytes.endsWith("\r\n"));
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                if (bytes[i] == '\n') QVERIFY2(i > 0 && bytes[i - 1] == '\r', "a bare line feed");
                if (bytes[i] == '\r') QVERIFY2(bytes.mid(i + 1, 1) == "\n", "a bare return");
            }
            QVERIFY2(!FromWindows1252(bytes).contains(QChar(0xFFFD)), "a byte with no character");
        }
        // The staged copy is the source, byte for byte.
        QFile source(QStringLiteral(RULES_SOURCE)), staged(STAGE_DIR "/Res/Quatrelo rules.txt");
        QVERIFY(source.open(QIODevice::ReadOnly) && staged.open(QIODevice::ReadOnly));
        QCOMPARE(staged.readAll(), source.readAll());
    }

    void readsTheFileWithItsLineBreaks() {
        RulesFixture f;
        f.Write("QUATRELO \x96 THE RULES\r\n\r\nA line\rAnother\r\n");
        QCOMPARE(RulesText::Read(f.dir.path()),
                 QStringLiteral("QUATRELO \u2013 THE RULES\n\nA line\nAnother\n"));
        frmInfo& w = f.Open();
        QCOMPARE(w.Text1->toPlainText(),
                 QStringLiteral("QUATRELO \u2013 THE RULES\n\nA line\nAnother\n"));
        QVERIFY(w.Text1->isReadOnly());
    }

    // Whatever lies at the path, the window opens at once; the box shows nothing.
    void nothingReadableLeavesTheBoxEmpty_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no file") << "absent";
        QTest::newRow("no Res folder") << "nofolder";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe with no writer") << "fifo";
        QTest::newRow("an empty file") << "empty";
    }
    void nothingReadableLeavesTheBoxEmpty() {
        QFETCH(QString, kind);
        RulesFixture f;
        const QString path = RulesText::Path(f.dir.path());
        if (kind != "nofolder") QDir(f.dir.path()).mkpath("Res");
        if (kind == "folder") QVERIFY(QDir().mkpath(path));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "empty") f.Write({});
        frmInfo& w = f.Open();
        QVERIFY(w.isVisible());
        QCOMPARE(w.Text1->toPlainText(), QString());
    }

    // A file larger than the cap shows its first MaxBytes bytes. The window shows at once with
    // the first part of the text; the rest follows from the event loop, whole, while the view
    // stays at the top.
    void aHugeFileShowsItsBeginning() {
        RulesFixture f;
        QByteArray bytes(3 * RulesText::MaxBytes, 'x');
        for (qsizetype i = 79; i < bytes.size(); i += 80) bytes[i] = '\n';
        f.Write(bytes);
        const QString text = RulesText::Read(f.dir.path());
        QCOMPARE(text.size(), qsizetype(RulesText::MaxBytes));
        QCOMPARE(text, QString::fromLatin1(bytes.first(RulesText::MaxBytes)));

        frmInfo& w = f.Open();
        QVERIFY(w.isVisible());
        QVERIFY(!w.TextComplete());
        const QString first = w.Text1->toPlainText();
        QVERIFY(!first.isEmpty() && first.size() <= RulesText::PartLength);
        QVERIFY(first.endsWith('\n'));
        QVERIFY(text.startsWith(first));
        QTRY_VERIFY_WITH_TIMEOUT(w.TextComplete(), 20000);
        QCOMPARE(w.Text1->toPlainText(), text);
        QCOMPARE(w.Text1->verticalScrollBar()->value(), 0);
        QVERIFY(w.Text1->verticalScrollBar()->maximum() > 0);
    }

    // Damage in the text: every run of control characters (NUL above all) shows as one
    // replacement character; tabs and line breaks stay; a line longer than the box lays out in
    // good time is broken at its last space within that length, else at the length.
    void showsDamageAndBreaksOverlongLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const qsizetype max = RulesText::MaxLineLength;
        QTest::newRow("plain text")
            << QStringLiteral("Rules\n\tfour\n") << QStringLiteral("Rules\n\tfour\n");
        QTest::newRow("a run of NULs") << QString("a") + QString(5000, QChar(0)) + "b\n"
                                       << QStringLiteral("a\ufffdb\n");
        QTest::newRow("other controls") << QStringLiteral("a\x01\x1b[1mb\x7f\x0c\x0b"
                                                          "c")
                                        << QStringLiteral("a\ufffd[1mb\ufffdc");
        QTest::newRow("NULs on lines of their own")
            << QString(3, QChar(0)) + "\n" + QString(3, QChar(0))
            << QStringLiteral("\ufffd\n\ufffd");
        QTest::newRow("a line of the longest length") << QString(max, 'x') << QString(max, 'x');
        QTest::newRow("one too long, no space")
            << QString(max + 1, 'x') << QString(max, 'x') + "\nx";
        QTest::newRow("a long line without a space")
            << QString(2 * max + 5, 'x') + "\nend"
            << QString(max, 'x') + "\n" + QString(max, 'x') + "\nxxxxx\nend";
        QTest::newRow("broken at the last space")
            << QString(max - 10, 'a') + " " + QString(20, 'b')
            << QString(max - 10, 'a') + "\n" + QString(20, 'b');
        QTest::newRow("a space just past the length does not count")
            << QString(max, 'a') + " b" << QString(max, 'a') + "\n b";
    }
    void showsDamageAndBreaksOverlongLines() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(RulesText::Showable(text), shown);
    }

    // Damaged files within the cap (and a sparse one far past it) open at once and end up as
    // lines the box lays out in good time, no longer than the longest length, free of control
    // characters; all of what can be read is there.
    void damagedFilesOpenWithBrokenLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("sparse");      // a file of that many zero bytes, none written
        QTest::addColumn<QString>("shown");      // the whole text, or empty to check only its shape
        QTest::addColumn<QString>("linesBegin"); // what every line begins with
        QTest::addColumn<int>("lines");          // lines of text, the empty last block not counted
        const int max = int(RulesText::MaxLineLength);
        const int mib = int(RulesText::MaxBytes);
        QTest::newRow("1 MiB of NUL bytes")
            << QByteArray(mib, '\0') << qint64(0) << QStringLiteral("\ufffd") << QString() << 1;
        QTest::newRow("a sparse file of 1 GB")
            << QByteArray() << qint64(1) << QStringLiteral("\ufffd") << QString() << 1;
        QTest::newRow("1 MiB of words without a line break")
            << QByteArray("word ").repeated(mib / 5 + 1).first(mib) << qint64(0) << QString()
            << QStringLiteral("word") << (mib + max - 1) / max;
        QTest::newRow("1 MiB of one letter") << QByteArray(mib, 'x') << qint64(0) << QString()
                                             << QStringLiteral("x") << (mib + max - 1) / max;
        QTest::newRow("1 MiB of line breaks")
            << QByteArray(mib, '\n') << qint64(0) << QString(mib, '\n') << QString() << mib;
        QTest::newRow("text with NULs inside")
            << QByteArray("Rules\r\n\0\0\0\0 and more\r\n", 21) << qint64(0)
            << QStringLiteral("Rules\n\ufffd and more\n") << QString() << 2;
    }
    void damagedFilesOpenWithBrokenLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, sparse);
        QFETCH(QString, shown);
        QFETCH(QString, linesBegin);
        QFETCH(int, lines);
        RulesFixture f;
        f.Write(bytes);
        if (sparse) QVERIFY(QFile::resize(RulesText::Path(f.dir.path()), qint64(1) << 30));
        frmInfo& w = f.Open();
        QVERIFY(w.isVisible());
        QVERIFY(!w.Text1->toPlainText().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(w.TextComplete(), 20000);
        const QTextDocument* document = w.Text1->document();
        const QString text = document->toPlainText();
        if (!shown.isEmpty()) QCOMPARE(text, shown);
        const bool endsWithBreak = text.endsWith('\n');
        QCOMPARE(document->blockCount() - (endsWithBreak ? 1 : 0), lines);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QVERIFY2(block.length() - 1 <= RulesText::MaxLineLength,
                     qPrintable(QString::number(block.length())));
            if (block.length() > 1) QVERIFY(block.text().startsWith(linesBegin));
        }
        for (const QChar c : text) {
            QVERIFY2(c == '\n' || c == '\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7f),
                     qPrintable(QString::number(c.unicode(), 16)));
        }
        QCOMPARE(w.Text1->verticalScrollBar()->value(), 0);
    }

    // A window closed while its text is still going in goes cleanly; "more" reads anew.
    void closedWhileTheTextGoesIn() {
        RulesFixture f;
        f.Write(QByteArray(RulesText::MaxBytes, '\n'));
        QPointer<frmInfo> w(&f.Open());
        QVERIFY(!w->TextComplete());
        w->close();
        RulesFixture::Settle();
        QVERIFY(w.isNull());
        QTest::qWait(20);
        f.Write("after\r\n");
        frmInfo& again = f.Open();
        QVERIFY(again.TextComplete());
        QCOMPARE(again.Text1->toPlainText(), QStringLiteral("after\n"));
    }

    // A text longer than the box scrolls up and down; a long line wraps at the box's width.
    void aLongTextScrollsAndWraps() {
        RulesFixture f;
        QByteArray bytes;
        for (int i = 0; i < 120; ++i) bytes += "Line " + QByteArray::number(i) + "\r\n";
        bytes += QByteArray("word ").repeated(200) + "\r\n";
        f.Write(bytes);
        frmInfo& w = f.Open();
        QScrollBar* down = w.Text1->verticalScrollBar();
        QVERIFY(down->isVisible());
        QVERIFY(down->maximum() > 0);
        QVERIFY(!w.Text1->horizontalScrollBar()->isVisible());
        QCOMPARE(w.Text1->horizontalScrollBar()->maximum(), 0);
        const QTextBlock last = w.Text1->document()->findBlockByNumber(120);
        QVERIFY(last.text().startsWith("word "));
        QVERIFY(last.layout()->lineCount() > 1);
        down->setValue(down->maximum());
        QCOMPARE(down->value(), down->maximum());
    }

    // One window; opening it again moves it back and reads nothing; closed, it is made anew.
    void readsOncePerOpening() {
        RulesFixture f;
        f.Write("first\r\n");
        frmInfo* first = &f.Open();
        QCOMPARE(first->Text1->toPlainText(), QStringLiteral("first\n"));
        f.Write("second\r\n");
        first->move(0, 0);
        QCOMPARE(&f.Open(), first);
        QCOMPARE(first->Text1->toPlainText(), QStringLiteral("first\n"));
        QCOMPARE(first->pos(),
                 RulesWindow::Beside(f.owner.frameGeometry(), first->frameGeometry().size(),
                                     f.owner.screen()->availableGeometry()));
        first->close();
        RulesFixture::Settle();
        QVERIFY(f.rules.Window() == nullptr);
        QCOMPARE(f.Open().Text1->toPlainText(), QStringLiteral("second\n"));
    }

    // Beside the main window, 200 twips (13 pixels) left of it and level with its top.
    void placedBesideTheMainWindow() {
        RulesFixture f;
        frmInfo& w = f.Open();
        QCOMPARE(w.size(), frmInfo::ClientSize);
        // The right edge of its frame, whatever the frame's width.
        const int frame = w.frameGeometry().width();
        QVERIFY(frame >= 314);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(500 - 13 - frame, 120));
        QCOMPARE(w.parentWidget(), &f.owner);
        QVERIFY(w.isWindow());
        f.owner.move(520, 100);
        f.Open();
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(520 - 13 - frame, 100));
    }

    void besideKeepsTheWindowOnTheScreen_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("at");
        const QRect wide(0, 0, 1400, 900);
        QTest::newRow("room on the left")
            << QRect(QPoint(600, 50), QSize(399, 411)) << wide << QPoint(600 - 13 - 320, 50);
        QTest::newRow("just room on the left")
            << QRect(QPoint(333, 50), QSize(399, 411)) << wide << QPoint(0, 50);
        QTest::newRow("off the left: to the right")
            << QRect(QPoint(100, 50), QSize(399, 411)) << wide << QPoint(100 + 399 + 13, 50);
        QTest::newRow("no room either side: the screen's edge")
            << QRect(QPoint(100, 50), QSize(399, 411)) << QRect(0, 0, 800, 600) << QPoint(0, 50);
        QTest::newRow("a screen that does not start at 0")
            << QRect(QPoint(1500, 50), QSize(399, 411)) << QRect(1400, 30, 1400, 900)
            << QPoint(1500 + 399 + 13, 50);
        QTest::newRow("owner above the screen")
            << QRect(QPoint(600, -80), QSize(399, 411)) << wide << QPoint(600 - 13 - 320, 0);
    }
    void besideKeepsTheWindowOnTheScreen() {
        QFETCH(QRect, owner);
        QFETCH(QRect, screen);
        QFETCH(QPoint, at);
        QCOMPARE(RulesWindow::Beside(owner, QSize(320, 410), screen), at);
    }

    // "OK": green under the pointer, white elsewhere; a click plays 111 and closes the window.
    void okButton() {
        RulesFixture f;
        frmInfo& w = f.Open();
        QPointer<frmInfo> window(&w);
        QCOMPARE(CaptionColour(w), QColor(255, 255, 255));
        QTest::mouseMove(w.imgButton, QPoint(10, 10));
        QCOMPARE(CaptionColour(w), QColor(106, 254, 80));
        // Both captions read against the button's face (left of the caption, inside its edge).
        const QPoint face = w.shpButton->geometry().topLeft() + QPoint(6, 12);
        const QColor behind = w.grab().toImage().pixelColor(face);
        QVERIFY2(Contrast(QColor(106, 254, 80), behind) >= LegibleContrast,
                 qPrintable(behind.name()));
        QVERIFY2(Contrast(Qt::white, behind) >= LegibleContrast, qPrintable(behind.name()));
        QTest::mouseMove(&w, QPoint(5, 380));
        QCOMPARE(CaptionColour(w), QColor(255, 255, 255));
        // Leaving over the text box, which reports no moves, whitens it too.
        w.imgButton_MouseMove();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w.imgButton, &leave);
        QCOMPARE(CaptionColour(w), QColor(255, 255, 255));
        // A click on the window's surface does nothing.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 380));
        QVERIFY(w.isVisible());
        QVERIFY(f.sounds.Events().empty());
        QTest::mouseClick(w.imgButton, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f.sounds.Events().size(), size_t(1));
        QCOMPARE(f.sounds.Events()[0].Resource, Sounds::MenuClick);
        RulesFixture::Settle();
        QVERIFY(window.isNull());
    }

    // Owned by the main window: hidden while it is minimised, back when it is restored, closed
    // when it closes.
    void followsTheMainWindow() {
        RulesFixture f;
        QPointer<frmInfo> w(&f.Open());
        f.owner.showMinimized();
        QVERIFY(!w->isVisible());
        f.owner.showNormal();
        QVERIFY(w->isVisible());
        f.owner.close();
        RulesFixture::Settle();
        QVERIFY(w.isNull());
    }

    // A window closed before the main window is minimised stays closed.
    void aClosedWindowStaysClosed() {
        RulesFixture f;
        frmInfo& w = f.Open();
        w.hide();
        f.owner.showMinimized();
        f.owner.showNormal();
        QVERIFY(!w.isVisible());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    GameFonts::Load();
    RulesWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_rules_window.moc"
