// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's built-in pictures at the resolution of the display: each is drawn at 1, 2 and 3
// device pixels to the layout pixel (":/art/name.png", "name@2x.png", "name@3x.png"); the one
// for the display's ratio is taken, scaled smoothly when the ratio lies between them, and carries
// that ratio, so it covers its layout size in device pixels one to one. The 1x drawings are part
// of the program; the finer ones lie in a resource file in the data folder, read only when a
// display needs them; without it the 1x drawings are scaled up.

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>

namespace WindowPictures {

// The resource file of the finer drawings, in the game's data folder.
inline constexpr const char* FinerDrawingsFile = "finer-pictures.rcc";

// Makes the finer drawings of `dataFolder`'s resource file available; false when it holds none
// that Qt can read.
bool RegisterFinerDrawings(const QString& dataFolder);

// The device pixel ratio to prepare pictures for: the highest of the screens, the one Qt itself
// picks high-resolution variants for. 1 without an application.
qreal Ratio();

// The resource that Image() first reads for the picture `name` at `ratio`: the one worth
// decoding ahead of time.
QString Resource(const QString& name, qreal ratio = Ratio());

// The picture `name` (for example "background.png") for a display of `ratio`; a null image when
// the resource does not exist.
QImage Image(const QString& name, qreal ratio = Ratio());
QPixmap Pixmap(const QString& name, qreal ratio = Ratio());

// A mouse pointer of the picture `name` whose hot spot is `hotSpot` in layout pixels; the
// system's pointing hand when the picture does not exist.
QCursor Cursor(const QString& name, QPoint hotSpot, qreal ratio = Ratio());

} // namespace WindowPictures
