// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmGame.h"

#include "ControlLabel.h"
#include "DemoDump.h"
#include "DemoGame.h"
#include "EventWaiter.h"
#include "HighScores.h"
#include "KeyMap.h"
#include "LabelBinding.h"
#include "LevelList.h"
#include "Panels.h"
#include "PictureCanvas.h"
#include "PlayStateLabels.h"
#include "PlayerAway.h"
#include "ProgBar.h"
#include "ProgBarTimeBar.h"
#include "QtTurnTimer.h"
#include "RandomSource.h"
#include "ScoreScreen.h"
#include "ScreenZoom.h"
#include "ShapeWidget.h"
#include "Shortcuts.h"
#include "SkinChooser.h"
#include "SoundSink.h"
#include "SoundSwitch.h"
#include "SquareWidget.h"
#include "TurnTimeOut.h"
#include "Twips.h"
#include "UserSettings.h"
#include "VirtualKeys.h"
#include "WebAddresses.h"
#include "WebLink.h"
#include "WindowAccessibility.h"
#include "WindowColours.h"
#include "WindowDrag.h"
#include "WindowLayout.h"
#include "WindowZoom.h"
#include "X11WindowGone.h"
#include "ZoomSteps.h"
#include "clsCard.h"
#include "mdlFormFunc.h"
#include "mdlGlobalVars.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace WindowColours;

// Buttons other than these three give 0, which matches neither Left nor Right in the square
// handlers, so such a press or release neither locks a card nor pauses.
int16_t MouseButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButtons::Left;
    case Qt::RightButton:
        return MouseButtons::Right;
    case Qt::MiddleButton:
        return MouseButtons::Middle;
    default:
        return 0;
    }
}

WindowDoor::MouseButton MouseButtonOf(Qt::MouseButton button) {
    return static_cast<WindowDoor::MouseButton>(MouseButtonCode(button));
}

// Changes a copy of the label's own palette, so its other colour roles stay as they were.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A modal box titled with the program's name. Its text often holds file names from outside,
// so it is shown as plain text: read as markup, a name could make Qt open any file.
int ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                   QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QStringLiteral("Quatrelo"), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

// The window as the demo plays on it.
class frmGame::DemoSeat final : public DemoBoard {
public:
    explicit DemoSeat(frmGame& window) : window_(window) {}

    // Starts by way of the "play" button, so the demo gets the same reset as a player's game.
    // imgButton_Click catches a failed start and reports it itself, so the state is the one sign
    // of failure here: after an error it is not Playing, and BeginDemo must not run.
    bool StartDemoGame() override {
        window_.imgButton_Click(0);
        if (window_.play_.Current() != PlayState::State::Playing) return false;
        window_.play_.BeginDemo();
        return true;
    }
    // Qt sends no mouse input to a disabled widget, so the player's pointer cannot disturb the
    // demo. The demo's own moves call the window's handlers directly and still work. StartNewGame
    // enables the squares again.
    void SetSquaresEnabled(bool enabled) override {
        for (SquareWidget* square : window_.picMat) square->setEnabled(enabled);
    }
    void picMat_MouseMove(int16_t Index) override { window_.picMat_MouseMove(Index); }
    void picMat_MouseUp(int16_t Index, int16_t Button) override {
        window_.picMat_MouseUp(Index, Button);
    }
    clsCard* Card() override { return window_.card_.get(); }
    GameStage& Stage() override { return window_.stage_; }
    void FinishDemoGame() override { window_.play_.FinishDemo(); }

private:
    frmGame& window_;
};

