#include "frmGame.h"

#include "ControlLabel.h"
#include "DemoRecording.h"
#include "HighScores.h"
#include "LabelBinding.h"
#include "NewGame.h"
#include "PictureCanvas.h"
#include "ProgBar.h"
#include "ProgBarTimeBar.h"
#include "QtTurnTimer.h"
#include "RandomSource.h"
#include "ShapeWidget.h"
#include "SkinChooser.h"
#include "Sleeper.h"
#include "SoundSink.h"
#include "SquareWidget.h"
#include "Twips.h"
#include "WindowDrag.h"
#include "WindowColours.h"
#include "clsCard.h"
#include "mdlFormFunc.h"
#include "mdlGlobalVars.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace WindowColours;

constexpr int CoverWait = 50;

int16_t MouseButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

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
    if (!services_.ExitAtOnce) services_.ExitAtOnce = [] { std::_Exit(0); };
    CreateControls();
    ConnectHandlers();
    drag_ = std::make_unique<WindowDrag>(*this);
}

frmGame::~frmGame() {
    Form_Unload();
    // The controls show the stage's models: they go first, while the models still exist.
    const QObjectList controls = children();
    for (QObject* control : controls) delete control;
}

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
    connect(cmdOk, &QPushButton::clicked, this, &frmGame::cmdOk_Click);
    connect(Image1, &ControlLabel::Clicked, this, &frmGame::Image1_Click);
    connect(imgMinimaize, &ControlLabel::Clicked, this, &QWidget::showMinimized);
    for (int16_t i = 0; i < 16; ++i) {
        connect(picMat[i], &SquareWidget::MouseMoved, this, [this, i] { picMat_MouseMove(i); });
        connect(picMat[i], &SquareWidget::MousePressed, this,
                [this, i](Qt::MouseButton b) { picMat_MouseDown(i, MouseButtonCode(b)); });
        connect(picMat[i], &SquareWidget::MouseReleased, this,
                [this, i](Qt::MouseButton b) { picMat_MouseUp(i, MouseButtonCode(b)); });
    }
    connect(Timer1, &QtTurnTimer::Timer, this, &frmGame::Timer1_Timer);
    connect(Timer2, &QtTurnTimer::Timer, this, &frmGame::Timer2_Timer);
    // Key preview: every key pressed in this window reaches Form_KeyDown first.
    qApp->installEventFilter(this);
}

void frmGame::Form_Load() {
    HighScores::InitHighScores();
    if (services_.LoadSounds) services_.LoadSounds();
    // The window has no frame to cut away: an undecorated window shows only its client area.
    SetTextColour(lblCaption[2], Selected);
    selectedButton_ = 2;
    lblHelpText1->setText(QStringLiteral("Line up cards by : color, shape, quantity or series \r\n"
                                         "1,2,3,4. For high score make multiple combinations"));
    FitHelpText();

    engineServices_ = std::make_unique<EngineServices>(EngineServices{
        services_.Random, services_.Sound, services_.Sleep, services_.ProgramFolder});
    card_ = std::make_unique<clsCard>(stage_, *engineServices_);
    display_ = std::make_unique<mdlFormFunc>(*card_, stage_, *engineServices_);
    card_->SetDisplay(display_.get());
    display_->SetAfterGameOver([this] { GameEnded(); });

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

QImage frmGame::SheetCell(int16_t cell) const {
    return picClip1_.GraphicCell(cell);
}

void frmGame::StartNewGame() {
    // Whatever happens below, the game that was on the board is over.
    gameInProgress_ = false;
    for (SquareWidget* square : picMat) square->setEnabled(true);
    const QString sheet = skins_ ? skins_->SkinPath(card_->SetSkinPicture()) : QString();
    if (card_->SetSkinPicture().isEmpty() || !picClip1_.Load(sheet)) {
        throw std::runtime_error(card_->SetSkinPicture().isEmpty()
                                     ? "No skin is chosen: the Art folder holds no card sheet."
                                     : picClip1_.ErrorString().toStdString());
    }
    ResetForNewGame(*card_, stage_);
    gameInProgress_ = true;
    paused_ = false;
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
        case 0:
            StartNewGame();
            break;
        case 1:
            stage_.picPreview.SetPicture(SquareView::NoPicture);
            stage_.prbTime->SetValue(0);
            break;
        case 2:
            lblNextCard->show();
            stage_.picPreview.SetPicture(SquareView::NoPicture);
            break;
        case 3: {
            const auto table = HighScores::ReadTable();
            for (int r = 0; r < HighScores::RowCount; ++r) {
                lblName[r]->setText(table[r].Name);
                lblDate[r]->setText(table[r].Date);
                lblHighScore[r]->setText(table[r].Score);
            }
            stage_.picPreview.SetPicture(SquareView::NoPicture);
            stage_.prbTime->SetValue(0);
            break;
        }
        default:
            lblNextCard->show();
            break;
        }
    } catch (const std::exception& failure) {
        services_.ShowError(QString::fromStdString(failure.what()));
        return;
    }
    if (Index == 3) {
        SetTextColour(lblCaption[selectedButton_], White);
    } else if (Index != selectedButton_) {
        SetTextColour(lblCaption[selectedButton_], White);
        SetTextColour(lblCaption[Index], Selected);
        selectedButton_ = Index;
    }
    PlayWave(Sounds::MenuClick);
}

