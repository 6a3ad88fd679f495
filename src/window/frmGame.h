// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the board, the four panels that share its place, the time bar, the preview,
// the counters, the button column, and the handlers that run the game.

#include "DemoGame.h"
#include "DoubleClickFilter.h"
#include "GameStage.h"
#include "LevelTable.h"
#include "Panels.h"
#include "PictureClip.h"
#include "PlayState.h"
#include "WindowDoor.h"
#include "WindowServices.h"
#include "frmGameControls.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class ControlLabel;
class QCursor;
class LabelBinding;
class PictureCanvas;
class PlayStateLabels;
class ProgBar;
class ProgBarTimeBar;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QtTurnTimer;
class ScoreScreen;
class ShapeWidget;
class WindowAccessibility;
class SkinChooser;
class SquareWidget;
class WindowDrag;
class X11WindowGone;
class clsCard;
class mdlFormFunc;

// The window's controls are its own: what others need goes through the front door below.
class frmGame final : public QWidget, private frmGameControls {
    Q_OBJECT

public:
    // Lays out every control; Form_Load then prepares the window for play.
    explicit frmGame(WindowServices services, QWidget* parent = nullptr);
    ~frmGame() override;

    void Form_Load();
    // Releases the engine; runs when the window is unloaded.
    void Form_Unload();

    // Menu, levels and exit.
    void imgButton_Click(int16_t Index);
    void imgButton_MouseDown(int16_t Index);
    void imgButton_MouseUp(int16_t Index);
    void lblClass_Click(int16_t Index);
    void lblClass_MouseMove(int16_t Index);
    void Image1_Click();
    // The X server destroyed the window without a close request: the program ends as the exit
    // control ends it, once any question open has been answered.
    void WindowDestroyed();
    // The name entry's OK button: the new row goes into the table, which is then shown.
    void cmdOk_Click();
    // The help panel's "demo" button: the scripted demo game, played on the board.
    void cmdDemo_Click();
    // The hidden "Print" button: the move record appended to "array.txt".
    void cmdPrint_Click();

    // Play: keys (the window sees every key first, through PressKey), the pointer on the board,
    // the timers. `Shift` holds the modifiers as WindowDoor::Modifier flags; a command's key
    // (Shortcuts.h) gives its command, the board's keys act whatever the modifiers.
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void picMat_MouseMove(int16_t Index);
    void picMat_MouseUp(int16_t Index, int16_t Button);
    void picMat_MouseDown(int16_t Index, int16_t Button);
    // The second press of a double click on a square: neither it nor its release is a click.
    void picMat_DblClick(int16_t Index, int16_t Button);
    // The window was minimised or lost the keyboard to another window: a game being played
    // pauses as P would pause it.
    void PlayerAway();
    void Timer1_Timer();
    void Timer2_Timer();

    // The front door: a player's inputs, each refused where the player could not give it.
    // A menu button takes no click while the name entry holds the menu.
    void Click(WindowDoor::MenuButton button);
    void ChooseLevel(WindowDoor::Level level);
    // The pointer on a square reaches it only while the board panel is shown and the demo is
    // not playing; the squares' own mouse events come this way.
    void Point(int16_t square, WindowDoor::Pointer what,
               WindowDoor::MouseButton button = WindowDoor::MouseButton::Left);
    void PressKey(WindowDoor::Key key);
    // A timer fires only when it runs with an interval.
    void Fire(WindowDoor::Timer timer);
    // What the player types into the name entry.
    void TypeName(const QString& name);
    // OK in the name entry, only while it is open.
    void ClickOk();
    // The help panel's "demo", only while the help panel is shown; the demo runs to its end.
    void ClickDemo();
    void ClickPrint();
    // The sound switch in the title band, or its key: every sound off, or on again.
    void SwitchSound();
    // The window's size, from the menu panel or its keys; refused beyond the smallest and the
    // largest step, where the screen's free area cannot hold it, and while the name entry holds
    // the menu.
    void ChangeSize(WindowDoor::Zoom how);
    // What the window shows after the last input.
    WindowDoor::Snapshot Snapshot() const;
    // Makes the controls that the window may make only after its first frame (the name entry,
    // the high-score panel), where they are not made yet.
    void MakeAllControls();

    // The state of play, from which every handler decides what its input does.
    const PlayState& Play() const { return play_; }
    bool Paused() const { return play_.Current() == PlayState::State::Paused; }
    // A game started by "play" that is neither over nor abandoned.
    bool GameInProgress() const;

