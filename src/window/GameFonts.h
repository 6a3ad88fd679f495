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

// `font` drawing `text` with its own letters alone when it has every one of them; otherwise
// (or for a font that may already look elsewhere) `font` as it is, which takes a letter it
// lacks from another font. Drawn the same either way; a font on its own letters spares the
// search for the family's other fonts, a good part of loading a font at start-up.
QFont OwnLettersFor(QFont font, const QString& text);
// `font` again allowed to take the letters of `text` that it lacks from other fonts, where it
// needs to; as it is otherwise.
QFont ForText(const QFont& font, const QString& text);

} // namespace GameFonts
