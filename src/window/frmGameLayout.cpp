// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window in the boxes of the window's layout table, with their texts,
// fonts and colours, created in stacking order.

#include "frmGame.h"

#include "ControlLabel.h"
#include "ElidedLabel.h"
#include "GameFonts.h"
#include "LabelBinding.h"
#include "LevelList.h"
#include "PictureCanvas.h"
#include "PlayStateLabels.h"
#include "ProgBar.h"
#include "ProgBarTimeBar.h"
#include "QtTurnTimer.h"
#include "QuatreloArt.h"
#include "ScoreScreen.h"
#include "ShapeWidget.h"
#include "SkinChooser.h"
#include "SoundSwitch.h"
#include "SquareWidget.h"
#include "Twips.h"
#include "WebAddresses.h"
#include "WindowAccessibility.h"
#include "WindowColours.h"
#include "WindowLayout.h"
#include "WindowPictures.h"
#include "ZoomSigns.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

using namespace WindowColours;
using WindowLayout::Box;
// The button column's pictures: at rest, and with button 0 to 3 held down.
constexpr int ButtonColumnAtRest = 111;
constexpr int FirstButtonHeld = 105;

// A control in a box of the layout, or a decoration that shares the box of the control over it.
// A control sized to its content only moves there.
template <typename T> T* Cover(T* widget, const TwipsBox& box) {
    if (box.SizedToContent()) {
        widget->move(TwipsPoint(box.Left, box.Top));
    } else {
        widget->setGeometry(box.Pixels());
    }
    return widget;
}

// A control in its box of the layout, named after it.
template <typename T> T* Place(T* widget, const TwipsBox& box) {
    widget->setObjectName(box.ObjectName());
    return Cover(widget, box);
}

