// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSoak.h"

#include "Invariants.h"
#include "RecordingSleeper.h"
#include "RecordingSoundSink.h"
#include "ScriptedRandom.h"
#include "Shortcuts.h"
#include "SortingPlayer.h"
#include "VirtualKeys.h"
#include "WindowServices.h"
#include "clsCard.h"
#include "frmGame.h"
#include "mdlFormFunc.h"
#include "mdlGlobalVars.h"
#include "mdlRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int64_t MaxStepsPerGame = 1'000'000;

// A card sheet of 13 rows by 3 columns of 60 x 60 cells, each cell its own colour.
bool WriteSheet(const QString& path) {
    QImage image(180, 780, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int n = 0; n < 39; ++n) {
        painter.fillRect((n % 3) * 60, (n / 3) * 60, 60, 60, QColor(40 + 5 * n, 200 - 4 * n, 90));
    }
    painter.end();
    return image.save(path, "PNG");
}

// Names as players type them: letters of several scripts, digits, blanks, or nothing at all.
QString RandomName(SeededRandom& player) {
    static const QString letters =
        QStringLiteral("abcxyzABCXYZ 0189 äöüßéñçøåÆŒ€ÿ ЖжДдΩω あア漢字한국 .,-_'!?");
    QString name;
    for (int length = player.Draw(25); length > 0; --length) {
        name += letters[player.Draw(int(letters.size()))];
    }
    return name;
}

class WindowDriver {
public:
    WindowDriver(uint64_t seed, Invariants& invariants)
        : random_(seed), player_(~seed), invariants_(invariants) {}

    bool Open() {
        if (!folder_.isValid() || !QDir(folder_.path()).mkpath(QStringLiteral("Art")) ||
            !WriteSheet(folder_.path() + QStringLiteral("/Art/soak.png"))) {
            invariants_.Fail(QStringLiteral("cannot lay out a program folder for the window"));
            return false;
        }
        // A high-score table of the run's own, never the player's.
        mdlRegistry::SetStoreFile(folder_.path() + QStringLiteral("/registry.json"));
        WindowServices services;
        services.Random = &random_;
        services.Sound = &silence_;
        services.Sleep = &noWait_;
        services.ProgramFolder = folder_.path();
        services.ShowError = [this](const QString& text) {
            invariants_.Fail(QStringLiteral("the window shows the error: ") + text);
        };
        // Esc and the exit control would end the program; the soak plays on.
        services.EndProgram = [] {};
        services.ExitAtOnce = [] {};
        game_ = std::make_unique<frmGame>(services);
        game_->Form_Load();
        return true;
    }

    void PlayGame(int64_t number, SoakFigures& figures);

private:
    const clsCard& Card() { return *game_->Card(); }
    bool BoardShown() const { return game_->Snapshot().Shown == Panel::Board; }
    static Phase PhaseOf(const WindowDoor::Snapshot& shot) {
        if (shot.State == PlayState::State::Paused) return Phase::Paused;
        return shot.Board.InputLocked ? Phase::Over : Phase::Playing;
    }
    Phase CurrentPhase() { return PhaseOf(game_->Snapshot()); }
    void Check() {
        const WindowDoor::Snapshot shot = game_->Snapshot();
        invariants_.CheckStep(shot.Board, PhaseOf(shot), game_->Display()->Format());
    }
    void ClickButton(int16_t index) { game_->Click(static_cast<WindowDoor::MenuButton>(index)); }
    void MoveTo(int16_t square) {
        game_->Point(square, WindowDoor::Pointer::Enter);
        pointer_ = square;
    }
    void Release(WindowDoor::MouseButton button) {
        game_->Point(pointer_, WindowDoor::Pointer::Release, button);
    }
    void Press(WindowDoor::MouseButton button) {
        game_->Point(pointer_, WindowDoor::Pointer::Press, button);
    }
    void Key(int16_t code) { game_->PressKey({code, WindowDoor::NoModifier}); }
    int16_t Square() { return static_cast<int16_t>(player_.Draw(16)); }
    void Step(Phase phase);
    void SortingStep();
    void StrayInput();
    void EnterName();

    QTemporaryDir folder_;
    SeededRandom random_; // the game's own draws
    SeededRandom player_; // the player's choices
    SilentSoundSink silence_;
    NoSleeper noWait_;
    Invariants& invariants_;
    std::unique_ptr<frmGame> game_;
    int16_t pointer_ = 0;                  // the square the pointer last entered
    std::optional<SortingPlayer> sorting_; // this game's player sorts, or plays at random
};

// Input the game must ignore or take in its stride: other buttons, other keys, Esc (which
// would end the program; here the window's service ignores it).
void WindowDriver::StrayInput() {
    switch (player_.Draw(4)) {
    case 0:
        Release(player_.Chance(50) ? WindowDoor::MouseButton::Right
                                   : WindowDoor::MouseButton::Middle);
        break;
    case 1:
        Press(player_.Chance(50) ? WindowDoor::MouseButton::Left : WindowDoor::MouseButton::Middle);
        break;
    case 2: {
        // A command's key (F2: a new game, F1: the rules) is no stray key.
        int16_t key = static_cast<int16_t>(player_.Draw(256));
        if (key == VirtualKeys::Escape || key == VirtualKeys::P ||
            Shortcuts::Find({key, WindowDoor::NoModifier}))
            key = 0;
        Key(key);
        break;
    }
    default:
        if (player_.Chance(10)) Key(VirtualKeys::Escape);
        break;
    }
}