void frmGame::imgButton_MouseDown(int16_t Index) {
    if (Index < 4) Image2->setPixmap(buttonColumn_[Index + 1]);
}

void frmGame::imgButton_MouseUp(int16_t Index) {
    if (Index < 4) Image2->setPixmap(buttonColumn_[0]);
}

void frmGame::lblClass_Click(int16_t Index) {
    SetTextColour(lblClass[selectedLevel_], DarkBlue);
    SetTextColour(lblClass[Index], LevelChosen);
    lblLevelName->setText(lblClass[Index]->text());
    lblLevelBack->setText(lblClass[Index]->text());
    selectedLevel_ = Index;
    card_->SetLevel(Index);
    PlayWave(Sounds::LevelChosen);
    prbTime->setVisible(Index != 0);
    shpTime->setVisible(Index != 0);
}

void frmGame::PlaceBullet(int16_t level, double heightFactor) {
    bulletTwips_ = {LevelLeft[level] - 2 * BulletWidth,
                    LevelTop[level] + BulletHeight * heightFactor};
    Shape1->move(TwipsPoint(bulletTwips_.x(), bulletTwips_.y()));
}

void frmGame::lblClass_MouseMove(int16_t Index) {
    if (Index == hoveredLevel_) return;
    PlaceBullet(Index, 0.5);
    hoveredLevel_ = Index;
    PlayWave(Sounds::LevelHover);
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
    p.fillRect(rect(), Background);
    if (!background_.isNull()) p.drawImage(0, 0, background_);
}

void frmGame::GameEnded() {
    gameInProgress_ = false;
    if (HighScores::BeatenRow(lblScore->text())) OpenNameEntry();
}

// The name panel over the middle of the board, the menu disabled until OK.
void frmGame::OpenNameEntry() {
    picEnterName->show();
    const QRect board = fraScreen[0]->geometry();
    const float left = float(PixelsToTwips(board.x())) + float(PixelsToTwips(board.width())) / 2 -
                       float(PixelsToTwips(picEnterName->width())) / 2;
    const float top = float(PixelsToTwips(board.y())) + float(PixelsToTwips(board.height())) / 2 -
                      float(PixelsToTwips(picEnterName->height())) / 2;
    picEnterName->move(TwipsPoint(left, top));
    picEnterName->raise();
    txtName->setFocus();
    for (ControlLabel* button : imgButton) button->setEnabled(false);
}

void frmGame::cmdOk_Click() {
    HighScores::EnterHighScore(txtName->text(),
                               QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                               lblScore->text());
    picEnterName->hide();
    for (ControlLabel* button : imgButton) button->setEnabled(true);
    imgButton_Click(3);
}

bool frmGame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // The event reaches the focus widget first, then travels up: handle it once.
    QWidget* first = QApplication::focusWidget();
    if (watched != (first ? static_cast<QObject*>(first) : this)) return false;
    if (first && first->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    Form_KeyDown(VirtualKey(key->key()), 0);
    return false;
}

int16_t frmGame::VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return int16_t(65 + qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return int16_t(48 + qtKey - Qt::Key_0);
    return 0;
}

void frmGame::Form_KeyDown(int16_t KeyCode, int16_t) {
    if (!fraScreen[0]->isVisibleTo(this) || !card_) return;
    if (KeyCode == 80) {
        picMat_MouseDown(0, 2);
        return;
    }
    if (card_->RndAction()) return;
    switch (KeyCode) {
    case 27:
        services_.ExitAtOnce();
        return;
    case 32:
    case 37:
    case 38:
    case 39:
    case 40:
        // Only a game that "play" really started has a card to move.
        if (gameInProgress_) card_->MoveCard(KeyCode);
        return;
    default:
        return;
    }
}

