#include "frmGame.h"

#include "ControlLabel.h"
#include "DemoRecording.h"
#include "NewGame.h"
#include "PictureCanvas.h"
#include "ProgBar.h"
#include "ProgBarTimeBar.h"
#include "QtTurnTimer.h"
#include "RandomSource.h"
#include "ShapeWidget.h"
#include "SkinChooser.h"
#include "SoundSink.h"
#include "SquareWidget.h"
#include "Twips.h"
#include "clsCard.h"
#include "mdlFormFunc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <stdexcept>

namespace {

const QColor Selected(106, 254, 80);
const QColor Unselected(255, 255, 255);
const QColor LevelChosen(255, 0, 0);
const QColor LevelOther(32, 52, 100);
const QColor BackColour(155, 172, 162);

constexpr int SoundLevel = 102;
constexpr int SoundLevelHover = 103;
constexpr int SoundMenu = 111;

// Twips of the level labels and the bullet inside their container.
constexpr double LevelLeft[5] = {240, 270, 270, 270, 270};
constexpr double LevelTop[5] = {1680, 1140, 780, 420, 60};
constexpr double BulletWidth = 105;
constexpr double BulletHeight = 135;

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

frmGame::frmGame(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)) {
    if (!services_.ShowError) {
        services_.ShowError = [this](const QString& description) {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Quatrelo"), description,
                            QMessageBox::Ok, this);
            box.exec();
        };
    }
    if (!services_.EndProgram) services_.EndProgram = [] { QCoreApplication::quit(); };
    CreateControls();
    ConnectHandlers();
}

frmGame::~frmGame() { Form_Unload(); }

void frmGame::ConnectHandlers() {
    for (int16_t i = 0; i < 5; ++i) {
        connect(imgButton[i], &ControlLabel::Clicked, this, [this, i] { imgButton_Click(i); });
        connect(imgButton[i], &ControlLabel::MousePressed, this,
                [this, i] { imgButton_MouseDown(i); });
        connect(imgButton[i], &ControlLabel::MouseReleased, this,
                [this, i] { imgButton_MouseUp(i); });
        connect(lblClass[i], &ControlLabel::Clicked, this, [this, i] { lblClass_Click(i); });
        connect(lblClass[i], &ControlLabel::MouseMoved, this, [this, i] { lblClass_MouseMove(i); });
    }
    connect(cmdHelp, &QPushButton::clicked, this, [this] { imgButton_Click(4); });
    connect(Image1, &ControlLabel::Clicked, this, &frmGame::Image1_Click);
}

void frmGame::Form_Load() {
    if (services_.InitHighScores) services_.InitHighScores();
    if (services_.LoadSounds) services_.LoadSounds();
    // The window has no frame to cut away: an undecorated window shows only its client area.
    SetTextColour(lblCaption[2], Selected);
    selectedButton_ = 2;
    lblHelpText1->setText(QStringLiteral("Line up cards by : color, shape, quantity or series \r\n"
                                         "1,2,3,4. For high score make multiple combinations"));
    lblHelpText1->adjustSize();

    engineServices_ = std::make_unique<EngineServices>(
        EngineServices{services_.Random, services_.Sound, services_.Sleep, services_.ProgramFolder});
    card_ = std::make_unique<clsCard>(stage_, *engineServices_);
    display_ = std::make_unique<mdlFormFunc>(*card_, stage_, *engineServices_);
    card_->SetDisplay(display_.get());

    SkinChooser::Thumbnails thumbs;
    for (int i = 0; i < 12; ++i) thumbs[i] = picSkin_[i];
    skins_ = std::make_unique<SkinChooser>(*card_, *services_.Sound, picClipTemp_, thumbs,
                                           *picCurrSkin, *lblSkinName,
                                           SkinChooser::ArtFolderOf(services_.ProgramFolder));
    skins_->Load();

    // Every panel takes the board's place, one pixel in from the board's stored corner; the
    // board panel's own position is read after it has moved.
    QPointF board(750, 900);
    for (int i = 0; i < 4; ++i) {
        fraScreen[i]->hide();
        const QPointF at = board + QPointF(15, 15);
        fraScreen[i]->move(TwipsPoint(at.x(), at.y()));
        panelTwips_[i] = at;
        if (i == 0) board = at;
        picPreview->move(TwipsToPixels(board.x() + 10), picPreview->y());
    }
    fraScreen[2]->show();

    SetTextColour(lblClass[0], LevelChosen);
    lblLevelName->setText(lblClass[0]->text());
    lblLevelBack->setText(lblClass[0]->text());
    PlaceBullet(0, 1.0);
    shpTime->hide();
    prbTime->hide();
    card_->SetLevel(0);
}