void WindowDriver::Step(Phase phase) {
    if (phase == Phase::Paused) {
        // Resume with the right button or P, or try input the cover must keep out.
        const int roll = player_.Draw(100);
        if (roll < 30) {
            Press(WindowDoor::MouseButton::Right);
        } else if (roll < 60) {
            Key(VirtualKeys::P);
        } else if (roll < 75) {
            MoveTo(Square());
        } else if (roll < 90) {
            Release(WindowDoor::MouseButton::Left);
        } else {
            Key(static_cast<int16_t>(VirtualKeys::Left + player_.Draw(4)));
        }
        return;
    }
    if (sorting_ && !player_.Chance(5)) {
        SortingStep();
        return;
    }
    const int roll = player_.Draw(1000);
    if (roll < 300) {
        MoveTo(Square());
    } else if (roll < 480) {
        Release(WindowDoor::MouseButton::Left);
    } else if (roll < 600) {
        Key(static_cast<int16_t>(VirtualKeys::Left + player_.Draw(4)));
    } else if (roll < 680) {
        Key(VirtualKeys::Space);
    } else if (roll < 780) {
        game_->Fire(WindowDoor::Timer::BarTick);
    } else if (roll < 880) {
        game_->Fire(WindowDoor::Timer::TurnTimeOut);
    } else if (roll < 900) {
        if (player_.Chance(50)) {
            Press(WindowDoor::MouseButton::Right);
        } else {
            Key(VirtualKeys::P);
        }
    } else if (roll < 999) {
        StrayInput();
    } else if (player_.Chance(20)) {
        // Now and then the player leaves a game for another panel.
        ClickButton(static_cast<int16_t>(1 + player_.Draw(4)));
    }
}

// The pointer onto the card's square, then a click. A new card starts on square 12 wherever the
// pointer is, and the pointer has to leave a square before entering it again moves the card.
void WindowDriver::SortingStep() {
    const int16_t target = sorting_->Target(Card(), player_);
    if (Card().PosCurrentCard() == target) {
        Release(WindowDoor::MouseButton::Left);
    } else if (pointer_ == target) {
        MoveTo(static_cast<int16_t>((target + 1) % 16));
    } else {
        MoveTo(target);
    }
}

void WindowDriver::EnterName() {
    game_->TypeName(RandomName(player_));
    game_->ClickOk();
    invariants_.CheckTable();
}

void WindowDriver::PlayGame(int64_t number, SoakFigures& figures) {
    if (player_.Chance(40)) {
        ClickButton(1);
        game_->ChooseLevel(WindowDoor::LevelAt(player_.Draw(LevelCount)));
    }
    ClickButton(0);
    invariants_.NewGame(number);
    sorting_.reset();
    if (player_.Chance(50)) sorting_.emplace();
    Check();
    int64_t steps = 0;
    Phase phase = CurrentPhase();
    while (phase != Phase::Over && BoardShown() && steps < MaxStepsPerGame) {
        Step(phase);
        ++steps;
        // A menu button hides the board: what it showed is no longer the player's to see.
        if (!BoardShown()) break;
        Check();
        figures.MostCardsLeft =
            std::max(figures.MostCardsLeft, int64_t(Card().CardSum()) - Card().CardsUsed());
        phase = CurrentPhase();
    }
    ++figures.Games;
    figures.Steps += steps;
    figures.LongestGame = std::max(figures.LongestGame, steps);
    figures.BestScore = std::max(figures.BestScore, int32_t(Card().Score()));
    if (phase != Phase::Over) {
        if (steps >= MaxStepsPerGame) {
            invariants_.Fail(QStringLiteral("the game did not end in %1 steps").arg(steps));
        }
        ++figures.Abandoned;
    } else if (Card().CardsInMatrix() == mdlGlobalVars::FullBoard) {
        ++figures.FullBoard;
    } else {
        ++figures.DeckUsedUp;
    }
    invariants_.CheckTable();
    if (game_->Snapshot().EntryOpen) {
        EnterName();
        ++figures.NameEntries;
    }
    // Let repaints and deferred deletions run, as the event loop would between games.
    QCoreApplication::processEvents();
}

} // namespace

SoakFigures RunWindowSoak(int64_t games, uint64_t seed, Invariants& invariants) {
    SoakFigures figures;
    QElapsedTimer clock;
    clock.start();
    WindowDriver driver(seed, invariants);
    if (driver.Open()) {
        for (int64_t g = 1; g <= games; ++g) driver.PlayGame(g, figures);
    }
    figures.Seconds = double(clock.nsecsElapsed()) / 1e9;
    return figures;
}
