// The controls of the main window at their stored positions (twips, relative to their
// container), with their texts, fonts and colours, created in stacking order.

#include "frmGame.h"

#include "ControlLabel.h"
#include "ElidedLabel.h"
#include "GameFonts.h"
#include "LabelBinding.h"
#include "LevelList.h"
#include "PictureCanvas.h"
#include "ProgBar.h"
#include "ProgBarTimeBar.h"
#include "QtTurnTimer.h"
#include "QuatreloArt.h"
#include "ShapeWidget.h"
#include "SkinChooser.h"
#include "SquareWidget.h"
#include "Twips.h"
#include "WebAddresses.h"
#include "WindowColours.h"
#include "WindowPictures.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

using namespace WindowColours;
// Where controls that are kept current but never seen wait, right of the visible area.
constexpr int OutOfSight = 6300;
// The button column's pictures: at rest, and with button 0 to 3 held down.
constexpr int ButtonColumnAtRest = 111;
constexpr int FirstButtonHeld = 105;

template <typename T> T* Place(T* widget, double left, double top, double width, double height) {
    widget->setGeometry(TwipsRect(left, top, width, height));
    return widget;
}

// A label at a twips position, sized to its text unless a size is given. Every text is plain:
// none is ever read as markup.
template <typename L = QLabel>
L* Text(QWidget* parent, const QString& text, double left, double top, const QFont& font,
        const QColor& colour, double width = 0, double height = 0) {
    auto* label = new L(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    if (width > 0) {
        Place(label, left, top, width, height);
    } else {
        label->move(TwipsPoint(left, top));
        label->adjustSize();
    }
    return label;
}

// Digits stand to the right as on a counter, their own middle on the middle of the box. A label
// centres the font's whole line, whose descent digits do not use: margins move the line down
// until the digits' ink is centred. A new caption does not resize the box.
void CounterAlignment(QLabel* counter) {
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter->setFixedSize(counter->size());
    const QFontMetricsF metrics(counter->font());
    const QRectF digits = metrics.tightBoundingRect(QStringLiteral("0123456789"));
    const qreal lineMiddle = (metrics.descent() - metrics.ascent()) / 2;
    // A margin moves the middle by half its size.
    const int shift = qRound(2 * (lineMiddle - digits.center().y()));
    counter->setContentsMargins(0, std::max(0, shift), 0, std::max(0, -shift));
}

QFrame* Panel(QWidget* parent, double size, const QColor& back) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->resize(TwipsToPixels(size), TwipsToPixels(size));
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, back);
    frame->setPalette(palette);
    return frame;
}

// A window picture by its resource path, drawn for the display's ratio.
QImage ArtImage(const QString& path) {
    return WindowPictures::Image(QFileInfo(path).fileName());
}

QPixmap Art(const QString& path) {
    return QPixmap::fromImage(ArtImage(path));
}

QLabel* Picture(QWidget* parent, const QString& art, double left, double top) {
    auto* label = new QLabel(parent);
    label->setPixmap(Art(art));
    label->move(TwipsPoint(left, top));
    label->adjustSize();
    return label;
}

} // namespace