frmGame::frmGame(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)),
      play_([this](bool locked) {
          if (card_) card_->RndAction(locked);
      }) {
    if (!services_.ShowError) {
        services_.ShowError = [this](const QString& description) {
            ShowMessageBox(this, QMessageBox::Critical, description, QMessageBox::Ok);
        };
    }
    if (!services_.Ask) {
        services_.Ask = [this](const QString& question) {
            return ShowMessageBox(this, QMessageBox::Information, question,
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        };
    }
    if (!services_.Tell) {
        services_.Tell = [this](const QString& message) {
            ShowMessageBox(this, QMessageBox::Warning, message, QMessageBox::Ok);
        };
    }
    if (!services_.ShowNotice) {
        services_.ShowNotice = [this](const QString& text) {
            ShowMessageBox(this, QMessageBox::Information, text, QMessageBox::Ok);
        };
    }
    if (!services_.Events) {
        // Outlives every window: a demo may still be waiting in it while its window goes.
        static QtEventWaiter applicationLoop;
        services_.Events = &applicationLoop;
    }
    if (!services_.EndProgram) services_.EndProgram = [] { QCoreApplication::quit(); };
    if (!services_.ExitAtOnce) services_.ExitAtOnce = [] { std::_Exit(0); };
    windowGone_ = std::make_unique<X11WindowGone>(*this, [this] { WindowDestroyed(); });
    // The size the player chose last time, before any picture is chosen for the display.
    WindowZoom::ApplyKept(WindowLayout::WindowSize, screen());
    CreateControls();
    play_.OnChange([this](PlayState::State state) { stateLabels_->ShowState(state); });
    ScoreScreen::Controls scoreControls;
    scoreControls.Board = Frame(Panel::Board);
    scoreControls.FinalScore = lblScore;
    scoreControls.Menu = imgButton;
    scores_ = std::make_unique<ScoreScreen>(scoreControls);
    drag_ = std::make_unique<WindowDrag>(*this);
    // A child of the window, which it names for screen readers.
    accessibility_ = new WindowAccessibility(*this, *this);
    ConnectHandlers();
    // The name entry opens only at the end of a game, the high-score panel when it is asked
    // for. The entry's box lays out its empty text in the desktop's font as it is made, a font
    // engine that the first frame would load for nothing, and the panel's twenty controls are
    // not seen in it: where the program holds work back until that frame, they are made then.
    // Anything that reaches them before (a name typed, the end of a game, the panel shown, a
    // look at the controls) makes them first. Form_Load holds them back behind the sounds and
    // the thumbnails, which the first sound and the first "play" wait for.
    if (!services_.AfterFirstFrame) {
        HookScorePanel();
        CreateNameEntry();
    }
}

void frmGame::MakeAllControls() {
    MakeScorePanel();
    MakeNameEntry();
}

void frmGame::MakeScorePanel() {
    if (Frame(Panel::Scores)) return;
    CreateScorePanel();
    QFrame* panel = Frame(Panel::Scores);
    // Where it would lie had it been made with the other panels, in their place.
    panel->stackUnder(shpTime);
    panel->setCursor(WindowCursor());
    panel->hide();
    if (panelsPlaced_) PlacePanel(Panel::Scores);
    HookScorePanel();
}

void frmGame::HookScorePanel() {
    connect(Label4, &ControlLabel::Clicked, this, [] { OpenWebPage(WebPage(MakerAddress())); });
    scores_->SetTable(lblName, lblDate, lblHighScore, *lblMissed);
    accessibility_->AddScorePanel();
}

void frmGame::PlacePanel(Panel panel) {
    const QPointF at = panelTwips_[PanelIndex(panel)];
    Frame(panel)->move(TwipsPoint(at.x(), at.y()));
}

// closeEvent may already have unloaded the window; a second Form_Unload only stops stopped timers
// and resets null pointers.
frmGame::~frmGame() {
    Form_Unload();
    // The controls show the stage's models: they go first, while the models still exist.
    const QObjectList controls = children();
    // Walks a copy of the child list, since each deleted child takes itself out of children()
    // during the loop.
    for (QObject* control : controls) delete control;
}

void frmGame::ConnectHandlers() {
    for (int16_t i = 0; i < ButtonCount; ++i) {
        connect(imgButton[i], &ControlLabel::Clicked, this, [this, i] { imgButton_Click(i); });
        connect(imgButton[i], &ControlLabel::MousePressed, this,
                [this, i] { imgButton_MouseDown(i); });
        connect(imgButton[i], &ControlLabel::MouseReleased, this,
                [this, i] { imgButton_MouseUp(i); });
    }
    for (int16_t i = 0; i < LevelCount; ++i) {
        connect(lblClass[i], &ControlLabel::Clicked, this, [this, i] { lblClass_Click(i); });
        connect(lblClass[i], &ControlLabel::MouseMoved, this, [this, i] { lblClass_MouseMove(i); });
    }
    connect(cmdHelp, &QPushButton::clicked, this, [this] { imgButton_Click(4); });
    connect(cmdDemo, &QPushButton::clicked, this, &frmGame::cmdDemo_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGame::cmdPrint_Click);
    connect(Image1, &ControlLabel::Clicked, this, &frmGame::Image1_Click);
    connect(imgMinimaize, &ControlLabel::Clicked, this, &QWidget::showMinimized);
    for (ControlLabel* maker : {imgWebLink, Label14}) {
        connect(maker, &ControlLabel::Clicked, this, [] { OpenWebPage(WebPage(MakerAddress())); });
    }
    connect(Label17, &ControlLabel::Clicked, this, [] { OpenWebPage(WebPage(ProductAddress())); });
    connect(lblZoomOut, &ControlLabel::Clicked, this,
            [this] { ChangeSize(WindowDoor::Zoom::Smaller); });
    connect(lblZoomIn, &ControlLabel::Clicked, this,
            [this] { ChangeSize(WindowDoor::Zoom::Larger); });
    for (int16_t i = 0; i < 16; ++i) {
        // The player's pointer on a square goes through the front door, as the simulator's does.
        using WindowDoor::Pointer;
        connect(picMat[i], &SquareWidget::MouseMoved, this,
                [this, i] { Point(i, Pointer::Enter); });
        connect(picMat[i], &SquareWidget::MousePressed, this,
                [this, i](Qt::MouseButton b) { Point(i, Pointer::Press, MouseButtonOf(b)); });
        connect(picMat[i], &SquareWidget::MouseReleased, this,
                [this, i](Qt::MouseButton b) { Point(i, Pointer::Release, MouseButtonOf(b)); });
        connect(picMat[i], &SquareWidget::MouseDoubleClicked, this,
                [this, i](Qt::MouseButton b) { Point(i, Pointer::DoubleClick, MouseButtonOf(b)); });
    }
    if (!services_.TimersFireOnCall) {
        connect(Timer1, &QtTurnTimer::Timer, this, &frmGame::Timer1_Timer);
        connect(Timer2, &QtTurnTimer::Timer, this, &frmGame::Timer2_Timer);
    }
    // The session ends: the program may get no close event before it is gone.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        if (play_.Current() == PlayState::State::NameEntry) cmdOk_Click();
    });
    // Key preview: every key pressed in this window reaches Form_KeyDown first.
    qApp->installEventFilter(this);
}