void frmGame::Form_Unload() {
    skins_.reset();
    card_.reset();
    display_.reset();
}

void frmGame::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

int frmGame::VisiblePanel() const {
    for (int i = 0; i < 4; ++i) {
        if (fraScreen[i]->isVisibleTo(this)) return i;
    }
    return -1;
}

void frmGame::PlayWave(int resource) {
    if (services_.Sound) services_.Sound->PlayWave(resource);
}

QImage frmGame::SheetCell(int16_t cell) const { return picClip1_.GraphicCell(cell); }

void frmGame::StartNewGame() {
    for (SquareWidget* square : picMat) square->setEnabled(true);
    const QString sheet = skins_ ? skins_->SkinPath(card_->SetSkinPicture()) : QString();
    if (card_->SetSkinPicture().isEmpty() || !picClip1_.Load(sheet)) {
        throw std::runtime_error(card_->SetSkinPicture().isEmpty()
                                     ? "No skin is chosen: the Art folder holds no card sheet."
                                     : picClip1_.ErrorString().toStdString());
    }
    ResetForNewGame(*card_, stage_);
    lblCardsLeft->show();
    DemoRecording::RecordGameStart(card_->CurrentCard());
}

void frmGame::imgButton_Click(int16_t Index) {
    services_.Random->Reseed();
    for (QFrame* panel : fraScreen) panel->hide();
    fraScreen[Index == 4 ? 2 : Index]->show();
    stage_.Timer1->SetEnabled(false);
    stage_.Timer2->SetEnabled(false);
    lblNextCard->hide();
    StopDemo = true;
    try {
        switch (Index) {
        case 0: StartNewGame(); break;
        case 1:
            stage_.picPreview.SetPicture(SquareView::NoPicture);
            stage_.prbTime->SetValue(0);
            break;
        case 2:
            lblNextCard->show();
            stage_.picPreview.SetPicture(SquareView::NoPicture);
            break;
        case 3:
            stage_.picPreview.SetPicture(SquareView::NoPicture);
            stage_.prbTime->SetValue(0);
            break;
        default: lblNextCard->show(); break;
        }
    } catch (const std::exception& failure) {
        services_.ShowError(QString::fromStdString(failure.what()));
        return;
    }
    if (Index == 3) {
        SetTextColour(lblCaption[selectedButton_], Unselected);
    } else if (Index != selectedButton_) {
        SetTextColour(lblCaption[selectedButton_], Unselected);
        SetTextColour(lblCaption[Index], Selected);
        selectedButton_ = Index;
    }
    PlayWave(SoundMenu);
}

void frmGame::imgButton_MouseDown(int16_t Index) {
    if (Index < 4) Image2->setPixmap(buttonColumn_[Index + 1]);
}

void frmGame::imgButton_MouseUp(int16_t Index) {
    if (Index < 4) Image2->setPixmap(buttonColumn_[0]);
}

void frmGame::lblClass_Click(int16_t Index) {
    SetTextColour(lblClass[selectedLevel_], LevelOther);
    SetTextColour(lblClass[Index], LevelChosen);
    lblLevelName->setText(lblClass[Index]->text());
    lblLevelBack->setText(lblClass[Index]->text());
    selectedLevel_ = Index;
    card_->SetLevel(Index);
    PlayWave(SoundLevel);
    prbTime->setVisible(Index != 0);
    shpTime->setVisible(Index != 0);
}

void frmGame::PlaceBullet(int16_t level, double heightFactor) {
    bulletTwips_ = {LevelLeft[level] - 2 * BulletWidth, LevelTop[level] + BulletHeight * heightFactor};
    Shape1->move(TwipsPoint(bulletTwips_.x(), bulletTwips_.y()));
}

void frmGame::lblClass_MouseMove(int16_t Index) {
    if (Index == hoveredLevel_) return;
    PlaceBullet(Index, 0.5);
    hoveredLevel_ = Index;
    PlayWave(SoundLevelHover);
}

void frmGame::Image1_Click() {
    StopDemo = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this) window->close();
    }
    close();
    services_.EndProgram();
}

void frmGame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BackColour);
    if (!background_.isNull()) p.drawImage(0, 0, background_);
}