// A label in its box, sized to its text unless the box gives a size. Every text is plain: none
// is ever read as markup.
template <typename L = QLabel>
L* Text(QWidget* parent, const QString& text, const TwipsBox& box, const QFont& font,
        const QColor& colour) {
    auto* label = new L(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    Place(label, box);
    if (box.SizedToContent()) label->adjustSize();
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

QFrame* NewPanel(QWidget* parent, Panel panel, const QColor& back) {
    auto* frame = Place(new QFrame(parent), Box("fraScreen", PanelIndex(panel)));
    frame->setFrameShape(QFrame::NoFrame);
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

// The label's picture keeps its resource path, so that a new display ratio can choose the
// picture's drawing again.
const char* const ArtProperty = "quatreloArt";

void ShowArt(QLabel* label, const QString& path) {
    label->setProperty(ArtProperty, path);
    label->setPixmap(Art(path));
}

QCursor Hand() {
    return WindowPictures::Cursor(QFileInfo(QuatreloArt::pointer()).fileName(),
                                  QuatreloArt::pointerHotSpot);
}

QLabel* Picture(QWidget* parent, const QString& art, const TwipsBox& box) {
    auto* label = new QLabel(parent);
    ShowArt(label, art);
    Place(label, box);
    if (box.SizedToContent()) label->adjustSize();
    return label;
}

} // namespace

QCursor frmGame::WindowCursor() {
    return Hand();
}

void frmGame::CreateControls() {
    setWindowTitle(QStringLiteral("Quatrelo"));
    setFixedSize(WindowLayout::WindowSize);
    LoadPictures();
    const QCursor hand = Hand();

    Picture4 = Place(new QFrame(this), Box("Picture4"));
    Picture4->setAutoFillBackground(true);
    QPalette grey = Picture4->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture4->setPalette(grey);
    shpRect = Place(new ShapeWidget(ShapeWidget::Rectangle, this), Box("shpRect"));
    shpRect->lower();

    CreateBoard();
    CreateMenuPanel();
    CreateHelpPanel();
    // Where the program holds work back until the first frame, the window makes the high-score
    // panel then (frmGame.cpp).
    if (!services_.AfterFirstFrame) CreateScorePanel();

    shpTime = Place(new ShapeWidget(ShapeWidget::Rectangle, this), Box("shpTime"));
    shpTime->SetBorder(QColor(32, 36, 34));
    prbTime = Place(new ProgBar(this), Box("prbTime"));
    prbTime->ReadProperties(ProgBar::TimeBarSettings());
    timeBar_ = std::make_unique<ProgBarTimeBar>(*prbTime);
    stage_.prbTime = timeBar_.get();

    picPreview = new SquareWidget(
        stage_.picPreview, [this](int16_t c) { return SheetCell(c); }, this);
    picPreview->SetBackground(PreviewFace);
    Place(picPreview, Box("picPreview"));
    lblNextCard =
        Text(picPreview, "next card", Box("lblNextCard"), GameFonts::Tahoma(8.25, true), White);

    lblCardsLeft = Text(this, "0", Box("lblCardsLeft"), GameFonts::Tahoma(9, true), DarkBlue);
    // The score's face is loaded for the first frame: on its own letters, which every score
    // without a locale's own signs is drawn in, it loads without its fallbacks.
    lblScore =
        Text(this, "0", Box("lblScore"),
             GameFonts::OwnLettersFor(GameFonts::Impact(14.25), QStringLiteral("0123456789,.")),
             DarkBlue);
    // The counters' digits are centred by their ink, which the fonts measure for the scaling.
    for (QLabel* counter : {lblCardsLeft, lblScore}) CounterAlignment(counter);
    QLabel* level = Text(this, LevelList::Name(0), Box("lblLevelPlayed"),
                         GameFonts::Tahoma(8.25, true), DarkBlue);
    stateLabels_ = std::make_unique<PlayStateLabels>(*boardState_, *level);

    Image2 = new ControlLabel(this);
    Image2->setPixmap(buttonColumn_[0]);
    Place(Image2, Box("Image2"));
    const char* buttonTip[4] = {"", "", "", "High Score "};
    for (int i : {2, 3, 1, 0}) {
        imgButton[i] = Place(new ControlLabel(this), Box("imgButton", i));
        imgButton[i]->setCursor(hand);
        imgButton[i]->setToolTip(QString::fromLatin1(buttonTip[i]));
    }

    imgMinimaize = new ControlLabel(this);
    ShowArt(imgMinimaize, QuatreloArt::minimise());
    Place(imgMinimaize, Box("imgMinimaize"))->setCursor(hand);
    imgSound = new SoundSwitch(services_.Sound, this);
    Place(imgSound, Box("imgSound"))->setCursor(hand);
    Image1 = new ControlLabel(this);
    ShowArt(Image1, QuatreloArt::exit());
    Place(Image1, Box("Image1"))->setCursor(hand);
    Image1->setToolTip(QStringLiteral("Exit "));

    Label16 = Text(this, "Come and compete online at ", Box("Label16"), GameFonts::Tahoma(8.25),
                   DarkBlue);
    Label17 = Text<ControlLabel>(this, ProductAddress(), Box("Label17"),
                                 GameFonts::Tahoma(8.25, true), LinkBlue);
    Label17->setCursor(hand);
    imgWebLink = new ControlLabel(this);
    ShowArt(imgWebLink, QuatreloArt::webLink());
    Place(imgWebLink, Box("imgWebLink"))->setCursor(hand);

    CreateHiddenControls();
    for (QFrame* panel : fraScreen)
        if (panel) panel->setCursor(hand);
    // The buttons are clicked with the mouse; holding the focus they would take the space bar
    // that locks a card. Only the name box takes the keyboard.
    for (QPushButton* button : {cmdHelp, cmdDemo, cmdPrint}) button->setFocusPolicy(Qt::NoFocus);
}

void frmGame::LoadPictures() {
    background_ = ArtImage(QuatreloArt::background());
    buttonColumn_[0] = Art(QuatreloArt::buttonColumn(ButtonColumnAtRest));
    for (int i = 0; i < 4; ++i) {
        buttonColumn_[i + 1] = Art(QuatreloArt::buttonColumn(FirstButtonHeld + i));
    }
    if (!Image2) return; // the controls are still to be made, with these pictures
    // Once the window exists, its pictures are drawn again for a new display ratio.
    Image2->setPixmap(buttonColumn_[0]);
    for (QLabel* label : findChildren<QLabel*>()) {
        const QString art = label->property(ArtProperty).toString();
        if (!art.isEmpty()) label->setPixmap(Art(art));
    }
    imgSound->LoadLooks();
    for (QLabel* counter : {lblCardsLeft, lblScore}) CounterAlignment(counter);
    // The program's one pointer of its own, the hand, here and in the rules window, a child.
    const QCursor hand = Hand();
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::BitmapCursor)
            widget->setCursor(hand);
    }
    update();
}