void frmGame::Form_Load() {
    HighScores::InitHighScores();
    if (services_.LoadSounds) services_.LoadSounds();
    // The window has no frame to cut away: an undecorated window shows only its client area.
    selectedButton_ = 2;
    LightCaption(2);
    lblHelpText1->setText(QStringLiteral("Line up cards by : color, shape, quantity or series \r\n"
                                         "1,2,3,4. For high score make multiple combinations"));
    FitHelpText();

    card_ = std::make_unique<clsCard>(stage_, services_);
    display_ = std::make_unique<mdlFormFunc>(*card_, stage_, services_);
    card_->SetDisplay(display_.get());
    display_->SetAfterGameOver([this] { GameEnded(); });

    skins_ = std::make_unique<SkinChooser>(
        *card_, *services_.Sound, picClipTemp_, picSkin_, *picCurrSkin, *lblSkinName,
        SkinChooser::ArtFolderOf(services_.ProgramFolder),
        SkinChooser::DropServices{services_.Ask, services_.Tell, services_.UserArtFolder});
    // The thumbnails lie on the menu panel, hidden at start: the first frame does not wait for
    // their card sheets.
    if (services_.AfterFirstFrame)
        services_.AfterFirstFrame([this] {
            if (skins_) skins_->Load();
        });
    else
        skins_->Load();
    if (services_.AfterFirstFrame) services_.AfterFirstFrame([this] { MakeAllControls(); });

    // Every panel takes the board's place, one pixel in from the board's stored corner; the
    // board panel's own position is read after it has moved.
    const TwipsBox& stored = WindowLayout::Box("fraScreen", PanelIndex(Panel::Board));
    QPointF board(stored.Left, stored.Top);
    for (int i = 0; i < PanelCount; ++i) {
        panelTwips_[i] = board + QPointF(15, 15);
        if (fraScreen[i]) {
            fraScreen[i]->hide();
            PlacePanel(static_cast<Panel>(i));
        }
        if (i == PanelIndex(Panel::Board)) board = panelTwips_[i];
        picPreview->move(TwipsToPixels(board.x() + 10), picPreview->y());
    }
    panelsPlaced_ = true;
    ShowPanel(Panel::Help);

    SetTextColour(lblClass[0], LevelChosen);
    lblLevelName->setText(lblClass[0]->text());
    lblLevelBack->setText(lblClass[0]->text());
    PlaceBullet(0, 1.0);
    ShowZoom();
    shpTime->hide();
    prbTime->hide();
    card_->SetLevel(0);
}

