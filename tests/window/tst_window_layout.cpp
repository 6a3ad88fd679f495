// SPDX-License-Identifier: GPL-3.0-or-later
// The main window after loading: its controls, panels, menu, levels and skins.

#include "TestFolders.h"
#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "PictureCanvas.h"
#include "ProgBar.h"
#include "ShapeWidget.h"
#include "SkinChooser.h"
#include "SquareWidget.h"
#include "WindowLayout.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {

const QColor Red(204, 0, 0); // the chosen level, dark enough to read on its frame
const QColor DarkBlue(32, 52, 100);

// Reads the colour from the palette's WindowText role, not from drawn pixels, so antialiasing
// cannot blur the comparison. A label coloured by some other role would not be noticed here.
QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// The menu button whose caption is lit, by its number.
std::optional<int> LitCaption(const frmGame& w) {
    const auto lit = w.Snapshot().Lit;
    return lit ? std::optional(int(*lit)) : std::nullopt;
}

// Loads a button column picture from the compiled-in resources, so it does not depend on the skin
// folder. Number 111 is the column at rest; 105 to 108 are the columns with button 0 to 3 pressed.
QImage Column(int bitmap) {
    return QImage(QString(":/art/button%1.png").arg(bitmap));
}

// The bullet two widths (105 twips) left of a level label and, after a hover, half its height
// (135 twips) below the label's top; at the load a whole height.
QPointF BulletBeside(int level, double heights) {
    const TwipsBox label = WindowLayout::LevelLabel(level);
    return {label.Left - 2 * 105, label.Top + 135 * heights};
}

