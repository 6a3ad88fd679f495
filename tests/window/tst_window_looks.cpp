// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window's texts look, measured in grabs of the real window: every text stands
// out from the pixels behind it, shows whole or ends in an ellipsis inside its own box, is
// never read as markup; the counters sit in their wells; bold labels are drawn bold.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ContrastRatio.h"

#include "ControlLabel.h"
#include "ElidedLabel.h"
#include "HighScores.h"
#include "WindowColours.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sys/stat.h>

namespace {

QString Hex(QRgb c) {
    return QColor(c).name();
}

QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A widget that shows text, with a way to take its text away and put it back.
struct TextWidget {
    QWidget* widget = nullptr;
    QString text;
    std::function<void(const QString&)> set;
    QColor colour() const { return widget->palette().color(widget->foregroundRole()); }
};

std::vector<TextWidget> TextsShown(QWidget& window) {
    std::vector<TextWidget> texts;
    const QRect area = window.rect();
    const auto seen = [&](QWidget* w) {
        return w->isVisibleTo(&window) &&
               area.intersects(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().trimmed().isEmpty() || !seen(label)) continue;
        texts.push_back({label, label->text(), [label](const QString& t) { label->setText(t); }});
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!seen(button)) continue;
        texts.push_back(
            {button, button->text(), [button](const QString& t) { button->setText(t); }});
    }
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (edit->text().isEmpty() || !seen(edit)) continue;
        texts.push_back({edit, edit->text(), [edit](const QString& t) { edit->setText(t); }});
    }
    return texts;
}

// The window grabbed with a text and without it: where they differ lies the text's ink, and
// the second grab holds what lies behind it.
struct Ink {
    QImage with, without;
    QRect box; // the text widget, in window pixels
    QRgb colour;

    Ink(QWidget& window, const TextWidget& text) : colour(text.colour().rgb()) {
        box = QRect(text.widget->mapTo(&window, QPoint(0, 0)), text.widget->size())
                  .intersected(window.rect());
        with = Grab(window);
        text.set(QString());
        without = Grab(window);
        text.set(text.text);
    }
    // How much of the text's colour covers the pixel, 0 to 1.
    double Coverage(int x, int y) const {
        const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
        int diff = 0, range = 0;
        for (int shift : {16, 8, 0}) {
            const int bg = (b >> shift) & 0xff;
            const int span = std::abs(int((colour >> shift) & 0xff) - bg);
            if (span > range) {
                range = span;
                diff = std::abs(int((a >> shift) & 0xff) - bg);
            }
        }
        return range == 0 ? 0.0 : std::min(1.0, double(diff) / range);
    }
    bool Inked(int x, int y) const { return Coverage(x, y) > 0.3; }
    // The bounding box of the ink, empty when nothing was drawn.
    QRect InkBox() const {
        QRect ink;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (Inked(x, y)) ink |= QRect(x, y, 1, 1);
        return ink;
    }
    // The stroke widths along every row: each run of ink, summed by coverage. Their median is
    // how wide the letters' stems are drawn.
    double MedianStem() const {
        std::vector<double> runs;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            double run = 0;
            for (int x = box.left(); x <= box.right() + 1; ++x) {
                const double c = x <= box.right() ? Coverage(x, y) : 0.0;
                if (c > 0.05) {
                    run += c;
                } else if (run > 0) {
                    runs.push_back(run);
                    run = 0;
                }
            }
        }
        if (runs.empty()) return 0;
        std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
        return runs[runs.size() / 2];
    }
};

// The states in which the window shows texts.
enum class Scene { Help, HelpMoreChosen, Menu, Scores, Game, Paused, Over, NameEntry, ScoreMissed };

// A table with long and hostile entries beside a default row.
void FillTable(const QString& fifo) {
    HighScores::EnterHighScore(QStringLiteral("<font color=\"red\">red</font>"), "1/2/25", "300");
    HighScores::EnterHighScore(QStringLiteral("<img src=\"%1\">").arg(fifo), "<h1>date</h1>",
                               "12,345");
    HighScores::EnterHighScore(QStringLiteral("Maximilian Wolfgang Amadeus Longname"),
                               "Wednesday, 24 December 2025", "1,234,567");
}

// A table row's texts are plain, checked before anything paints them: read as markup, the
// image tag would block the painting for good.
bool RowsPlain(const frmGame& w) {
    for (int r = 0; r < HighScores::RowCount; ++r)
        for (QLabel* label :
             {Controls(w).lblName[r], Controls(w).lblDate[r], Controls(w).lblHighScore[r]})
            if (label->textFormat() != Qt::PlainText) return false;
    return true;
}

