// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's controls, by the names the rest of the game knows them by. Only the window
// reaches them (it holds them as a private base); a test about a control's look reaches them
// through the test-only view in WindowControls.h.

#include "LevelTable.h"
#include "Panels.h"

#include <array>

class ControlLabel;
class PictureCanvas;
class ProgBar;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QtTurnTimer;
class ShapeWidget;
class SoundSwitch;
class SquareWidget;

struct frmGameControls {
    std::array<QFrame*, PanelCount> fraScreen{}; // by Panel
    std::array<SquareWidget*, 16> picMat{};
    SquareWidget* picPreview = nullptr;
    QLabel* lblNextCard = nullptr;
    ProgBar* prbTime = nullptr;
    ShapeWidget* shpTime = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lblSerieScore = nullptr;
    QLabel* lblCardsLeft = nullptr;
    QLabel* lblLevelName = nullptr;
    QLabel* lblLevelBack = nullptr;
    std::array<QLabel*, ButtonCount> lblCaption{};
    ControlLabel* Image2 = nullptr;
    std::array<ControlLabel*, ButtonCount> imgButton{};
    ControlLabel* Image1 = nullptr;
    ControlLabel* imgMinimaize = nullptr;
    SoundSwitch* imgSound = nullptr;
    ControlLabel* imgWebLink = nullptr;
    QFrame* Picture4 = nullptr;
    QLabel* Label16 = nullptr;
    ControlLabel* Label17 = nullptr;
    // Menu panel.
    QLabel* Label6 = nullptr;
    QWidget* Picture3 = nullptr;
    std::array<ControlLabel*, LevelCount> lblClass{};
    ShapeWidget* Shape1 = nullptr;
    QLabel* Label7 = nullptr;
    QWidget* Picture1 = nullptr;
    PictureCanvas* picCurrSkin = nullptr;
    QLabel* lblSkinName = nullptr;
    QLabel* Label13 = nullptr;
    ControlLabel* Label14 = nullptr;
    // The window's size, and the buttons that make it smaller and larger, each on its frame.
    QLabel* lblZoom = nullptr;
    ControlLabel* lblZoomOut = nullptr;
    ControlLabel* lblZoomIn = nullptr;
    ShapeWidget* shpZoomOut = nullptr;
    ShapeWidget* shpZoomIn = nullptr;
    // Help panel.
    QLabel* lblHelpText1 = nullptr;
    std::array<QLabel*, 3> imgMouse{};
    std::array<QLabel*, 3> lblHelpText{}; // "move card", "lock card", "pause/resume"
    QLabel* Picture2 = nullptr;
    QLabel* lblActiveCard = nullptr;
    QLabel* imgErasor = nullptr;
    QLabel* lblErasor = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdDemo = nullptr;
    // High-score panel.
    std::array<QLabel*, 4> lblName{};
    std::array<QLabel*, 4> lblDate{};
    std::array<QLabel*, 4> lblHighScore{};
    QLabel* lblMissed = nullptr; // a score entered that another copy's better ones kept out
    ControlLabel* Label4 = nullptr;
    // Out of sight.
    QPushButton* cmdPrint = nullptr;
    QWidget* picEnterName = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdOk = nullptr;
    ShapeWidget* shpRect = nullptr;
    QtTurnTimer* Timer1 = nullptr;
    QtTurnTimer* Timer2 = nullptr;
};