// A box of the layout in the window's pixels, 15 twips to the pixel.
QRect PixelsOf(const TwipsBox& box) {
    return QRect(qRound(box.Left / 15), qRound(box.Top / 15), qRound(box.Width / 15),
                 qRound(box.Height / 15));
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void afterLoading() {
        WindowFixture f;
        frmGame& w = *f.game;
        QCOMPARE(w.windowTitle(), QString("Quatrelo"));
        QCOMPARE(w.size(), QSize(399, 411));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.VisiblePanel(), 2);
        QCOMPARE(w.SelectedButton(), int16_t(2));
        QCOMPARE(LitCaption(w), std::optional(2));
        QCOMPARE(TextColour(Controls(w).lblClass[0]), Red);
        for (int i = 1; i < LevelCount; ++i)
            QCOMPARE(TextColour(Controls(w).lblClass[i]), DarkBlue);
        QCOMPARE(Controls(w).lblLevelName->text(), QString("practice"));
        QCOMPARE(Controls(w).lblLevelBack->text(), QString("practice"));
        const QLabel* played = w.findChild<QLabel*>("lblLevelPlayed");
        QVERIFY(played && played->isVisibleTo(&w));
        QCOMPARE(played->text(), QString("practice"));
        QVERIFY(!Controls(w).prbTime->isVisibleTo(&w));
        QVERIFY(!Controls(w).shpTime->isVisibleTo(&w));
        QCOMPARE(f.Card().SetLevel(), int16_t(0));
        QCOMPARE(f.Card().SetSkinPicture(), QString("sea.png"));
        QCOMPARE(Controls(w).lblSkinName->text(), QString("sea"));
        QCOMPARE(f.Sounds(), IntList{102}); // the first skin is chosen once
        QVERIFY(!w.Stage().Timer1->Enabled() && !w.Stage().Timer2->Enabled());
        QCOMPARE(Controls(w).lblHelpText1->text(),
                 QString("Line up cards by : color, shape, quantity or series \r\n"
                         "1,2,3,4. For high score make multiple combinations"));
        // The help sentence stays clear of the "more" button and readable.
        QVERIFY(Controls(w).lblHelpText1->geometry().right() < Controls(w).imgButton[4]->x());
        QVERIFY(Controls(w).lblHelpText1->font().pointSizeF() >= 6.0);
        QVERIFY(Controls(w).lblHelpText1->geometry().bottom() < Controls(w).imgMouse[0]->y());
        // Panels: the board one pixel in from its stored corner, the others one more.
        QCOMPARE(w.PanelTwips(0), QPointF(765, 915));
        for (int i = 1; i < 4; ++i) QCOMPARE(w.PanelTwips(i), QPointF(780, 930));
        QCOMPARE(Controls(w).fraScreen[0]->pos(), QPoint(51, 61));
        QCOMPARE(Controls(w).fraScreen[3]->pos(), QPoint(52, 62));
        QCOMPARE(Controls(w).picPreview->x(), 52); // 775 twips
        QCOMPARE(w.BulletTwips(), BulletBeside(0, 1.0));
        QCOMPARE(w.Snapshot().Board.CardsLeftCaption, QString("0"));
        QCOMPARE(w.Snapshot().Board.ScoreCaption, QString("0"));
    }

    // The window starts centred on its screen; one larger than the screen (a display scaled by 2
    // on a small screen) keeps its top-left corner, with the title and the exit, on it.
    void firstPlace_data() {
        // CentredIn gets the size and the area as plain values, so screens of any shape can be
        // tried without having one.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("expected");
        // Half the spare room, rounded down: (1024 - 399) / 2 = 312 and (768 - 411) / 2 = 178.
        QTest::newRow("fits") << QSize(399, 411) << QRect(0, 0, 1024, 768) << QPoint(312, 178);
        QTest::newRow("fits, area off the origin")
            << QSize(399, 411) << QRect(100, 30, 1024, 738) << QPoint(412, 193);
        // Each axis is settled by itself: across there is room, (512 - 399) / 2 = 56, while down
        // 384 - 411 is negative, so y stays at the area's top instead of going above it.
        QTest::newRow("too high") << QSize(399, 411) << QRect(0, 0, 512, 384) << QPoint(56, 0);
        QTest::newRow("too wide and high, area off the origin")
            << QSize(399, 411) << QRect(40, 20, 300, 300) << QPoint(40, 20);
    }
    void firstPlace() {
        QFETCH(QSize, size);
        QFETCH(QRect, area);
        QFETCH(QPoint, expected);
        QCOMPARE(CentredIn(size, area), expected);
    }

    // Every box of the layout table holds its control, and only it: where the box gives a size
    // the control has it, a control sized to its content starts at the box's corner. The panels
    // and the bullet have their size there; the load moves them.
    void controlsInTheirBoxes() {
        WindowFixture f;
        frmGame& w = *f.game;
        std::vector<TwipsBox> boxes(std::begin(WindowLayout::Boxes), std::end(WindowLayout::Boxes));
        for (int s = 0; s < 16; ++s) boxes.push_back(WindowLayout::Square(s));
        for (int i = 0; i < LevelCount; ++i) boxes.push_back(WindowLayout::LevelLabel(i));
        QSet<QString> seen;
        for (const TwipsBox& box : boxes) {
            const QString name = box.ObjectName();
            QVERIFY2(!seen.contains(name), qPrintable(name + " has two boxes"));
            seen.insert(name);
            const QList<QWidget*> found = w.findChildren<QWidget*>(name);
            QVERIFY2(found.size() == 1, qPrintable(name));
            const QRect geometry = found.front()->geometry();
            const QRect expected = PixelsOf(box);
            if (name.startsWith("fraScreen") || name == "Shape1") {
                QCOMPARE(geometry.size(), expected.size());
            } else if (box.SizedToContent()) {
                QVERIFY2(geometry.topLeft() == expected.topLeft(), qPrintable(name));
            } else {
                QVERIFY2(geometry == expected, qPrintable(name));
            }
        }
    }

    // The five levels as the list shows them: "master" at the top, "practice" set apart at the
    // bottom and further left, the list's container 150 twips below the last frame. A new level
    // moves them.
    void levelList_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QPointF>("twips");
        const double tops[5] = {1680, 1140, 780, 420, 60};
        for (int i = 0; i < 5; ++i) {
            QTest::addRow("%s", LevelTable[i].Name) << i << QPointF(i == 0 ? 240 : 270, tops[i]);
        }
    }
    void levelList() {
        QFETCH(int, level);
        QFETCH(QPointF, twips);
        QCOMPARE(LevelCount, 5);
        const TwipsBox label = WindowLayout::LevelLabel(level);
        QCOMPARE(QPointF(label.Left, label.Top), twips);
        QCOMPARE(WindowLayout::Box("Picture3").Height, 2085.0);
    }

    // However many levels there are, the list ends above the current skin's preview below it.
    void levelListClearsTheSkinPreview() {
        WindowFixture f;
        frmGame& w = *f.game;
        w.imgButton_Click(1);
        const QRect lowest =
            Controls(w).lblClass[0]->geometry().translated(Controls(w).Picture3->pos());
        const QRect frame = TwipsRect(LevelList::Frame(0).toRect(), LayoutDpi, LayoutDpi)
                                .translated(Controls(w).Picture3->pos());
        QVERIFY(lowest.bottom() < Controls(w).picCurrSkin->y());
        QVERIFY(frame.bottom() < Controls(w).picCurrSkin->y());
    }

    // The squares: 64 pixels with 2-pixel gaps.
    void squaresOnTheirGrid_data() {
        QTest::addColumn<int>("square");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("picMat(0)") << 0 << QRect(0, 0, 64, 64);
        QTest::newRow("picMat(6)") << 6 << QRect(132, 66, 64, 64);
        QTest::newRow("picMat(15)") << 15 << QRect(198, 198, 64, 64);
    }
    void squaresOnTheirGrid() {
        QFETCH(int, square);
        QFETCH(QRect, pixels);
        WindowFixture f;
        QCOMPARE(Controls(*f.game).picMat[square]->geometry(), pixels);
    }

    // Nothing that is seen spills out of its container: not the window, not a panel, not the
    // level list.
    void controlsInsideTheirContainers() {
        WindowFixture f;
        frmGame& w = *f.game;
        for (int panel = 0; panel < PanelCount; ++panel) {
            Controls(w).fraScreen[panel]->show();
            for (const QWidget* control : w.findChildren<QWidget*>()) {
                const QString name = control->objectName();
                if (name.isEmpty() || !control->isVisibleTo(&w)) continue;
                if (control->x() >= TwipsToPixels(WindowLayout::OutOfSight)) continue;
                QVERIFY2(control->parentWidget()->rect().contains(control->geometry()),
                         qPrintable(name));
            }
            Controls(w).fraScreen[panel]->hide();
        }
    }

    void stackingOrder() {
        WindowFixture f;
        frmGame& w = *f.game;
        const auto order = [&w](QWidget* a) { return w.children().indexOf(a); };
        // Later children are drawn above earlier ones.
        for (QFrame* panel : Controls(w).fraScreen)
            QVERIFY(order(Controls(w).Picture4) < order(panel));
        for (int i = 0; i < 4; ++i)
            QVERIFY(order(Controls(w).Image2) < order(Controls(w).imgButton[i]));
        QWidget* help = Controls(w).fraScreen[2];
        QVERIFY(help->children().indexOf(Controls(w).lblCaption[4]) <
                help->children().indexOf(Controls(w).imgButton[4]));
        // Controls kept current but never seen lie outside the visible area.
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 Controls(w).lblCaption[0], Controls(w).lblCaption[3], Controls(w).lblLevelName,
                 Controls(w).lblLevelBack, Controls(w).lblSerieScore, Controls(w).cmdPrint,
                 Controls(w).picEnterName}) {
            QVERIFY(!QRect(0, 0, 399, 411).intersects(hidden->geometry()));
        }
    }

    void fontsAndTexts() {
        WindowFixture f;
        frmGame& w = *f.game;
        QCOMPARE(Controls(w).lblClass[4]->text(), QString("master"));
        QCOMPARE(Controls(w).lblClass[4]->font().pointSizeF(), 9.75);
        QVERIFY(Controls(w).lblClass[4]->font().bold());
        QCOMPARE(Controls(w).lblCardsLeft->font().pointSizeF(), 9.0);
        QCOMPARE(Controls(w).lblScore->font().pointSizeF(), 14.25);
        // The score's face is never the symbol font that "Impact" may be aliased to.
        QVERIFY(!QFontInfo(Controls(w).lblScore->font())
                     .family()
                     .contains("Dingbat", Qt::CaseInsensitive));
        QCOMPARE(Controls(w).Label6->text(), QString(" select level"));
        QCOMPARE(Controls(w).lblActiveCard->text(), QString("active card      "));
        QCOMPARE(Controls(w).imgButton[3]->toolTip(), QString("High Score "));
        QCOMPARE(Controls(w).Image1->toolTip(), QString("Exit "));
        // Every text fits its box.
        for (QLabel* label : w.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || label->wordWrap()) continue;
            const QSize needed = QFontMetrics(label->font()).size(0, label->text());
            QVERIFY2(needed.width() <= label->width() + 1, qPrintable(label->text()));
        }
    }

    void menuActions_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("panel");
        QTest::addColumn<bool>("nextCardLabel");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("previewCleared");
        // After "play", which is selected.
        QTest::newRow("menu") << 1 << 1 << false << 1 << true;
        QTest::newRow("help") << 2 << 2 << true << 2 << true;
        QTest::newRow("score keeps the selection, highlights nothing")
            << 3 << 3 << false << 0 << true;
        QTest::newRow("more shows help") << 4 << 2 << true << 4 << false;
    }
    void menuActions() {
        QFETCH(int, button);
        QFETCH(int, panel);
        QFETCH(bool, nextCardLabel);
        QFETCH(int, selected);
        QFETCH(bool, previewCleared);
        WindowFixture f;
        frmGame& w = *f.game;
        f.Play(1, 5, 6);
        f.Stage().Timer1->SetInterval(1000);
        f.Stage().Timer1->SetEnabled(true);
        w.Demo().StopDemo = false;

        w.imgButton_Click(int16_t(button));

        QCOMPARE(w.VisiblePanel(), panel);
        QCOMPARE(Controls(w).lblNextCard->isVisibleTo(&w), nextCardLabel);
        QCOMPARE(w.SelectedButton(), int16_t(selected));
        QCOMPARE(LitCaption(w), button == 3 ? std::nullopt : std::optional(selected));
        QVERIFY(!f.Stage().Timer1->Enabled() && !f.Stage().Timer2->Enabled());
        QCOMPARE(f.Stage().picPreview.Picture(),
                 previewCleared ? SquareView::NoPicture : int16_t(6));
        QVERIFY(w.Demo().StopDemo);
        QCOMPARE(f.Sounds(), IntList{111});
    }

    void afterScoreTheOldSelectionStaysWhite() {
        WindowFixture f;
        frmGame& w = *f.game;
        w.imgButton_Click(1);
        w.imgButton_Click(3);
        QCOMPARE(LitCaption(w), std::nullopt);
        w.imgButton_Click(1); // still the selected button: nothing to change
        QCOMPARE(LitCaption(w), std::nullopt);
        QCOMPARE(w.SelectedButton(), int16_t(1));
        w.imgButton_Click(2);
        QCOMPARE(LitCaption(w), std::optional(2));
    }

    void playStartsAGame() {
        WindowFixture f;
        frmGame& w = *f.game;
        f.Play(2, 7, 8);
        QCOMPARE(w.VisiblePanel(), 0);
        QCOMPARE(w.PicClip1().Picture().size(), QSize(180, 780));
        QCOMPARE(f.Stage().picMat[12].Picture(), int16_t(7));
        QCOMPARE(f.Stage().picPreview.Picture(), int16_t(8));
        QCOMPARE(w.Snapshot().Board.CardsLeftCaption, QString("100"));
        QCOMPARE(w.Snapshot().Board.ScoreCaption, QString("0"));
        QVERIFY(Controls(w).lblCardsLeft->isVisibleTo(&w));
        QVERIFY(!f.Card().RndAction());
        QVERIFY(!f.Stage().Timer1->Enabled()); // the first card is untimed
        QCOMPARE(w.Demo().Record.ArrDemo.back(), char(0));
        QCOMPARE(w.Demo().Record.ArrDemoCard.back(), char(7));
        // The square shows its sheet cell for real, framed in red by mask mode.
        const QImage square = Controls(w).picMat[12]->Render();
        QCOMPARE(square.pixelColor(40, 40), CellColour(0, 7));
        const QColor cell = CellColour(0, 7);
        QCOMPARE(square.pixelColor(2, 30), QColor(cell.red(), 0, 0));
    }

    void failingPlayShowsTheReasonAndStops() {
        WindowFixture f;
        frmGame& w = *f.game;
        QVERIFY(QFile::remove(f.dir.path() + "/Art/sea.png"));
        f.sounds.Clear();
        w.Demo().StopDemo = false;
        f.Stage().Timer1->SetEnabled(true);
        w.imgButton_Click(0);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains("sea.png"), qPrintable(f.errors[0]));
        QCOMPARE(w.VisiblePanel(), 0); // done before the failure
        QVERIFY(!f.Stage().Timer1->Enabled());
        QVERIFY(w.Demo().StopDemo);
        QCOMPARE(w.SelectedButton(), int16_t(2)); // skipped after it
        QCOMPARE(LitCaption(w), std::optional(2));
        QCOMPARE(f.Sounds(), IntList{});
        QVERIFY(!w.GameInProgress());
        // The board is shown but no game started: the keys and the pointer have no card.
        f.Key(Qt::Key_Space);
        f.Key(Qt::Key_Up);
        f.Click(5);
        QCOMPARE(f.Sounds(), IntList{});
        QCOMPARE(f.Card().CardsInMatrix(), int16_t(0));
    }

    void pressFeedback() {
        WindowFixture f;
        frmGame& w = *f.game;
        for (int i = 0; i < 4; ++i) {
            QTest::mousePress(Controls(w).imgButton[i], Qt::LeftButton);
            QCOMPARE(Controls(w).Image2->pixmap().toImage(), Column(105 + i));
            // Released outside the button: the picture is restored, nothing is clicked.
            QTest::mouseRelease(Controls(w).imgButton[i], Qt::LeftButton, {}, QPoint(-20, -20));
            QCOMPARE(Controls(w).Image2->pixmap().toImage(), Column(111));
        }
        QCOMPARE(w.VisiblePanel(), 2);
        QTest::mouseClick(Controls(w).imgButton[1], Qt::LeftButton);
        QCOMPARE(w.VisiblePanel(), 1);
        QTest::mousePress(Controls(w).imgButton[4], Qt::LeftButton); // "more" has no feedback
        QCOMPARE(Controls(w).Image2->pixmap().toImage(), Column(111));
        QTest::mouseRelease(Controls(w).imgButton[4], Qt::LeftButton);
    }

    void levels() {
        WindowFixture f;
        frmGame& w = *f.game;
        w.lblClass_Click(3);
        QCOMPARE(TextColour(Controls(w).lblClass[3]), Red);
        QCOMPARE(TextColour(Controls(w).lblClass[0]), DarkBlue);
        QCOMPARE(Controls(w).lblLevelName->text(), QString("expert"));
        QCOMPARE(Controls(w).lblLevelBack->text(), QString("expert"));
        QCOMPARE(w.SelectedLevel(), int16_t(3));
        QCOMPARE(f.Card().SetLevel(), int16_t(3));
        QCOMPARE(f.Card().CurrentInterval(), int16_t(3800));
        QVERIFY(Controls(w).prbTime->isVisibleTo(&w) && Controls(w).shpTime->isVisibleTo(&w));
        QCOMPARE(f.Sounds(), (IntList{102, 102}));
        w.lblClass_Click(0);
        QVERIFY(!Controls(w).prbTime->isVisibleTo(&w) && !Controls(w).shpTime->isVisibleTo(&w));
        QCOMPARE(TextColour(Controls(w).lblClass[3]), DarkBlue);
    }

    // Each label of the list, clicked with the mouse, chooses its level: every level of the
    // table has its label and its handlers.
    void everyLevelsLabelChoosesIt_data() {
        QTest::addColumn<int>("level");
        for (int i = 0; i < LevelCount; ++i) QTest::addRow("%s", LevelTable[i].Name) << i;
    }
    void everyLevelsLabelChoosesIt() {
        QFETCH(int, level);
        WindowFixture f;
        frmGame& w = *f.game;
        w.imgButton_Click(1);
        QCOMPARE(Controls(w).lblClass[level]->text(), QString(LevelTable[level].Name));
        QTest::mouseClick(Controls(w).lblClass[level], Qt::LeftButton);
        QCOMPARE(f.Card().SetLevel(), int16_t(level));
        QCOMPARE(Controls(w).lblLevelName->text(), QString(LevelTable[level].Name));
        QCOMPARE(TextColour(Controls(w).lblClass[level]), Red);
        // The game "play" deals next shows its level beside the counters.
        f.Draws({2, 1});
        w.imgButton_Click(0);
        const QLabel* played = w.findChild<QLabel*>("lblLevelPlayed");
        QVERIFY(played && played->isVisibleTo(&w));
        QCOMPARE(played->text(), QString(LevelTable[level].Name));
    }

    // The level and the board's state lie where no other control is: the level beside the
    // counters, the state over the squares of the board (their pictures are what it speaks
    // of) but clear of anything else on it.
    void stateTextsCoverNoControl() {
        WindowFixture f;
        frmGame& w = *f.game;
        f.Play(2, 0, 4);
        f.Key(Qt::Key_P);
        for (const char* name : {"lblLevelPlayed", "lblBoardState"}) {
            const QWidget* text = w.findChild<QWidget*>(name);
            QVERIFY2(text && text->isVisibleTo(&w), name);
            for (const QWidget* other :
                 text->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == text || !other->isVisibleTo(&w) ||
                    qobject_cast<const SquareWidget*>(other))
                    continue;
                QVERIFY2(!text->geometry().intersects(other->geometry()),
                         qPrintable(QString(name) + " covers " + other->objectName()));
            }
        }
    }

    void bulletFollowsTheHover() {
        WindowFixture f;
        frmGame& w = *f.game;
        w.imgButton_Click(1);
        f.sounds.Clear();
        w.lblClass_MouseMove(0); // already the hovered label
        QCOMPARE(f.Sounds(), IntList{});
        QCOMPARE(w.BulletTwips(), BulletBeside(0, 1.0));
        f.Hover(Controls(w).lblClass[2], QPoint(5, 5));
        QCOMPARE(w.HoveredLevel(), int16_t(2));
        QCOMPARE(w.BulletTwips(), BulletBeside(2, 0.5));
        QTest::mouseMove(Controls(w).lblClass[2], QPoint(8, 6));
        QCOMPARE(f.Sounds(), IntList{103});
        w.lblClass_MouseMove(0);
        QCOMPARE(w.BulletTwips(), BulletBeside(0, 0.5));
        QCOMPARE(f.Sounds(), (IntList{103, 103}));
    }

    void skinFolders_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none") << QStringList{} << 0 << "";
        QTest::newRow("one") << QStringList{"sea.png"} << 1 << "sea.png";
        QStringList seven, thirteen;
        for (int i = 0; i < 7; ++i) seven << QString("skin%1.png").arg(i);
        // Padding to two digits gives skin00 to skin12, whose alphabetical order is also their
        // numerical order. Without it skin10 would sort before skin2.
        for (int i = 0; i < 13; ++i) thirteen << QString("skin%1.png").arg(i, 2, 10, QChar('0'));
        QTest::newRow("seven") << seven << 7 << "skin0.png";
        QTest::newRow("thirteen: twelve slots") << thirteen << 12 << "skin00.png";
    }
    void skinFolders() {
        QFETCH(QStringList, files);
        QFETCH(int, count);
        QFETCH(QString, chosen);
        WindowFixture f(files);
        QCOMPARE(int(f.game->Skins()->SkinCount()), count);
        QCOMPARE(f.Card().SetSkinPicture(), chosen);
        // The two cards a starting game draws, active and next. In the row without skins the click
        // fails instead of starting a game.
        f.Draws({1, 2});
        f.game->imgButton_Click(0);
        // With no skin at all "play" says why instead of starting a game without cards.
        QCOMPARE(f.errors.size(), count == 0 ? 1 : 0);
        QCOMPARE(f.game->GameInProgress(), count > 0);
    }

    // An art folder that cannot be read gives no skins, and "play" says so, not that the
    // folder holds no card sheet.
    void unreadableArtFolder() {
        WindowFixture f({"sea.png"});
        TestFolders::Unreadable art(f.ArtFolder());
        if (!art.Ok()) QSKIP("the art folder could not be made unreadable");
        frmGame window(f.services); // loads the folder as it is now
        window.Form_Load();
        QCOMPARE(window.Skins()->SkinCount(), int16_t(0));
        window.imgButton_Click(0);
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(f.errors[0], "No skin is chosen: the Art folder " + f.ArtFolder() +
                                  " cannot be read (" +
                                  QString::fromLocal8Bit(std::strerror(EACCES)) + ").");
        QVERIFY(!window.GameInProgress());
    }

    // The bad file's name sorts between the two good ones, so the test shows that it leaves no
    // gap: c.png moves up to slot 1 instead of staying in slot 2.
    void notAPictureTakesNoSlot() {
        WindowFixture f({"a.png", "c.png"});
        QFile text(f.dir.path() + "/Art/b.png");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        // Closing flushes the text to disk, so that the window loaded next finds the file with its
        // content and not an empty one.
        text.close();
        frmGame window(f.services); // loads the folder as it is now

        // The fixture's own window read the folder before b.png was there. This second window
        // shares its services and loads by an explicit call, so it sees the three files.
        window.Form_Load();
        QCOMPARE(window.Skins()->SkinCount(), int16_t(2));
        QCOMPARE(window.Skins()->picSkin(1).Tag(), QString("c.png"));
    }

    // Works on SquareView and SquareWidget::Compose alone, with no window: the view takes the
    // drawing calls and Compose paints them into an image. The null picture leaves the white
    // background as what the pen is combined with.
    void squaresDrawInMaskMode() {
        SquareView view;
        view.SetDrawMode(DrawMode::MaskPen);
        view.SetDrawWidth(3);
        QImage area(60, 60, QImage::Format_RGB32);
        view.DrawFrame();
        SquareWidget::Compose(area, view, QImage(), Qt::white);
        QCOMPARE(area.pixelColor(2, 30), QColor(255, 0, 0)); // pure red over white
        QCOMPARE(area.pixelColor(30, 30), QColor(255, 255, 255));
        // A filled black box covers the whole square first. Red AND black is black, so the frame
        // drawn after it cannot show, where an ordinary pen would have painted it red.
        view.DrawBox(0, 0, 60, 60, Colours::Black, true);
        view.DrawFrame();
        SquareWidget::Compose(area, view, QImage(), Qt::white);
        QCOMPARE(area.pixelColor(2, 30), QColor(0, 0, 0)); // black stays black
        // The shading dims a card and keeps it recognisable.
        SquareView shaded;
        shaded.SetDrawMode(DrawMode::MaskPen);
        // The same AND is used with the button-face colour over a whole card. It can clear bits of
        // a channel but never set them, so the card can get darker and not lighter.
        shaded.DrawBox(0, 0, 60, 60, GameStage().ButtonFace, true);
        QImage card(60, 60, QImage::Format_RGB32);
        card.fill(QColor(230, 60, 40));
        SquareWidget::Compose(area, shaded, card, Qt::white);
        const QColor dimmed = area.pixelColor(30, 30);
        QVERIFY(dimmed.lightness() < QColor(230, 60, 40).lightness());
        // The card's red leads its green by 230 - 60 = 170. More than 80 of that must survive the
        // shading, so the card still reads as red and not as grey.
        QVERIFY(dimmed.red() > dimmed.green() + 80);
    }

    void exitUnloadsAndEnds() {
        WindowFixture f;
        f.game->Demo().StopDemo = false;
        f.game->Image1_Click();
        QVERIFY(f.game->Demo().StopDemo);
        QVERIFY(f.game->Card() == nullptr);
        QCOMPARE(f.ended, 1);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included below,
// after the class definition.
WINDOW_TEST_MAIN(WindowLayoutTest)
#include "tst_window_layout.moc"
