// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skins the game ships, one file each. Every skin has its own three shapes, its own three
// colours (apart in lightness and for every kind of colour blindness) and its own card back.

#include "Skins.h"

#include <QColor>

namespace art {

// The default skin's three colours, which the program's icon shows too.
inline const QColor seaColours[3] = {
    QColor(40, 140, 225), // sea blue
    QColor(255, 200, 60), // sand yellow
    QColor(12, 20, 60),   // navy
};

Skin seaSkin();       // circles, squares, triangles on ivory; waves on the back
Skin spruceSkin();    // leaves, firs, mushrooms on birch bark; the forest floor on the back
Skin stampsSkin();    // inked crosses, rings, bolts on lined paper; kraft and postmarks on the back
Skin starlightSkin(); // moons, sparkles, clouds on pale moonlight; the night sky on the back
Skin sweetsSkin();    // hearts, bonbons, gumdrops on sugar pink; candy stripes on the back
Skin velvetSkin();    // diamonds, clubs, hearts on card-room ivory; gold on velvet on the back

} // namespace art