void frmGame::picMat_MouseMove(int16_t Index) {
    if (!card_ || !gameInProgress_ || card_->RndAction() || card_->CardsInMatrix() == 16) return;
    if (Index == lastSquare_) return;
    const int16_t old = card_->PosCurrentCard();
    card_->PosCurrentCard(Index);
    DemoRecording::RecordSquare(Index);
    PlayWave(Sounds::Move);
    if (card_->CheckForCard()) {
        display_->DrawCardOnTaken(Index, old);
    } else {
        card_->PutCard(old);
    }
    lastSquare_ = Index;
}

void frmGame::picMat_MouseUp(int16_t, int16_t Button) {
    if (!card_ || !gameInProgress_ || card_->RndAction() || card_->CardsInMatrix() == 16) return;
    if (Button == 1) Form_KeyDown(32, 0);
}

// The right button pauses a game in progress and resumes a paused one. A finished game stays
// finished, and a card that was untimed when paused stays untimed.
void frmGame::picMat_MouseDown(int16_t, int16_t Button) {
    if (!card_ || card_->CardsInMatrix() >= 16 || Button != 2) return;
    if (paused_) {
        Resume();
    } else if (gameInProgress_ && !card_->RndAction()) {
        Pause();
    }
}

void frmGame::Pause() {
    paused_ = true;
    timedWhenPaused_ = stage_.Timer1->Enabled();
    card_->RndAction(true);
    stage_.Timer1->SetEnabled(false);
    stage_.Timer2->SetEnabled(false);
    stage_.prbTime->SetValue(0);
    for (SquareView& square : stage_.picMat) {
        square.DrawBox(0, 0, 60, 60, Colours::Black, true);
        square.Refresh();
        services_.Sleep->Sleep(CoverWait);
        square.SetPicture(mdlGlobalVars::CoverCard);
        card_->PlaySoundFromFile(card_->CoverSoundPath(), true, SoundFlags::FileName,
                                 SoundFlags::NoWait);
    }
}

void frmGame::Resume() {
    paused_ = false;
    card_->RndAction(false);
    if (timedWhenPaused_) {
        stage_.Timer1->SetEnabled(true);
        stage_.Timer2->SetEnabled(true);
    }
    stage_.prbTime->SetValue(0);
    for (int s = 0; s < 16; ++s) {
        const CardRecord& cell = mdlGlobalVars::Cell(s);
        if (cell.Quantity != mdlGlobalVars::NoAttribute) {
            stage_.picMat[s].SetPicture(cell.Id);
            card_->PlaySoundFromFile(card_->CoverSoundPath(), true, SoundFlags::FileName,
                                     SoundFlags::NoWait);
        } else {
            stage_.picMat[s].SetPicture(SquareView::NoPicture);
        }
    }
    const int16_t active = card_->PosCurrentCard();
    if (card_->CheckForCard()) {
        display_->DrawNewCardOnTaken(active);
    } else {
        stage_.picMat[active].SetPicture(card_->CurrentCard());
    }
    stage_.picMat[active].SetDrawWidth(3);
    stage_.picMat[active].DrawFrame();
}

void frmGame::Timer1_Timer() {
    if (!card_) return;
    card_->RndAction(true);
    SquareView& square = stage_.picMat[card_->PosCurrentCard()];
    if (card_->CheckForCard()) {
        square.SetPicture(stage_.picTemp.Picture());
    } else {
        square.Cls();
        square.SetPicture(SquareView::NoPicture);
    }
    card_->PutInRndPlace();
    if (gameInProgress_) card_->RndAction(false);
}

void frmGame::Timer2_Timer() {
    if (!card_) return;
    const int16_t level = card_->SetLevel();
    const int step = level == 1 ? 2 : (level >= 2 && level <= 4 ? 3 : 0);
    if (step) stage_.prbTime->SetValue(stage_.prbTime->Value() + step);
}

void frmGame::mousePressEvent(QMouseEvent* event) {
    if (drag_->OnBackground(event->position().toPoint())) drag_->Press(*event);
}

void frmGame::mouseMoveEvent(QMouseEvent* event) {
    drag_->Move(*event);
}

void frmGame::mouseReleaseEvent(QMouseEvent* event) {
    drag_->Release(*event);
}