void frmGame::Form_Unload() {
    // A demo still playing ends when it next gets control, without touching the engine; no
    // timer plays on for the engine that is gone.
    demo_.StopDemo = true;
    if (stage_.Timer1) stage_.Timer1->SetEnabled(false);
    if (stage_.Timer2) stage_.Timer2->SetEnabled(false);
    skins_.reset();
    card_.reset();
    display_.reset();
}

void frmGame::closeEvent(QCloseEvent* event) {
    // The window manager's close, Alt+F4, the end of the session, the exit control and the
    // window destroyed by the server all leave the score in the table, under the name as it
    // stands.
    if (play_.Current() == PlayState::State::NameEntry) {
        scores_->EnterName();
        play_.CloseNameEntry();
    }
    Form_Unload();
    event->accept();
}

// drag_ is null until the constructor has built the controls, hence the test before asking it.
// Without the early return, moving the window during a game could pause it.
void frmGame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A window manager takes the keyboard while it moves the window: the player is still here.
    if (drag_ && drag_->ManagedByWindowManager()) return;
    if (PlayerLeftWindow(*this, *event)) PlayerAway();
}

int frmGame::VisiblePanel() const {
    return PanelIndex(play_.Shown());
}

void frmGame::ShowPanel(Panel panel) {
    if (panel == Panel::Scores) MakeScorePanel();
    for (QFrame* frame : fraScreen)
        if (frame) frame->hide();
    Frame(panel)->show();
    play_.Show(panel);
}

void frmGame::LightCaption(std::optional<int16_t> button) {
    litCaption_ = button;
    for (int16_t i = 0; i < int16_t(lblCaption.size()); ++i)
        SetTextColour(lblCaption[i], i == button ? Selected : White);
}

bool frmGame::Shown(Panel panel) const {
    return play_.Shown() == panel;
}

void frmGame::PlayWave(int resource) {
    if (services_.Sound) services_.Sound->PlayWave(resource);
}

// The squares get this as a callback and so read whatever sheet picClip1_ holds at that moment;
// loading another skin needs no new wiring.
QImage frmGame::SheetCell(int16_t cell) const {
    return picClip1_.GraphicCell(cell);
}

// Placing counts too: a card that ran out of time is being put down, and the game goes on
// afterwards.
bool frmGame::GameInProgress() const {
    const PlayState::State state = play_.Current();
    return state == PlayState::State::Playing || state == PlayState::State::Placing ||
           state == PlayState::State::Paused;
}

void frmGame::StartNewGame() {
    for (SquareWidget* square : picMat) square->setEnabled(true);
    const QString chosen = card_->SetSkinPicture();
    if (chosen.isEmpty() || !skins_)
        throw std::runtime_error(skins_ ? skins_->NoSkinReason().toStdString() : "No skin.");
    if (!picClip1_.Load(skins_->SkinPath(chosen)))
        throw std::runtime_error(picClip1_.ErrorString().toStdString());
    card_->NewGame();
    play_.Start();
    lblCardsLeft->show();
    demo_.Record.RecordGameStart(card_->CurrentCard());
}

void frmGame::imgButton_Click(int16_t Index) {
    services_.Random->Reseed();
    ShowPanel(PanelOfButton[Index]);
    stage_.Timer1->SetEnabled(false);
    stage_.Timer2->SetEnabled(false);
    // Only "play" shows the board again, with a new game: the game on it is over for good.
    play_.Abandon();
    lblNextCard->hide();
    demo_.StopDemo = true;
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
        case 3:
            scores_->ShowTable();
            stage_.picPreview.SetPicture(SquareView::NoPicture);
            stage_.prbTime->SetValue(0);
            break;
        default:
            lblNextCard->show();
            if (services_.OpenRules) services_.OpenRules(this);
            break;
        }
    } catch (const std::exception& failure) {
        // The board is shown with no game on it: the cover, never cards that take no input.
        if (Index == 0) display_->ShowCovers();
        services_.ShowError(QString::fromStdString(failure.what()));
        return;
    }
    // The table lights no caption; a button pressed again keeps its caption as it is.
    if (Index == 3) {
        LightCaption(std::nullopt);
    } else if (Index != selectedButton_) {
        LightCaption(Index);
        selectedButton_ = Index;
    }
    PlayWave(Sounds::MenuClick);
}

