// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts the layout was drawn with, mapped onto fonts Debian ships: Tahoma (from the Wine
// fonts, which fontconfig does not search; its bold is thickened by the font engine), Arial
// (Liberation Sans) and a heavy condensed face for the score.

#include <QFont>

namespace GameFonts {

// Makes Wine's copy of Tahoma known to Qt; call once after the application exists.
void Load();
QFont Tahoma(double points, bool bold = false);
QFont Arial(double points, bool bold = false);
// The score's lettering: Impact where it exists, else the nearest heavy condensed face.
QFont Impact(double points);

// `font` on its own letters alone where it has every letter of `text`, else `font` as it is,
// which takes a letter it lacks from another font. Both draw the text alike; a font on its own
// letters is loaded without the search for the fonts it could take letters from, a good part
// of loading a font.
QFont OwnLettersFor(QFont font, const QString& text);
// `font` allowed again to take letters from other fonts where `text` has one it lacks.
QFont ForText(const QFont& font, const QString& text);

} // namespace GameFonts
