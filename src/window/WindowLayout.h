// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each control of the main window lies, in twips relative to the control's container:
// the layout places the controls by these boxes and names each control after its box, the
// start-up font check measures the texts against them, and the layout test finds every control
// in its box. The level list's boxes follow the level table (LevelList); the squares lie on a
// grid (Square).

#include "LevelList.h"
#include "Twips.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <stdexcept>
#include <string_view>

struct TwipsBox {
    // The control's name, with its index in its control array (-1: not in one).
    const char* Name;
    int Index;
    double Left;
    double Top;
    // 0 by 0: sized to its content, a label to its text, a picture to itself.
    double Width;
    double Height;

    bool SizedToContent() const { return Width == 0 && Height == 0; }
    QRect Pixels() const { return TwipsRect(Left, Top, Width, Height); }
    // The name the control is known by: "Picture4", "imgButton(2)".
    QString ObjectName() const {
        const QString name = QString::fromLatin1(Name);
        return Index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(Index);
    }
};

namespace WindowLayout {

// The window's own size, in layout pixels.
inline constexpr QSize WindowSize{399, 411};

// Controls that are kept current but never seen wait there, right of the visible area.
inline constexpr double OutOfSight = 6300;

// In stacking order within each container, as the layout creates them.
inline constexpr TwipsBox Boxes[] = {
    // On the window.
    {"Picture4", -1, 750, 900, 3945, 3945},
    {"shpRect", -1, 900, 1000, 600, 600},
    // The board; the other panels are stored off it, and the load moves all four in.
    {"fraScreen", 0, 750, 900, 3930, 3930},
    {"fraScreen", 1, 4500, 900, 3900, 3900},
    {"fraScreen", 2, 4500, 900, 3900, 3900},
    {"fraScreen", 3, 4500, 900, 3900, 3900},
    {"shpTime", -1, 270, 870, 195, 3915},
    {"prbTime", -1, 270, 870, 195, 3945},
    {"picPreview", -1, 775, 4930, 960, 960},
    // The counters fill the faces of the wells the background draws for them.
    {"lblCardsLeft", -1, 2595, 5400, 600, 285},
    {"lblScore", -1, 3495, 5565, 1320, 450},
    // The level chosen, under "cards" and left of "score" as the background letters them.
    {"lblLevelPlayed", -1, 2025, 5700, 840, 225},
    {"Image2", -1, 5130, 1500, 765, 2910},
    // The click areas over the button column: play, menu, help, score.
    {"imgButton", 0, 5220, 3660, 555, 540},
    {"imgButton", 1, 5220, 2970, 585, 570},
    {"imgButton", 2, 5220, 1590, 585, 570},
    {"imgButton", 3, 5220, 2310, 585, 555},
    {"imgMinimaize", -1, 30, 30, 255, 255},
    {"imgSound", -1, 315, 30, 255, 255},
    {"Image1", -1, 5640, 30, 255, 285},
    // One pixel further apart than stored, so that the descents of the first line stay clear of
    // the address's ascents.
    {"Label16", -1, 2130, 4875, 2205, 315},
    {"Label17", -1, 2130, 5115, 2175, 195},
    {"imgWebLink", -1, 120, 5070, 405, 885},
    // Inside the preview.
    {"lblNextCard", -1, 120, 330, 0, 0},
    // On the board, over the middle of its squares: what state the game is in.
    {"lblBoardState", -1, 765, 1785, 2400, 360},

    // Menu panel.
    {"Label6", -1, 300, 180, 0, 0},
    {"Picture3", -1, 150, 510, 1395, LevelList::Height()},
    {"Shape1", -1, 0, 0, LevelList::BulletWidth, LevelList::BulletHeight},
    {"Label7", -1, 2280, 180, 0, 0},
    {"Picture1", -1, 1740, 540, 1965, 2655},
    {"picCurrSkin", -1, 570, 2820, 0, 0},
    // Sized to the skin's name, which ends in an ellipsis before the link column.
    {"lblSkinName", -1, 660, 3360, 0, 0},
    {"Label13", -1, 2220, 3270, 0, 0},
    {"Label14", -1, 2100, 3480, 0, 0},
    // The window's size, between the buttons that make it smaller and larger.
    {"lblZoomOut", -1, 300, 3600, 285, 240},
    {"lblZoom", -1, 600, 3600, 660, 240},
    {"lblZoomIn", -1, 1275, 3600, 285, 240},

    // Help panel.
    {"lblHelpText1", -1, 150, 180, 0, 0},
    {"imgMouse", 0, 480, 870, 0, 0},
    {"imgMouse", 1, 1680, 960, 0, 0},
    {"imgMouse", 2, 2850, 960, 0, 0},
    {"lblHelpText", 0, 330, 1590, 0, 0}, // "move card"
    {"lblHelpText", 1, 1530, 1590, 0, 0},
    {"lblHelpText", 2, 2580, 1590, 0, 0},
    {"Picture2", -1, 835, 2400, 390, 435},
    {"lblActiveCard", -1, 660, 2940, 0, 0},
    {"imgErasor", -1, 2520, 2340, 555, 555},
    {"lblErasor", -1, 2550, 2970, 0, 0},
    {"cmdHelp", -1, 840, 3330, 765, 345},
    {"cmdDemo", -1, 2280, 3330, 765, 345},
    // The image button "more", wholly inside the panel: its frame, caption and click area.
    {"imgButton", 4, 3120, 150, 705, 315},

    // High-score panel: headings, four rows, the lines between them, the maker's address.
    {"lblHeading", 0, 300, 330, 0, 0}, // "name"
    {"lblHeading", 1, 1725, 330, 0, 0},
    {"lblHeading", 2, 2970, 330, 0, 0},
    // Each column's texts end in an ellipsis a few pixels before the next column begins.
    {"lblName", 0, 330, 720, 1230, 225},
    {"lblDate", 0, 1650, 690, 1230, 225},
    {"lblHighScore", 0, 2970, 690, 900, 225},
    {"lblName", 1, 330, 1020, 1230, 225},
    {"lblDate", 1, 1650, 1020, 1230, 225},
    {"lblHighScore", 1, 2970, 1020, 900, 225},
    {"lblName", 2, 330, 1350, 1230, 225},
    {"lblDate", 2, 1650, 1350, 1230, 225},
    {"lblHighScore", 2, 2970, 1350, 900, 225},
    {"lblName", 3, 330, 1710, 1230, 225},
    {"lblDate", 3, 1650, 1680, 1230, 225},
    {"lblHighScore", 3, 2970, 1710, 900, 225},
    {"lnScore", 0, 240, 630, 3460, 15},
    {"lnScore", 1, 240, 960, 3460, 15},
    {"lnScore", 2, 240, 1290, 3460, 15},
    {"lnScore", 3, 240, 1620, 3460, 15},
    {"lnScore", 4, 240, 1950, 3460, 15},
    // Shown after an entry whose score better ones of another copy kept out of the table.
    {"lblMissed", -1, 300, 2070, 3400, 225},
    {"Label4", -1, 1170, 2610, 0, 0},
    {"lblSubmit", -1, 1140, 2820, 0, 0},

    // Out of sight.
    {"lblCaption", 0, OutOfSight, 1590, 0, 0}, // "play"
    {"lblCaption", 1, OutOfSight, 2190, 0, 0},
    {"lblCaption", 2, OutOfSight, 2790, 0, 0},
    {"lblCaption", 3, OutOfSight, 3390, 0, 0},
    {"lblLevelName", -1, OutOfSight, 4200, 0, 0},
    {"lblLevelBack", -1, OutOfSight, 4500, 0, 0},
    {"lblSerieScore", -1, OutOfSight, 4800, 0, 0},
    {"cmdPrint", -1, OutOfSight, 5100, 900, 345},
    // The name entry, until the game-over sequence moves it in.
    {"picEnterName", -1, OutOfSight, 300, 2655, 1215},
    {"lblEnterName", -1, 150, 90, 1485, 195},
    {"txtName", -1, 120, 360, 2325, 375},
    {"cmdOk", -1, 1980, 840, 465, 255},
};

// The box of a control, by its name and index. A name not in the table throws; the layout asks
// for its boxes as the window is made, so any test that makes a window finds a misspelt name.
constexpr const TwipsBox& Box(std::string_view name, int index = -1) {
    for (const TwipsBox& box : Boxes) {
        if (box.Name == name && box.Index == index) return box;
    }
    throw std::out_of_range("the window's layout has no such control");
}

// The label of a level in the level list.
constexpr TwipsBox LevelLabel(int level) {
    return {"lblClass", level, LevelList::Left(level), LevelList::Top(level), 0, 0};
}

// The 16 squares of the board, 64 pixels with 2-pixel gaps: square s at row s / 4, column s % 4.
constexpr TwipsBox Square(int s) {
    return {"picMat", s, 990.0 * (s % 4), 990.0 * (s / 4), 960, 960};
}

} // namespace WindowLayout