// Entry 0 of buttonColumn_ is the column at rest, so button 3 uses entry 4, the last. The "more"
// button is not part of the column and changes no picture.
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
    stateLabels_->ShowLevel(Index);
    selectedLevel_ = Index;
    card_->SetLevel(Index);
    PlayWave(Sounds::LevelChosen);
    prbTime->setVisible(Index != 0);
    shpTime->setVisible(Index != 0);
}

void frmGame::PlaceBullet(int16_t level, double heightFactor) {
    using namespace LevelList;
    bulletTwips_ = {Left(level) - 2 * BulletWidth, Top(level) + BulletHeight * heightFactor};
    Shape1->move(TwipsPoint(bulletTwips_.x(), bulletTwips_.y()));
}

void frmGame::lblClass_MouseMove(int16_t Index) {
    // Many moves arrive while the pointer stays on one name; this lets the sound play once per
    // change. hoveredLevel_ starts at 0, so pointing at level 0 first is silent and leaves the
    // bullet where Form_Load put it.
    if (Index == hoveredLevel_) return;
    PlaceBullet(Index, 0.5);
    hoveredLevel_ = Index;
    PlayWave(Sounds::LevelHover);
}

void frmGame::Image1_Click() {
    demo_.StopDemo = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this) window->close();
    }
    close();
    services_.EndProgram();
}

void frmGame::WindowDestroyed() {
    // A demo stops at its next step; the rest follows from the event loop, outside the handling
    // of the server's notice.
    demo_.StopDemo = true;
    QTimer::singleShot(0, this, &frmGame::ExitOnceNoQuestionIsOpen);
}

void frmGame::ExitOnceNoQuestionIsOpen() {
    // A question or message waits in an event loop of its own, inside the handler that asked.
    // It is answered as Esc answers it (the replace question: "No"), and the windows are
    // unloaded only once it has returned into that handler and the handler has finished.
    if (!answeredQuestion_) {
        if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            answeredQuestion_ = question;
            question->reject();
        }
    }
    if (answeredQuestion_) {
        QTimer::singleShot(0, this, &frmGame::ExitOnceNoQuestionIsOpen);
        return;
    }
    Image1_Click();
}

void frmGame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The fill comes before the picture, so the window has a defined colour wherever the picture
    // is missing or transparent.
    p.fillRect(rect(), Background);
    if (!background_.isNull()) p.drawImage(0, 0, background_);
}

void frmGame::GameEnded() {
    play_.End();
    MakeNameEntry();
    if (scores_->OfferEntry()) play_.OpenNameEntry();
}

void frmGame::cmdDemo_Click() {
    DemoSeat seat(*this);
    DemoGame::cmdDemo_Click(seat, demo_, *services_.Events, this);
}

void frmGame::cmdPrint_Click() {
    const QStringList folders = services_.DumpFolders.isEmpty()
                                    ? DemoDump::Folders(services_.ProgramFolder)
                                    : services_.DumpFolders;
    const DemoDump::Outcome outcome = DemoDump::cmdPrint_Click(demo_.Record, folders);
    const QString text = DemoDump::Describe(outcome);
    if (outcome.result == DemoDump::Outcome::Result::Failed) {
        services_.ShowError(text);
    } else {
        services_.ShowNotice(text);
    }
}

void frmGame::cmdOk_Click() {
    MakeNameEntry();
    scores_->EnterName();
    play_.CloseNameEntry();
    imgButton_Click(3);
}

bool frmGame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // The event reaches the focus widget first, then travels up: handle it once.
    QWidget* first = QApplication::focusWidget();
    if (watched != (first ? static_cast<QObject*>(first) : this)) return false;
    if (first && first->window() != this) return false;
    const auto& keyEvent = *static_cast<QKeyEvent*>(event);
    const WindowDoor::Key key{KeyMap::VirtualKey(keyEvent), KeyMap::ShiftState(keyEvent)};
    // A command's key (the sound key among them) is the window's alone, the name box's never;
    // held down, it gives its command once.
    if (Shortcuts::Find(key)) {
        if (!keyEvent.isAutoRepeat()) PressKey(key);
        return true;
    }
    PressKey(key);
    return false;
}

