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

} // namespace GameFonts
