// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Card sheets: 13 rows x 3 columns of 60 x 60 cells, cell n in row n / 3, column n % 3.
// Card n < 36 shows (n / 3) % 4 + 1 symbols; its shape follows n / 12 and its colour n % 3.
// Cells 36 to 38 are the erasers; cell 36 also covers the squares while a game is paused.

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace art {

inline constexpr int CellSize = 60;
inline constexpr int SheetColumns = 3;
inline constexpr int SheetRows = 13;
inline constexpr int CardCount = 39;

// A skin's look; every painter draws in a cell of side 60 at the painter's origin.
struct Skin {
    QString fileName; // the skin's name is the file name without its extension
    // The face of a playing card, over the whole cell.
    void (*paintFace)(QPainter& painter);
    // One symbol: shape and colour 0 to 2, centred on `centre`, about `size` across.
    void (*paintSymbol)(QPainter& painter, int shape, int colour, QPointF centre, qreal size);
    // Eraser `which` (0 to 2) on the skin's card back, over the whole cell.
    void (*paintEraser)(QPainter& painter, int which);
};

// Every skin the game ships, the default first (its name also sorts first in the art folder).
const QList<Skin>& skins();

QImage paintSheet(const Skin& skin);

// The eraser card of the default skin in a box of side 60 at the painter's origin; the help
// panel's eraser picture is this card scaled down, without the cell's corners.
void paintSeaEraser(QPainter& painter, int which, bool withCorners = true);

// A card face of the default skin with one symbol (shape and colour 0 to 2), for the help
// panel's picture of the active card.
void paintSeaSymbol(QPainter& painter, int shape, int colour, QPointF centre, qreal size);

} // namespace art