bool frmGame::RunShortcut(WindowDoor::Key key) {
    using Shortcuts::Action;
    using namespace WindowDoor;
    const std::optional<Shortcuts::Shortcut> shortcut = Shortcuts::Find(key);
    if (!shortcut) return false;
    // The sound switch works on every panel and in the name entry.
    if (shortcut->What == Action::Sound) {
        SwitchSound();
        return true;
    }
    // The name entry holds the menu: no other command gets past it.
    if (!card_ || play_.Current() == PlayState::State::NameEntry) return true;
    switch (shortcut->What) {
    case Action::NewGame:
        Click(MenuButton::Play);
        break;
    case Action::PauseResume:
        Form_KeyDown(VirtualKeys::P, NoModifier);
        break;
    case Action::Scores:
        Click(MenuButton::Scores);
        break;
    case Action::Menu:
        Click(MenuButton::Menu);
        break;
    case Action::Help:
        Click(MenuButton::Help);
        break;
    case Action::Rules:
        Click(MenuButton::More);
        break;
    case Action::Demo:
        ClickDemo();
        break;
    case Action::Quit:
        Image1_Click();
        break;
    // The level and the skin are chosen where they are shown, as a click chooses them.
    case Action::Level:
        if (Shown(Panel::Menu)) ChooseLevel(LevelAt(shortcut->Level));
        break;
    case Action::NextSkin:
    case Action::PreviousSkin:
        if (Shown(Panel::Menu) && skins_)
            skins_->StepSkin(shortcut->What == Action::NextSkin ? 1 : -1);
        break;
    case Action::Larger:
        ChangeSize(Zoom::Larger);
        break;
    case Action::Smaller:
        ChangeSize(Zoom::Smaller);
        break;
    case Action::NormalSize:
        ChangeSize(Zoom::Normal);
        break;
    case Action::Sound:
        break; // switched above
    }
    return true;
}

void frmGame::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    if (RunShortcut({KeyCode, Shift})) return;
    if (!Shown(Panel::Board) || !card_) return;
    if (KeyCode == VirtualKeys::P) {
        picMat_MouseDown(0, MouseButtons::Right);
        return;
    }
    PlayState::Input input;
    switch (KeyCode) {
    case VirtualKeys::Escape:
        input = PlayState::Input::Escape;
        break;
    case VirtualKeys::Space:
    case VirtualKeys::Left:
    case VirtualKeys::Up:
    case VirtualKeys::Right:
    case VirtualKeys::Down:
        input = PlayState::Input::CardKey;
        break;
    default:
        return;
    }
    switch (play_.Decide(input)) {
    case PlayState::Action::EndProgram:
        services_.ExitAtOnce();
        return;
    case PlayState::Action::MoveCard:
        card_->MoveCard(KeyCode);
        return;
    default:
        return;
    }
}

void frmGame::picMat_MouseMove(int16_t Index) {
    if (!card_ || play_.Decide(PlayState::Input::PointerEnter) != PlayState::Action::FollowPointer)
        return;
    if (Index == lastSquare_) return;
    FollowPointer(Index);
}

void frmGame::FollowPointer(int16_t square) {
    demo_.Record.RecordSquare(square);
    card_->RunMoveSequence(square);
    lastSquare_ = square;
}

void frmGame::picMat_MouseUp(int16_t Index, int16_t Button) {
    if (!clicks_.Release(Button)) return;
    if (!card_ || play_.Decide(PlayState::Input::LeftRelease) != PlayState::Action::MoveCard)
        return;
    if (Button != MouseButtons::Left || !Shown(Panel::Board)) return;
    // The card locks where the player clicked. A pointer that stood still while the card left its
    // square (moved by keys, or a new card dealt onto square 12) enters nothing, so the release
    // takes the card there first, as entering would. The demo releases over no square.
    const bool overSquare = Index >= 0 && Index < static_cast<int16_t>(picMat.size());
    if (overSquare && Index != card_->PosCurrentCard()) FollowPointer(Index);
    // Then it locks as the space bar does. It asks the state itself: while the demo plays, the
    // player's space bar does nothing, its lock does.
    card_->MoveCard(VirtualKeys::Space);
}

