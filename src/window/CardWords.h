// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a card shows, in words for a screen reader. Each skin draws its own three shapes in its
// own three colours: the skins the game ships have their words here; a skin of unknown name
// (one a player dropped) is described by number ("shape 2, colour 1"), which is all the game
// can know of its pictures.

#include <QString>
#include <array>
#include <cstdint>

namespace CardWords {

struct SkinWords {
    // Shape k (card / 12) as one symbol and as several; colour k (card % 3).
    std::array<QString, 3> Shape;
    std::array<QString, 3> Shapes;
    std::array<QString, 3> Colour;
    bool Known = false;
};

// The words of the skin named `skinName` (the file name without its extension, in any letter
// case); neutral words for any other name.
SkinWords ForSkin(const QString& skinName);

// "two blue triangles", "one red heart", "eraser"; a playing card of an unknown skin reads
// "two of shape 3 in colour 1". Numbers outside the catalogue read "unknown card".
QString Describe(int16_t card, const SkinWords& words);

} // namespace CardWords