void Show(WindowFixture& f, Scene scene) {
    frmGame& w = *f.game;
    switch (scene) {
    case Scene::Help:
        break;
    case Scene::HelpMoreChosen:
        w.imgButton_Click(4);
        break;
    case Scene::Menu:
        w.imgButton_Click(1);
        break;
    case Scene::Scores:
        FillTable(f.dir.path() + "/pipe");
        w.imgButton_Click(3);
        break;
    case Scene::Game:
        f.Play(1, 0, 4);
        f.Stage().lblScore.SetCaption("12,345");
        break;
    case Scene::Paused:
        f.Play(4, 0, 4);
        f.Key(Qt::Key_P);
        break;
    case Scene::Over:
        f.Play(3, 0, 4);
        f.Card().CardsUsed(99);
        f.Draws({11});
        f.Key(Qt::Key_Space); // the last card of the deck, for no place in the table
        break;
    case Scene::NameEntry:
        f.Play(1, 0, 4);
        f.Card().Score(500);
        f.Card().CardsUsed(99);
        f.Draws({11});
        f.Key(Qt::Key_Space); // the last card of the deck: the game ends, 500 beats a row
        QTest::keyClicks(Controls(w).txtName, "Ann");
        break;
    case Scene::ScoreMissed:
        // Another copy fills the table with better scores while the name is typed.
        Show(f, Scene::NameEntry);
        for (const char* score : {"12,345", "9,000", "8,000", "7,000"})
            HighScores::EnterHighScore(QStringLiteral("other"), "1/2/25", score);
        f.Stage().lblScore.SetCaption("6,543");
        QTest::mouseClick(Controls(w).cmdOk, Qt::LeftButton);
        QVERIFY(Controls(w).lblMissed->isVisible());
        break;
    }
}

void AddScenes() {
    QTest::addColumn<Scene>("scene");
    QTest::newRow("help") << Scene::Help;
    QTest::newRow("help, \"more\" chosen") << Scene::HelpMoreChosen;
    QTest::newRow("menu") << Scene::Menu;
    QTest::newRow("high scores") << Scene::Scores;
    QTest::newRow("game") << Scene::Game;
    QTest::newRow("paused") << Scene::Paused;
    QTest::newRow("over") << Scene::Over;
    QTest::newRow("name entry") << Scene::NameEntry;
    QTest::newRow("high scores, a score that missed them") << Scene::ScoreMissed;
}

QString Describe(const TextWidget& text) {
    return QStringLiteral("\"%1\" (%2)").arg(text.text, text.widget->metaObject()->className());
}

} // namespace

Q_DECLARE_METATYPE(Scene)

class WindowLooksTest : public QObject {
    Q_OBJECT

private slots:
    // Every text reaches a contrast ratio of 4.5:1 (WCAG AA) against each pixel its letters
    // cover. Prints the figures.
    void textsStandOut_data() { AddScenes(); }
    void textsStandOut() {
        QFETCH(Scene, scene);
        WindowFixture f;
        QVERIFY(mkfifo(qPrintable(f.dir.path() + "/pipe"), 0600) == 0);
        Show(f, scene);
        QVERIFY(scene != Scene::Scores || RowsPlain(*f.game));
        const std::vector<TextWidget> texts = TextsShown(*f.game);
        QVERIFY(texts.size() >= 3);
        // The board says its state when it is paused or over, and is measured then.
        const bool saysState = std::any_of(texts.begin(), texts.end(), [](const TextWidget& t) {
            return t.widget->objectName() == "lblBoardState";
        });
        QCOMPARE(saysState, scene == Scene::Paused || scene == Scene::Over);
        for (const TextWidget& text : texts) {
            const Ink ink(*f.game, text);
            double worst = 1e9;
            QRgb worstBehind = 0;
            int inked = 0;
            for (int y = ink.box.top(); y <= ink.box.bottom(); ++y) {
                for (int x = ink.box.left(); x <= ink.box.right(); ++x) {
                    if (!ink.Inked(x, y)) continue;
                    ++inked;
                    const double ratio = ContrastRatio(ink.colour, ink.without.pixel(x, y));
                    if (ratio < worst) {
                        worst = ratio;
                        worstBehind = ink.without.pixel(x, y);
                    }
                }
            }
            QVERIFY2(inked > 0, qPrintable(Describe(text) + " draws nothing"));
            const QString figures = QStringLiteral("%1: %2 on %3, %4:1")
                                        .arg(Describe(text), Hex(ink.colour), Hex(worstBehind))
                                        .arg(worst, 0, 'f', 2);
            qInfo("%s", qPrintable(figures));
            QVERIFY2(worst >= LegibleContrast, qPrintable(figures));
        }
    }