// The right button pauses a game in progress and resumes a paused one. A finished or
// abandoned game stays so, and a card that was untimed when paused stays untimed.
void frmGame::picMat_MouseDown(int16_t, int16_t Button) {
    // Stands before the tests below because left presses must reach the filter too: picMat_MouseUp
    // depends on them.
    clicks_.Press(Button, false); // an ordinary press begins a click of its own
    if (!card_ || Button != MouseButtons::Right) return;
    switch (play_.Decide(PlayState::Input::PauseKey)) {
    case PlayState::Action::Pause:
        Pause();
        return;
    case PlayState::Action::Resume:
        Resume();
        return;
    default:
        return;
    }
}

// A double click arrives as press, release, double click, release. Marking the third makes the
// filter refuse the fourth, so a fast double click locks one card, not two. A right double click
// likewise pauses once, as this handler never toggles the pause.
void frmGame::picMat_DblClick(int16_t, int16_t Button) {
    clicks_.Press(Button, true);
}

// Acts on the answer Pause alone, so leaving the window never resumes a game that is already
// paused.
void frmGame::PlayerAway() {
    if (card_ && play_.Decide(PlayState::Input::PlayerAway) == PlayState::Action::Pause) Pause();
}

void frmGame::Pause() {
    // Timer1 must be asked before it is stopped below; afterwards each card would look untimed and
    // Resume would start no timer.
    play_.Pause(stage_.Timer1->Enabled());
    stage_.Timer1->SetEnabled(false);
    stage_.Timer2->SetEnabled(false);
    stage_.prbTime->SetValue(0);
    display_->CoverBoard();
}

void frmGame::Resume() {
    // Resume answers whether the card was timed when paused. The bar starts again from 0 either
    // way, not from where it stood.
    if (play_.Resume()) {
        stage_.Timer1->SetEnabled(true);
        stage_.Timer2->SetEnabled(true);
    }
    stage_.prbTime->SetValue(0);
    display_->UncoverBoard();
}

void frmGame::Timer1_Timer() {
    if (card_) TimeOutTurn(play_, *card_);
}

void frmGame::Timer2_Timer() {
    if (!card_ || play_.Decide(PlayState::Input::Tick) != PlayState::Action::AdvanceBar) return;
    const int16_t level = card_->SetLevel();
    const int step = IsLevel(level) ? LevelTable[level].BarStep : 0;
    if (step) stage_.prbTime->SetValue(stage_.prbTime->Value() + step);
    // A full bar stays full until the next card restarts the timer: the ticks until then
    // would only wake the program.
    if (stage_.prbTime->Value() >= stage_.prbTime->Max()) Timer2->Hold();
}

// Presses that no control took arrive here. Only the window's own background moves the window;
// a right press aimed at the board that lands between two squares pauses, as one on a square
// would.
void frmGame::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (drag_->OnBackground(at)) {
        drag_->Press(*event);
    } else if (childAt(at) == Frame(Panel::Board) && event->button() == Qt::RightButton) {
        picMat_MouseDown(0, MouseButtons::Right);
    }
}

void frmGame::mouseMoveEvent(QMouseEvent* event) {
    // Moves are passed on whether or not mousePressEvent began a drag, so WindowDrag has to know
    // for itself if one is under way.
    drag_->Move(*event);
}

void frmGame::mouseReleaseEvent(QMouseEvent* event) {
    drag_->Release(*event);
}

// The front door.

void frmGame::Click(WindowDoor::MenuButton button) {
    if (play_.Current() == PlayState::State::NameEntry) return;
    imgButton_Click(static_cast<int16_t>(button));
}

void frmGame::ChooseLevel(WindowDoor::Level level) {
    lblClass_Click(static_cast<int16_t>(level));
}

void frmGame::Point(int16_t square, WindowDoor::Pointer what, WindowDoor::MouseButton button) {
    // The squares are children of the board panel: while it is hidden they receive no events.
    // While the demo plays, its own pointer plays through the handlers; the player's does not
    // reach the squares.
    if (!Shown(Panel::Board) || play_.Current() == PlayState::State::Demo) return;
    const auto code = static_cast<int16_t>(button);
    switch (what) {
    case WindowDoor::Pointer::Enter:
        picMat_MouseMove(square);
        return;
    case WindowDoor::Pointer::Press:
        picMat_MouseDown(square, code);
        return;
    case WindowDoor::Pointer::Release:
        picMat_MouseUp(square, code);
        return;
    case WindowDoor::Pointer::DoubleClick:
        picMat_DblClick(square, code);
        return;
    }
}