void frmGame::CreateControls() {
    setWindowTitle(QStringLiteral("Quatrelo"));
    setFixedSize(399, 411);
    background_ = ArtImage(QuatreloArt::background());
    buttonColumn_[0] = Art(QuatreloArt::buttonColumn(ButtonColumnAtRest));
    for (int i = 0; i < 4; ++i) {
        buttonColumn_[i + 1] = Art(QuatreloArt::buttonColumn(FirstButtonHeld + i));
    }
    const QCursor hand = WindowPictures::Cursor(QFileInfo(QuatreloArt::pointer()).fileName(),
                                                QuatreloArt::pointerHotSpot);

    Picture4 = Place(new QFrame(this), 750, 900, 3945, 3945);
    Picture4->setAutoFillBackground(true);
    QPalette grey = Picture4->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture4->setPalette(grey);
    shpRect = Place(new ShapeWidget(ShapeWidget::Rectangle, this), 900, 1000, 600, 600);
    shpRect->lower();

    CreateBoard();
    CreateMenuPanel();
    CreateHelpPanel();
    CreateScorePanel();

    shpTime = Place(new ShapeWidget(ShapeWidget::Rectangle, this), 270, 870, 195, 3915);
    shpTime->SetBorder(QColor(32, 36, 34));
    prbTime = Place(new ProgBar(this), 270, 870, 195, 3945);
    prbTime->ReadProperties(ProgBar::TimeBarSettings());
    timeBar_ = std::make_unique<ProgBarTimeBar>(*prbTime);
    stage_.prbTime = timeBar_.get();

    picPreview = new SquareWidget(
        stage_.picPreview, [this](int16_t c) { return SheetCell(c); }, this);
    picPreview->SetBackground(PreviewFace);
    Place(picPreview, 775, 4930, 960, 960);
    lblNextCard = Text(picPreview, "next card", 120, 330, GameFonts::Tahoma(8.25, true), White);

    // The counters fill the faces of the wells the background draws for them.
    lblCardsLeft = Text(this, "0", 2595, 5400, GameFonts::Tahoma(9, true), DarkBlue, 600, 285);
    lblScore = Text(this, "0", 3495, 5565, GameFonts::Impact(14.25), DarkBlue, 1320, 450);
    for (QLabel* counter : {lblCardsLeft, lblScore}) CounterAlignment(counter);

    Image2 = new ControlLabel(this);
    Image2->setPixmap(buttonColumn_[0]);
    Place(Image2, 5130, 1500, 765, 2910);
    const double buttonTop[4] = {3660, 2970, 1590, 2310};
    const double buttonSize[4][2] = {{555, 540}, {585, 570}, {585, 570}, {585, 555}};
    const char* buttonTip[4] = {"", "", "", "High Score "};
    for (int i : {2, 3, 1, 0}) {
        imgButton[i] =
            Place(new ControlLabel(this), 5220, buttonTop[i], buttonSize[i][0], buttonSize[i][1]);
        imgButton[i]->setCursor(hand);
        imgButton[i]->setToolTip(QString::fromLatin1(buttonTip[i]));
    }

    imgMinimaize = new ControlLabel(this);
    imgMinimaize->setPixmap(Art(QuatreloArt::minimise()));
    Place(imgMinimaize, 30, 30, 255, 255)->setCursor(hand);
    Image1 = new ControlLabel(this);
    Image1->setPixmap(Art(QuatreloArt::exit()));
    Place(Image1, 5640, 30, 255, 285)->setCursor(hand);
    Image1->setToolTip(QStringLiteral("Exit "));

    // One pixel further apart than stored, so that the descents of the first line stay clear of
    // the address's ascents.
    Label16 = Text(this, "Come and compete online at ", 2130, 4875, GameFonts::Tahoma(8.25),
                   DarkBlue, 2205, 315);
    Label17 = Text<ControlLabel>(this, ProductAddress(), 2130, 5115, GameFonts::Tahoma(8.25, true),
                                 LinkBlue, 2175, 195);
    Label17->setCursor(hand);
    imgWebLink = new ControlLabel(this);
    imgWebLink->setPixmap(Art(QuatreloArt::webLink()));
    Place(imgWebLink, 120, 5070, 405, 885)->setCursor(hand);

    CreateHiddenControls();
    for (QFrame* panel : fraScreen) panel->setCursor(hand);
    // The buttons are clicked with the mouse; holding the focus they would take the space bar
    // that locks a card. Only the name box takes the keyboard.
    for (QPushButton* button : {cmdHelp, cmdDemo, cmdPrint, cmdOk})
        button->setFocusPolicy(Qt::NoFocus);
}

void frmGame::CreateBoard() {
    // Board panel: 16 squares of 64 pixels with 2-pixel gaps.
    fraScreen[0] = Panel(this, 3930, BoardFace);
    fraScreen[0]->move(TwipsPoint(750, 900));
    for (int s = 0; s < 16; ++s) {
        picMat[s] = new SquareWidget(
            stage_.picMat[s], [this](int16_t c) { return SheetCell(c); }, fraScreen[0]);
        Place(picMat[s], 990 * (s % 4), 990 * (s / 4), 960, 960);
    }
}