void frmGame::CreateBoard() {
    // Board panel: 16 squares of 64 pixels with 2-pixel gaps.
    QFrame* board = fraScreen[PanelIndex(Panel::Board)] = NewPanel(this, Panel::Board, BoardFace);
    for (int s = 0; s < 16; ++s) {
        picMat[s] = new SquareWidget(
            stage_.picMat[s], [this](int16_t c) { return SheetCell(c); }, board);
        Place(picMat[s], WindowLayout::Square(s));
    }
    // Over the squares, on a face of its own: the covered squares' pictures are the skin's.
    boardState_ = Text(board, "", Box("lblBoardState"), GameFonts::Tahoma(8.25, true), White);
    boardState_->setAlignment(Qt::AlignCenter);
    boardState_->setAutoFillBackground(true);
    // The pointer reaches what lies under it: a right click on it resumes as on a square.
    boardState_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette face = boardState_->palette();
    face.setColor(QPalette::Window, DarkBlue);
    boardState_->setPalette(face);
}

void frmGame::CreateMenuPanel() {
    QFrame* panel = fraScreen[PanelIndex(Panel::Menu)] = NewPanel(this, Panel::Menu, PanelFace);
    Label6 = Text(panel, " select level", Box("Label6"), GameFonts::Tahoma(9.75, true), DarkBlue);
    Picture3 = Place(new QWidget(panel), Box("Picture3"));
    for (int i = LevelCount - 1; i >= 0; --i) {
        const QRectF box = LevelList::Frame(i);
        auto* frame = new ShapeWidget(ShapeWidget::RoundedRectangle, Picture3);
        frame->setGeometry(TwipsRect(box.x(), box.y(), box.width(), box.height()));
        frame->SetBorder(LevelFrameEdge);
        frame->SetFill(LevelFrameFace);
    }
    for (int i = LevelCount - 1; i >= 0; --i) {
        lblClass[i] = Text<ControlLabel>(Picture3, LevelList::Name(i), WindowLayout::LevelLabel(i),
                                         GameFonts::Tahoma(9.75, true), DarkBlue);
    }
    Shape1 = Place(new ShapeWidget(ShapeWidget::Circle, Picture3), Box("Shape1"));
    Shape1->SetBorder(QColor(120, 20, 20));
    Shape1->SetFill(QColor(220, 40, 40));

    Label7 = Text(panel, "select skin", Box("Label7"), GameFonts::Tahoma(9.75, true), DarkBlue);
    Picture1 = Place(new QWidget(panel), Box("Picture1"));
    picSkin_ = SkinChooser::CreateThumbnails(Picture1);
    picCurrSkin =
        Place(new PictureCanvas(SkinChooser::CurrentSkinSize, 0, panel), Box("picCurrSkin"));
    // The skin chooser sizes the name to its text; a name too long for the room left of the
    // link column ends in an ellipsis.
    lblSkinName = Text<ElidedLabel>(panel, "sea", Box("lblSkinName"), GameFonts::Tahoma(8.25, true),
                                    DarkBlue);
    lblSkinName->setMaximumWidth(TwipsToPixels(Box("Label14").Left - Box("lblSkinName").Left - 60));
    Label13 = Text(panel, "for more skins", Box("Label13"), GameFonts::Tahoma(8.25), DarkBlue);
    Label14 = Text<ControlLabel>(panel, MakerAddress(), Box("Label14"),
                                 GameFonts::Tahoma(8.25, true), LinkBlue);

    // The window's size: its buttons are drawn as the levels are, the size shown between them.
    shpZoomOut = Cover(new ShapeWidget(ShapeWidget::RoundedRectangle, panel), Box("lblZoomOut"));
    shpZoomIn = Cover(new ShapeWidget(ShapeWidget::RoundedRectangle, panel), Box("lblZoomIn"));
    for (ShapeWidget* frame : {shpZoomOut, shpZoomIn}) {
        frame->SetBorder(LevelFrameEdge);
        frame->SetFill(LevelFrameFace);
    }
    lblZoomOut = Text<ControlLabel>(panel, ZoomSigns::Smaller, Box("lblZoomOut"),
                                    GameFonts::Tahoma(9.75, true), DarkBlue);
    lblZoomIn = Text<ControlLabel>(panel, ZoomSigns::Larger, Box("lblZoomIn"),
                                   GameFonts::Tahoma(9.75, true), DarkBlue);
    lblZoomOut->setToolTip(QStringLiteral("Smaller window (Ctrl+minus)"));
    lblZoomIn->setToolTip(QStringLiteral("Larger window (Ctrl+plus)"));
    lblZoom = Text(panel, "100 %", Box("lblZoom"), GameFonts::Tahoma(8.25, true), DarkBlue);
    for (QLabel* label :
         {static_cast<QLabel*>(lblZoomOut), lblZoom, static_cast<QLabel*>(lblZoomIn)})
        label->setAlignment(Qt::AlignCenter);
}