void frmGame::PressKey(WindowDoor::Key key) {
    Form_KeyDown(key.Code, key.Modifiers);
}

void frmGame::SwitchSound() {
    imgSound->Toggle();
}

std::optional<int> frmGame::SizeFor(WindowDoor::Zoom how) const {
    const int now = ScreenZoom::Percent();
    std::optional<int> wanted = ZoomSteps::Normal;
    if (how == WindowDoor::Zoom::Larger) wanted = ZoomSteps::Larger(now);
    if (how == WindowDoor::Zoom::Smaller) wanted = ZoomSteps::Smaller(now);
    if (!wanted || *wanted == now || !WindowZoom::Fits(size(), screen(), *wanted))
        return std::nullopt;
    return wanted;
}

void frmGame::ChangeSize(WindowDoor::Zoom how) {
    if (!card_ || play_.Current() == PlayState::State::NameEntry) return;
    const std::optional<int> percent = SizeFor(how);
    if (!percent) return;
    WindowZoom::Apply(*this, *percent);
    LoadPictures();
    ShowZoom();
    // A size that cannot be kept (a link or a folder where the settings go, a full disk) still
    // holds for this run.
    UserSettings::SetZoomPercent(*percent);
    PlayWave(Sounds::MenuClick);
}

void frmGame::ShowZoom() {
    lblZoom->setText(QStringLiteral("%1 %").arg(ScreenZoom::Percent()));
    // A button that can do nothing more loses its frame and dims, still legible.
    const auto look = [](ControlLabel* button, ShapeWidget* frame, bool usable) {
        frame->setVisible(usable);
        SetTextColour(button, usable ? DarkBlue : Unusable);
    };
    look(lblZoomOut, shpZoomOut, SizeFor(WindowDoor::Zoom::Smaller).has_value());
    look(lblZoomIn, shpZoomIn, SizeFor(WindowDoor::Zoom::Larger).has_value());
}

void frmGame::Fire(WindowDoor::Timer timer) {
    switch (timer) {
    case WindowDoor::Timer::TurnTimeOut:
        if (stage_.Timer1->WouldFire()) Timer1_Timer();
        return;
    case WindowDoor::Timer::BarTick:
        if (stage_.Timer2->WouldFire()) Timer2_Timer();
        return;
    }
}

void frmGame::TypeName(const QString& name) {
    MakeNameEntry();
    txtName->setText(name);
}

void frmGame::ClickOk() {
    if (play_.Current() == PlayState::State::NameEntry) cmdOk_Click();
}

void frmGame::ClickDemo() {
    if (Shown(Panel::Help)) cmdDemo_Click();
}

void frmGame::ClickPrint() {
    cmdPrint_Click();
}

WindowDoor::Snapshot frmGame::Snapshot() const {
    WindowDoor::Snapshot shot;
    if (card_) shot.Board = BoardSnapshot::Of(*card_, stage_);
    // The captions as the player reads them.
    shot.Board.CardsLeftCaption = lblCardsLeft->text();
    shot.Board.ScoreCaption = lblScore->text();
    shot.Board.SerieScoreCaption = lblSerieScore->text();
    shot.State = play_.Current();
    shot.Shown = play_.Shown();
    shot.EntryOpen = play_.Current() == PlayState::State::NameEntry;
    // A name box not made yet holds nothing, as a new one does.
    if (txtName) shot.EntryName = txtName->text();
    shot.Selected = static_cast<WindowDoor::MenuButton>(selectedButton_);
    if (litCaption_) shot.Lit = static_cast<WindowDoor::MenuButton>(*litCaption_);
    shot.ChosenLevel = WindowDoor::LevelAt(selectedLevel_);
    shot.HoveredLevel = WindowDoor::LevelAt(hoveredLevel_);
    shot.LastSquare = lastSquare_;
    shot.SoundOn = imgSound->SoundOn();
    shot.ZoomPercent = int16_t(ScreenZoom::Percent());
    return shot;
}