    // Every text shows whole, or cut with an ellipsis, inside its own box; no box overlaps
    // another text's or sticks out of its panel; every label is plain text.
    void textsFitTheirBoxes_data() { AddScenes(); }
    void textsFitTheirBoxes() {
        QFETCH(Scene, scene);
        WindowFixture f;
        QVERIFY(mkfifo(qPrintable(f.dir.path() + "/pipe"), 0600) == 0);
        Show(f, scene);
        frmGame& w = *f.game;
        QVERIFY(scene != Scene::Scores || RowsPlain(w));
        const std::vector<TextWidget> texts = TextsShown(w);
        for (const TextWidget& text : texts) {
            const QString what = Describe(text);
            QWidget* widget = text.widget;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                QCOMPARE(label->textFormat(), Qt::PlainText);
                if (auto* elided = qobject_cast<ElidedLabel*>(label)) {
                    const QString shown = elided->ShownText();
                    QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <=
                                 label->contentsRect().width(),
                             qPrintable(what));
                    QVERIFY2(shown == label->text() || shown.endsWith(QChar(0x2026)),
                             qPrintable(what + " shows " + shown));
                } else {
                    const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
                    const QSize needed =
                        label->fontMetrics()
                            .boundingRect(QRect(0, 0, label->width(), 10000), flags, label->text())
                            .size();
                    QVERIFY2(needed.width() <= label->width() &&
                                 needed.height() <= label->height() + 1,
                             qPrintable(what));
                }
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 6 <=
                             button->width(),
                         qPrintable(what));
            }
            // Inside its container.
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(what));
        }
        // No text's letters touch another's; cut texts keep to boxes that overlap no other.
        std::vector<QRect> drawn;
        for (const TextWidget& text : texts) {
            drawn.push_back(qobject_cast<ElidedLabel*>(text.widget)
                                ? QRect(text.widget->mapTo(&w, QPoint(0, 0)), text.widget->size())
                                : Ink(w, text).InkBox());
        }
        for (size_t a = 0; a < texts.size(); ++a) {
            for (size_t b = a + 1; b < texts.size(); ++b) {
                if (drawn[a].intersects(drawn[b])) qInfo() << drawn[a] << drawn[b];
                QVERIFY2(!drawn[a].intersects(drawn[b]),
                         qPrintable(Describe(texts[a]) + " overlaps " + Describe(texts[b])));
            }
        }
        // Nothing sticks out of a panel: the "more" button lies whole inside the help panel.
        for (QFrame* panel : Controls(w).fraScreen) {
            if (!panel->isVisibleTo(&w)) continue;
            for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisibleTo(panel)) continue;
                QVERIFY2(panel->rect().contains(child->geometry()),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                        .arg(child->metaObject()->className())
                                        .arg(child->x())
                                        .arg(child->y())
                                        .arg(child->width())
                                        .arg(child->height())));
            }
        }
    }

    // Names, dates and scores are shown as they are stored, never as markup: a name that is
    // an image tag naming a pipe neither blocks nor shows a picture; a heading stays small.
    // Only the date "0" of a default row shows as a dash.
    void storedTextsShowAsTheyStand() {
        WindowFixture f;
        const QString fifo = f.dir.path() + "/pipe";
        QVERIFY(mkfifo(qPrintable(fifo), 0600) == 0);
        Show(f, Scene::Scores);
        frmGame& w = *f.game;
        QVERIFY(RowsPlain(w));
        const auto table = HighScores::ReadTable();
        QCOMPARE(table[0].Name, QString("Maximilian Wolfgang Amadeus Longname"));
        QCOMPARE(table[3].Date, QString("0"));
        for (int r = 0; r < HighScores::RowCount; ++r) {
            QCOMPARE(Controls(w).lblName[r]->text(), table[r].Name);
            QCOMPARE(Controls(w).lblHighScore[r]->text(), table[r].Score);
        }
        QCOMPARE(Controls(w).lblDate[0]->text(), table[0].Date);
        QCOMPARE(Controls(w).lblDate[1]->text(), QString("<h1>date</h1>"));
        QCOMPARE(Controls(w).lblDate[3]->text(), QString(QChar(0x2013)));
        // The long name ends in an ellipsis before the date column begins.
        auto* name = static_cast<ElidedLabel*>(Controls(w).lblName[0]);
        QVERIFY(name->ShownText().startsWith("Maximilian"));
        QVERIFY(name->ShownText().endsWith(QChar(0x2026)));
        QVERIFY(name->geometry().right() < Controls(w).lblDate[0]->x());
        // Markup signs are drawn as letters, at the row's own size.
        for (int r : {1, 2}) {
            const TextWidget text{
                Controls(w).lblName[r], Controls(w).lblName[r]->text(),
                [&w, r](const QString& t) { Controls(w).lblName[r]->setText(t); }};
            const Ink ink(w, text);
            const QRect drawn = ink.InkBox();
            const int expected = Controls(w).lblName[r]->fontMetrics().horizontalAdvance(
                static_cast<ElidedLabel*>(Controls(w).lblName[r])->ShownText());
            QVERIFY2(drawn.width() >= expected - 4, qPrintable(text.text));
            QVERIFY2(drawn.height() <= Controls(w).lblName[r]->fontMetrics().height(),
                     qPrintable(text.text));
            QCOMPARE(ink.colour, WindowColours::DarkBlue.rgb());
        }
    }

    // A failure shown in a message box names the file as it stands.
    void messageBoxShowsPlainText() {
        WindowFixture f({"<h1>big.png"});
        WindowServices services = f.services;
        services.ShowError = nullptr; // the window's own message box
        frmGame window(services);
        window.Form_Load();
        QVERIFY(QFile::remove(f.dir.path() + "/Art/<h1>big.png"));
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            format = box->textFormat();
            shown = box->text();
            box->accept();
        });
        window.imgButton_Click(0);
        QCOMPARE(format, Qt::PlainText);
        QVERIFY2(shown.contains("<h1>big.png"), qPrintable(shown));
    }

    // The digits stand in the middle of their well, right-aligned as on a counter, however
    // many there are.
    void countersSitInTheirWells_data() {
        QTest::addColumn<bool>("score");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cards 100") << false << "100";
        QTest::newRow("cards 7") << false << "7";
        QTest::newRow("score 0") << true << "0";
        QTest::newRow("score 1,234,567") << true << "1,234,567";
    }
    void countersSitInTheirWells() {
        QFETCH(bool, score);
        QFETCH(QString, caption);
        WindowFixture f;
        f.Play(1, 0, 4);
        frmGame& w = *f.game;
        (score ? f.Stage().lblScore : f.Stage().lblCardsLeft).SetCaption(caption);
        QLabel* counter = score ? Controls(w).lblScore : Controls(w).lblCardsLeft;
        QCOMPARE(counter->text(), caption);
        const Ink ink(w, {counter, caption, [counter](const QString& t) { counter->setText(t); }});
        const QRect drawn = ink.InkBox();
        QVERIFY(!drawn.isEmpty());
        // The first glyph is a digit: its columns give the digits' height (a grouping comma
        // hangs lower).
        QRect digits;
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            QRect column;
            for (int y = drawn.top(); y <= drawn.bottom(); ++y)
                if (ink.Inked(x, y)) column |= QRect(x, y, 1, 1);
            if (column.isEmpty()) break;
            digits |= column;
        }
        digits.setRight(drawn.right());
        // The well: the face colour around the counter's middle, as far as it reaches.
        const QPoint middle = ink.box.center();
        const QRgb face = ink.without.pixel(middle);
        const auto isFace = [&](int x, int y) {
            const QRgb c = ink.without.pixel(x, y);
            return std::abs(qRed(c) - qRed(face)) + std::abs(qGreen(c) - qGreen(face)) +
                       std::abs(qBlue(c) - qBlue(face)) <=
                   24;
        };
        const int x = digits.center().x();
        int top = middle.y(), bottom = middle.y(), right = middle.x();
        while (isFace(x, top - 1)) --top;
        while (isFace(x, bottom + 1)) ++bottom;
        while (isFace(right + 1, middle.y())) ++right;
        const double wellMiddle = (top + bottom) / 2.0;
        const double digitsMiddle = (digits.top() + digits.bottom()) / 2.0;
        const QString where = QStringLiteral("well %1..%2 to %3, digits %4..%5 to %6")
                                  .arg(top)
                                  .arg(bottom)
                                  .arg(right)
                                  .arg(digits.top())
                                  .arg(digits.bottom())
                                  .arg(digits.right());
        QVERIFY2(std::abs(wellMiddle - digitsMiddle) <= 1.0, qPrintable(where));
        QVERIFY2(right - digits.right() >= 2 && right - digits.right() <= 6, qPrintable(where));
    }

    // The score's face loads without its fallbacks while the score is drawn in its own letters;
    // a score in a locale's own digits or separators draws them from another font, exactly as
    // the face with fallbacks would draw it.
    void scoreInLettersItsFaceLacks_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("ownLetters");
        QTest::newRow("grouped digits") << "1,234,567" << true;
        QTest::newRow("a narrow space between groups") << QString::fromUtf8("1\u202f234") << false;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662\u0663") << false;
    }
    void scoreInLettersItsFaceLacks() {
        QFETCH(QString, caption);
        QFETCH(bool, ownLetters);
        WindowFixture f;
        QLabel* score = Controls(*f.game).lblScore;
        QVERIFY(score->font().styleStrategy() & QFont::NoFontMerging);
        f.Stage().lblScore.SetCaption(caption);
        QCOMPARE(score->text(), caption);
        const bool own = score->font().styleStrategy() & QFont::NoFontMerging;
        // A face that has the locale's letters after all may keep to its own.
        const auto faceHasThem = [&] {
            const QFontMetrics metrics(score->font());
            for (const char32_t letter : caption.toUcs4())
                if (!metrics.inFontUcs4(letter)) return false;
            return true;
        };
        QVERIFY(ownLetters ? own : !own || faceHasThem());
        const QImage shown = Grab(*score);
        score->setFont(GameFonts::Impact(14.25));
        QCOMPARE(Grab(*score), shown);
    }

    // Labels the layout asks to be bold have wider stems than the same text in regular type;
    // the product address shows no gap after its slash.
    void boldLabelsAreBold_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("\" select level\"") << "Label6";
        QTest::newRow("level \"master\"") << "lblClass4";
        QTest::newRow("the product address") << "Label17";
        QTest::newRow("\"next card\"") << "lblNextCard";
    }
    void boldLabelsAreBold() {
        QFETCH(QString, control);
        WindowFixture f;
        frmGame& w = *f.game;
        w.imgButton_Click(control == "Label6" || control == "lblClass4" ? 1 : 2);
        const std::map<QString, QLabel*> labels = {{"Label6", Controls(w).Label6},
                                                   {"lblClass4", Controls(w).lblClass[4]},
                                                   {"Label17", Controls(w).Label17},
                                                   {"lblNextCard", Controls(w).lblNextCard}};
        QLabel* label = labels.at(control);
        QVERIFY(label->font().bold());
        const auto set = [label](const QString& t) { label->setText(t); };
        const double bold = Ink(w, {label, label->text(), set}).MedianStem();
        QFont regularFont = label->font();
        regularFont.setBold(false);
        regularFont.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        label->setFont(regularFont);
        const double regular = Ink(w, {label, label->text(), set}).MedianStem();
        QVERIFY2(bold >= regular + 0.3,
                 qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(regular)));
    }

    void linkHasNoGapAfterItsSlash() {
        WindowFixture f;
        frmGame& w = *f.game;
        QLabel* link = Controls(w).Label17;
        const QString address = link->text();
        const qsizetype slash = address.indexOf('/');
        QVERIFY(slash > 0);
        const Ink ink(w, {link, address, [link](const QString& t) { link->setText(t); }});
        const QRect drawn = ink.InkBox();
        // The blank columns between the letters' ink, by where they begin.
        std::map<int, int> blanks;
        for (int x = drawn.left(), run = 0; x <= drawn.right(); ++x) {
            bool inked = false;
            for (int y = drawn.top(); y <= drawn.bottom(); ++y) inked = inked || ink.Inked(x, y);
            if (!inked) {
                ++run;
            } else if (run > 0) {
                blanks[x - run] = run;
                run = 0;
            }
        }
        // The first blank after the slash's own ink began: no wider than the blanks between
        // letters elsewhere (one or two columns).
        const int slashStart =
            drawn.left() + int(QFontMetricsF(link->font()).horizontalAdvance(address.left(slash)));
        const auto after = blanks.upper_bound(slashStart);
        QVERIFY(after != blanks.end());
        QVERIFY2(after->second <= 2,
                 qPrintable(QStringLiteral("%1 blank columns after the slash").arg(after->second)));
    }
};

WINDOW_TEST_MAIN(WindowLooksTest)
#include "tst_window_looks.moc"