void frmGame::CreateHelpPanel() {
    QFrame* panel = fraScreen[PanelIndex(Panel::Help)] = NewPanel(this, Panel::Help, PanelFace);
    lblHelpText1 = Text(panel, "", Box("lblHelpText1"), GameFonts::Tahoma(8.25), DarkBlue);
    for (int i = 0; i < 3; ++i) {
        imgMouse[i] = Picture(panel, QuatreloArt::mouse(i), Box("imgMouse", i));
    }
    const char* captions[3] = {"move card", "lock card", "pause/resume"};
    for (int i = 0; i < 3; ++i) {
        lblHelpText[i] =
            Text(panel, captions[i], Box("lblHelpText", i), GameFonts::Tahoma(8.25), DarkBlue);
    }
    Picture2 = Picture(panel, QuatreloArt::activeCard(), Box("Picture2"));
    lblActiveCard =
        Text(panel, "active card      ", Box("lblActiveCard"), GameFonts::Tahoma(8.25), DarkBlue);
    imgErasor = Picture(panel, QuatreloArt::erasor(), Box("imgErasor"));
    lblErasor = Text(panel, "erasor", Box("lblErasor"), GameFonts::Tahoma(8.25), DarkBlue);
    cmdHelp = Place(new QPushButton("more", panel), Box("cmdHelp"));
    cmdDemo = Place(new QPushButton("demo", panel), Box("cmdDemo"));
    for (QPushButton* b : {cmdHelp, cmdDemo}) b->setFont(GameFonts::Tahoma(8.25, true));

    // The image button "more": its rounded frame, its caption over it, the click area on top.
    const TwipsBox& more = Box("imgButton", 4);
    auto* frame = Cover(new ShapeWidget(ShapeWidget::RoundedRectangle, panel), more);
    frame->SetBorder(MoreButtonEdge);
    frame->SetFill(MoreButtonFace);
    lblCaption[4] = Text(panel, "more", more, GameFonts::Tahoma(8.25, true), White);
    lblCaption[4]->setObjectName(QStringLiteral("lblCaption(4)"));
    lblCaption[4]->setAlignment(Qt::AlignCenter);
    imgButton[4] = Place(new ControlLabel(panel), more);
}