void frmGame::CreateMenuPanel() {
    QFrame* panel = fraScreen[1] = Panel(this, 3900, PanelFace);
    panel->move(TwipsPoint(4500, 900)); // stored off the board; the load moves it in
    Label6 = Text(panel, " select level", 300, 180, GameFonts::Tahoma(9.75, true), DarkBlue);
    Picture3 = Place(new QWidget(panel), 150, 510, 1395, 2085);
    for (int i = 4; i >= 0; --i) {
        auto* frame = Place(new ShapeWidget(ShapeWidget::RoundedRectangle, Picture3),
                            LevelList::FrameLeft, LevelList::Top[i] - LevelList::FrameAbove,
                            LevelList::FrameWidth, LevelList::FrameHeight);
        frame->SetBorder(QColor(150, 160, 170));
        frame->SetFill(QColor(248, 250, 244));
    }
    for (int i = 4; i >= 0; --i) {
        lblClass[i] =
            Text<ControlLabel>(Picture3, LevelList::Names[i], LevelList::Left[i], LevelList::Top[i],
                               GameFonts::Tahoma(9.75, true), DarkBlue);
    }
    Shape1 = Place(new ShapeWidget(ShapeWidget::Circle, Picture3), 0, 0, LevelList::BulletWidth,
                   LevelList::BulletHeight);
    Shape1->SetBorder(QColor(120, 20, 20));
    Shape1->SetFill(QColor(220, 40, 40));

    Label7 = Text(panel, "select skin", 2280, 180, GameFonts::Tahoma(9.75, true), DarkBlue);
    Picture1 = Place(new QWidget(panel), 1740, 540, 1965, 2655);
    picSkin_ = SkinChooser::CreateThumbnails(Picture1);
    picCurrSkin = new PictureCanvas(SkinChooser::CurrentSkinSize, 0, panel);
    picCurrSkin->move(TwipsPoint(570, 2820));
    // The skin chooser sizes the name to its text; a name too long for the room left of the
    // link column ends in an ellipsis.
    lblSkinName =
        Text<ElidedLabel>(panel, "sea", 660, 3360, GameFonts::Tahoma(8.25, true), DarkBlue);
    lblSkinName->setMaximumWidth(TwipsToPixels(2100 - 660 - 60));
    Label13 = Text(panel, "for more skins", 2220, 3270, GameFonts::Tahoma(8.25), DarkBlue);
    Label14 = Text<ControlLabel>(panel, MakerAddress(), 2100, 3480, GameFonts::Tahoma(8.25, true),
                                 LinkBlue);
}

void frmGame::CreateHelpPanel() {
    QFrame* panel = fraScreen[2] = Panel(this, 3900, PanelFace);
    panel->move(TwipsPoint(4500, 900));
    lblHelpText1 = Text(panel, "", 150, 180, GameFonts::Tahoma(8.25), DarkBlue);
    imgMouse[0] = Picture(panel, QuatreloArt::mouse(0), 480, 870);
    imgMouse[1] = Picture(panel, QuatreloArt::mouse(1), 1680, 960);
    imgMouse[2] = Picture(panel, QuatreloArt::mouse(2), 2850, 960);
    const char* captions[3] = {"move card", "lock card", "pause/resume"};
    const double left[3] = {330, 1530, 2580};
    for (int i = 0; i < 3; ++i) {
        lblHelpText[i] = Text(panel, captions[i], left[i], 1590, GameFonts::Tahoma(8.25), DarkBlue);
    }
    Picture2 = Picture(panel, QuatreloArt::activeCard(), 835, 2400);
    Picture2->resize(TwipsRect(0, 0, 390, 435).size());
    lblActiveCard = Text(panel, "active card      ", 660, 2940, GameFonts::Tahoma(8.25), DarkBlue);
    imgErasor = Picture(panel, QuatreloArt::erasor(), 2520, 2340);
    imgErasor->resize(TwipsRect(0, 0, 555, 555).size());
    lblErasor = Text(panel, "erasor", 2550, 2970, GameFonts::Tahoma(8.25), DarkBlue);
    cmdHelp = Place(new QPushButton("more", panel), 840, 3330, 765, 345);
    cmdDemo = Place(new QPushButton("demo", panel), 2280, 3330, 765, 345);
    for (QPushButton* b : {cmdHelp, cmdDemo}) b->setFont(GameFonts::Tahoma(8.25, true));

    // The image button "more", wholly inside the panel.
    constexpr double moreLeft = 3120;
    auto* frame =
        Place(new ShapeWidget(ShapeWidget::RoundedRectangle, panel), moreLeft, 150, 705, 315);
    frame->SetBorder(MoreButtonEdge);
    frame->SetFill(MoreButtonFace);
    lblCaption[4] =
        Text(panel, "more", moreLeft, 150, GameFonts::Tahoma(8.25, true), White, 705, 315);
    lblCaption[4]->setAlignment(Qt::AlignCenter);
    imgButton[4] = Place(new ControlLabel(panel), moreLeft, 150, 705, 315);
}