    // The single engine while the window lives; null before loading and after unloading.
    clsCard* Card() const { return card_.get(); }
    mdlFormFunc* Display() const { return display_.get(); }
    GameStage& Stage() { return stage_; }
    SkinChooser* Skins() const { return skins_.get(); }
    const PictureClip& PicClip1() const { return picClip1_; }

    // The demo's record of play and its stop flag, kept for as long as the window lives.
    const DemoGame::Demo& Demo() const { return demo_; }
    DemoGame::Demo& Demo() { return demo_; }

    int16_t SelectedButton() const { return selectedButton_; }
    int16_t SelectedLevel() const { return selectedLevel_; }
    int16_t HoveredLevel() const { return hoveredLevel_; }
    int16_t LastSquare() const { return lastSquare_; }
    // The bullet beside the level list, in twips inside its container.
    QPointF BulletTwips() const { return bulletTwips_; }
    // Where panel i lies, in twips.
    QPointF PanelTwips(int i) const { return panelTwips_[i]; }
    // The panel now shown, by its index.
    int VisiblePanel() const;
    // Whether the panel is the one shown.
    bool Shown(Panel panel) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A press on the window's own background drags the window; controls take their presses.
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    class DemoSeat;
    // The test-only view of the controls (WindowControls.h).
    friend struct WindowControlsView;

    void CreateControls();
    void CreateBoard();
    void CreateMenuPanel();
    void CreateHelpPanel();
    void CreateScorePanel();
    void CreateHiddenControls();
    void CreateNameEntry();
    void MakeNameEntry();
    void MakeScorePanel();
    // The high-score panel's handlers, table and readouts.
    void HookScorePanel();
    // A panel in the board's place (Form_Load works the places out).
    void PlacePanel(Panel panel);
    // The pointer over the window's controls.
    static QCursor WindowCursor();
    void ConnectHandlers();
    // Gives the command of a command's key, where its click would be taken; false for a key
    // that is no command's.
    bool RunShortcut(WindowDoor::Key key);
    void PlayWave(int resource);
    void StartNewGame();
    QFrame* Frame(Panel panel) const { return fraScreen[PanelIndex(panel)]; }
    void PlaceBullet(int16_t level, double heightFactor);
    void ShowPanel(Panel panel);
    // The caption of the lit button in the selected colour, every other one white.
    void LightCaption(std::optional<int16_t> button);
    void FitHelpText();
    // The window's pictures drawn for the display's ratio now.
    void LoadPictures();
    // The size the window would take, when it may take one.
    std::optional<int> SizeFor(WindowDoor::Zoom how) const;
    // The menu panel's size and its buttons, usable or not.
    void ShowZoom();
    // The active card onto `square`, recorded, as the pointer entering it moves it.
    void FollowPointer(int16_t square);
    void Pause();
    void Resume();
    void GameEnded();
    void ExitOnceNoQuestionIsOpen();
    QImage SheetCell(int16_t cell) const;

    WindowServices services_;
    PlayState play_;
    GameStage stage_;
    std::unique_ptr<ProgBarTimeBar> timeBar_;
    std::vector<std::unique_ptr<LabelBinding>> labelBindings_;
    QLabel* boardState_ = nullptr;
    std::unique_ptr<PlayStateLabels> stateLabels_;
    PictureClip picClip1_;
    PictureClip picClipTemp_;
    std::unique_ptr<clsCard> card_;
    std::unique_ptr<mdlFormFunc> display_;
    std::unique_ptr<SkinChooser> skins_;
    std::unique_ptr<ScoreScreen> scores_;
    std::unique_ptr<WindowDrag> drag_;
    std::unique_ptr<X11WindowGone> windowGone_;
    WindowAccessibility* accessibility_ = nullptr; // a child of the window
    QPointer<QWidget> answeredQuestion_; // answered for a destroyed window, not yet returned
    DoubleClickFilter clicks_;
    DemoGame::Demo demo_;
    std::array<PictureCanvas*, 12> picSkin_{}; // the skin chooser's thumbnails
    QImage background_;
    QPixmap buttonColumn_[5]; // at rest, then pressed 0..3

    int16_t selectedButton_ = 2;
    std::optional<int16_t> litCaption_; // none after the high-score table was shown
    int16_t selectedLevel_ = 0;
    int16_t hoveredLevel_ = 0;
    int16_t lastSquare_ = 0;
    QPointF bulletTwips_;
    std::array<QPointF, PanelCount> panelTwips_{};
    bool panelsPlaced_ = false; // Form_Load has put the panels in their place
};