void frmGame::CreateScorePanel() {
    QFrame* panel = fraScreen[PanelIndex(Panel::Scores)] = NewPanel(this, Panel::Scores, PanelFace);
    const QFont heading = GameFonts::Tahoma(9.75, true);
    const char* headings[3] = {"name", "date", "score"};
    for (int i = 0; i < 3; ++i) Text(panel, headings[i], Box("lblHeading", i), heading, DarkBlue);
    for (int r = 0; r < 4; ++r) {
        const QFont row = GameFonts::Tahoma(8.25, true);
        lblName[r] = Text<ElidedLabel>(panel, "", Box("lblName", r), row, DarkBlue);
        lblDate[r] = Text<ElidedLabel>(panel, "", Box("lblDate", r), row, DarkBlue);
        lblHighScore[r] = Text<ElidedLabel>(panel, "", Box("lblHighScore", r), row, DarkBlue);
    }
    for (int i = 0; i < 5; ++i) {
        // Filled rather than drawn as a frame's line: a one-pixel line drawn at a fractional
        // display ratio can fall between device pixels and vanish, a filled box never does.
        auto* line = Place(new QFrame(panel), Box("lnScore", i));
        line->setStyleSheet("background-color: rgb(150, 160, 170);");
    }
    lblMissed =
        Text<ElidedLabel>(panel, "", Box("lblMissed"), GameFonts::Tahoma(8.25, true), DarkBlue);
    lblMissed->hide();
    Label4 = Text<ControlLabel>(panel, MakerAddress(), Box("Label4"), GameFonts::Tahoma(8.25, true),
                                LinkBlue);
    Text(panel, "submit your high score", Box("lblSubmit"), GameFonts::Tahoma(8.25), DarkBlue);
}

void frmGame::CreateHiddenControls() {
    const char* captions[4] = {"play", "menu", "help", "score"};
    for (int i = 0; i < 4; ++i) {
        lblCaption[i] =
            Text(this, captions[i], Box("lblCaption", i), GameFonts::Tahoma(8.25, true), White);
    }
    lblLevelName = Text(this, LevelList::Name(0), Box("lblLevelName"),
                        GameFonts::Tahoma(8.25, true), DarkBlue);
    lblLevelBack =
        Text(this, LevelList::Name(0), Box("lblLevelBack"), GameFonts::Tahoma(8.25, true), White);
    lblSerieScore = Text(this, "0", Box("lblSerieScore"), GameFonts::Tahoma(8.25, true), White);
    cmdPrint = Place(new QPushButton("Print", this), Box("cmdPrint"));
    // In the game's font, not the desktop's interface font, so it fits its box whatever font
    // the player chose for the desktop.
    cmdPrint->setFont(GameFonts::Tahoma(8.25, true));

    labelBindings_.push_back(std::make_unique<LabelBinding>(stage_.lblScore, *lblScore));
    labelBindings_.push_back(std::make_unique<LabelBinding>(stage_.lblSerieScore, *lblSerieScore));
    labelBindings_.push_back(std::make_unique<LabelBinding>(stage_.lblCardsLeft, *lblCardsLeft));

    Timer1 = new QtTurnTimer(this);
    Timer2 = new QtTurnTimer(this);
    stage_.Timer1 = Timer1;
    stage_.Timer2 = Timer2;
}

void frmGame::CreateNameEntry() {
    picEnterName = Place(new QFrame(this), Box("picEnterName"));
    auto* box = static_cast<QFrame*>(picEnterName);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    box->setPalette(Frame(Panel::Menu)->palette());
    picEnterName->hide();
    Text(picEnterName, "Enter Your Name", Box("lblEnterName"), GameFonts::Tahoma(8.25, true),
         DarkBlue);
    txtName = Place(new QLineEdit(picEnterName), Box("txtName"));
    cmdOk = Place(new QPushButton("OK", picEnterName), Box("cmdOk"));
    // In the game's fonts, not the desktop's interface font, so they fit their boxes whatever
    // font the player chose for the desktop.
    cmdOk->setFont(GameFonts::Tahoma(8.25, true));
    txtName->setFont(GameFonts::Tahoma(8.25));
    // Only the name box takes the keyboard.
    cmdOk->setFocusPolicy(Qt::NoFocus);
    connect(cmdOk, &QPushButton::clicked, this, &frmGame::cmdOk_Click);
    // Enter, on the main keys or the keypad, confirms the name as OK does.
    connect(txtName, &QLineEdit::returnPressed, cmdOk, &QPushButton::click);
    WindowAccessibility::NameEntry(*picEnterName, *txtName);
    scores_->SetEntry(*picEnterName, *txtName);
}

void frmGame::MakeNameEntry() {
    if (!txtName) CreateNameEntry();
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
