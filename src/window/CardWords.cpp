// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardWords.h"

#include "mdlGlobalVars.h"

namespace CardWords {

namespace {

// Puts a card into words in two steps: ForSkin finds the skin's row in a fixed table, or makes up
// numbered words, and Describe splits the card number into shape, quantity and colour and picks
// from them. The order within a row matters, since position k serves shape k or colour k. No state
// is kept between calls.
struct BuiltIn {
    const char* name;
    const char* shape[3];
    const char* shapes[3];
    const char* colour[3];
};

// The shapes and colours the art generator draws for each skin it makes; the colour words are
// the plain names a player would use for them.
constexpr BuiltIn BuiltInSkins[] = {
    {"sea",
     {"circle", "square", "triangle"},
     {"circles", "squares", "triangles"},
     {"blue", "yellow", "navy"}},
    {"spruce",
     {"leaf", "fir", "mushroom"},
     {"leaves", "firs", "mushrooms"},
     {"teal", "amber", "brown"}},
    {"stamps",
     {"cross", "ring", "bolt"},
     {"crosses", "rings", "bolts"},
     {"orange", "black", "blue"}},
    {"starlight",
     {"moon", "sparkle", "cloud"},
     {"moons", "sparkles", "clouds"},
     {"indigo", "gold", "light blue"}},
    {"sweets",
     {"heart", "bonbon", "gumdrop"},
     {"hearts", "bonbons", "gumdrops"},
     {"red", "yellow", "purple"}},
    {"velvet",
     {"diamond", "club", "heart"},
     {"diamonds", "clubs", "hearts"},
     {"pink", "gold", "black"}},
};

const char* const Quantities[4] = {"one", "two", "three", "four"};

} // namespace

SkinWords ForSkin(const QString& skinName) {
    SkinWords words;
    for (const BuiltIn& skin : BuiltInSkins) {
        if (skinName.compare(QLatin1String(skin.name), Qt::CaseInsensitive) != 0) continue;
        for (int k = 0; k < 3; ++k) {
            words.Shape[k] = QString::fromLatin1(skin.shape[k]);
            words.Shapes[k] = QString::fromLatin1(skin.shapes[k]);
            words.Colour[k] = QString::fromLatin1(skin.colour[k]);
        }
        words.Known = true;
        return words;
    }
    // Known stays false here, which makes Describe use its "of ... in" phrasing. The words count
    // from 1 though k starts at 0, and one word serves both singular and plural.
    for (int k = 0; k < 3; ++k) {
        words.Shape[k] = words.Shapes[k] = QStringLiteral("shape %1").arg(k + 1);
        words.Colour[k] = QStringLiteral("colour %1").arg(k + 1);
    }
    return words;
}

QString Describe(int16_t card, const SkinWords& words) {
    if (card < 0 || card >= mdlGlobalVars::CardCount) return QStringLiteral("unknown card");
    if (card > mdlGlobalVars::LastPlayingCard) return QStringLiteral("eraser");
    // Colour changes fastest, then quantity, then shape: card 19 gives shape 1, colour 1 and
    // quantity 6 % 4 + 1 = 3, for "sea" "three yellow squares". The eraser test has to come first,
    // as card 36 would give shape 3, past the end of the word arrays.
    const int shape = card / 12;
    const int colour = card % 3;
    const int quantity = (card / 3) % 4 + 1;
    const QString count = QString::fromLatin1(Quantities[quantity - 1]);
    if (!words.Known) {
        return QStringLiteral("%1 of %2 in %3")
            .arg(count, words.Shape[shape], words.Colour[colour]);
    }
    const QString& shapeWord = quantity == 1 ? words.Shape[shape] : words.Shapes[shape];
    return QStringLiteral("%1 %2 %3").arg(count, words.Colour[colour], shapeWord);
}

} // namespace CardWords