void frmGame::CreateScorePanel() {
    QFrame* panel = fraScreen[3] = Panel(this, 3900, PanelFace);
    panel->move(TwipsPoint(4500, 900));
    const QFont heading = GameFonts::Tahoma(9.75, true);
    Text(panel, "name", 300, 330, heading, DarkBlue);
    Text(panel, "date", 1725, 330, heading, DarkBlue);
    Text(panel, "score", 2970, 330, heading, DarkBlue);
    const double rowTop[4] = {690, 1020, 1350, 1710};
    for (int r = 0; r < 4; ++r) {
        const QFont row = GameFonts::Tahoma(8.25, true);
        // Each column's texts end in an ellipsis a few pixels before the next column begins.
        constexpr double columnWidth = 1230;
        lblName[r] = Text<ElidedLabel>(panel, "", 330, r == 0 ? 720 : rowTop[r], row, DarkBlue,
                                       columnWidth, 225);
        lblDate[r] = Text<ElidedLabel>(panel, "", 1650, r == 3 ? 1680 : rowTop[r], row, DarkBlue,
                                       columnWidth, 225);
        lblHighScore[r] = Text<ElidedLabel>(panel, "", 2970, rowTop[r], row, DarkBlue, 900, 225);
    }
    for (double top : {630, 960, 1290, 1620, 1950}) {
        // Filled rather than drawn as a frame's line: a one-pixel line drawn at a fractional
        // display ratio can fall between device pixels and vanish, a filled box never does.
        auto* line = Place(new QFrame(panel), 240, top, 3460, 15);
        line->setStyleSheet("background-color: rgb(150, 160, 170);");
    }
    lblMissed =
        Text<ElidedLabel>(panel, "", 300, 2070, GameFonts::Tahoma(8.25, true), DarkBlue, 3400, 225);
    lblMissed->hide();
    Label4 = Text<ControlLabel>(panel, MakerAddress(), 1170, 2610, GameFonts::Tahoma(8.25, true),
                                LinkBlue);
    Text(panel, "submit your high score", 1140, 2820, GameFonts::Tahoma(8.25), DarkBlue);
}

void frmGame::CreateHiddenControls() {
    const char* captions[4] = {"play", "menu", "help", "score"};
    for (int i = 0; i < 4; ++i) {
        lblCaption[i] = Text(this, captions[i], OutOfSight, 1590 + 600 * i,
                             GameFonts::Tahoma(8.25, true), White);
    }
    lblLevelName =
        Text(this, "practice", OutOfSight, 4200, GameFonts::Tahoma(8.25, true), DarkBlue);
    lblLevelBack = Text(this, "practice", OutOfSight, 4500, GameFonts::Tahoma(8.25, true), White);
    lblSerieScore = Text(this, "0", OutOfSight, 4800, GameFonts::Tahoma(8.25, true), White);
    cmdPrint = Place(new QPushButton("Print", this), OutOfSight, 5100, 900, 345);

    picEnterName = Place(new QFrame(this), OutOfSight, 300, 2655, 1215);
    auto* box = static_cast<QFrame*>(picEnterName);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    box->setPalette(fraScreen[1]->palette());
    Text(picEnterName, "Enter Your Name", 150, 90, GameFonts::Tahoma(8.25, true), DarkBlue, 1485,
         195);
    txtName = Place(new QLineEdit(picEnterName), 120, 360, 2325, 375);
    cmdOk = Place(new QPushButton("OK", picEnterName), 1980, 840, 465, 255);
    // In the game's fonts, not the desktop's interface font, so they fit their boxes whatever
    // font the player chose for the desktop.
    for (QPushButton* button : {cmdPrint, cmdOk}) button->setFont(GameFonts::Tahoma(8.25, true));
    txtName->setFont(GameFonts::Tahoma(8.25));
    picEnterName->hide();

    labelBindings_.push_back(std::make_unique<LabelBinding>(stage_.lblScore, *lblScore));
    labelBindings_.push_back(std::make_unique<LabelBinding>(stage_.lblSerieScore, *lblSerieScore));
    labelBindings_.push_back(std::make_unique<LabelBinding>(stage_.lblCardsLeft, *lblCardsLeft));

    Timer1 = new QtTurnTimer(this);
    Timer2 = new QtTurnTimer(this);
    stage_.Timer1 = Timer1;
    stage_.Timer2 = Timer2;
}

// The help sentence wraps in the room left of the "more" button, at the largest size whose lines
// stay above the pictures below it.
void frmGame::FitHelpText() {
    const int room = imgButton[4]->x() - lblHelpText1->x() - 4;
    const int height = imgMouse[0]->y() - lblHelpText1->y();
    QFont font = lblHelpText1->font();
    const auto fits = [&](double points) {
        font.setPointSizeF(points);
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(0, 0, room, 1000), Qt::TextWordWrap, lblHelpText1->text());
        return needed.height() <= height;
    };
    // The largest quarter point from 6 to 8.25 that fits, found by halving (each size tried
    // costs a font engine).
    int low = 0, high = 9; // quarter points above 6
    if (fits(8.25)) {
        low = high;
    } else {
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (fits(6.0 + middle * 0.25) ? low : high) = middle;
        }
    }
    font.setPointSizeF(6.0 + low * 0.25);
    lblHelpText1->setFont(font);
    lblHelpText1->setWordWrap(true);
    lblHelpText1->setFixedWidth(room);
    lblHelpText1->adjustSize();
}
