// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The captions of the menu panel's buttons that make the window smaller and larger.

#include <QString>

namespace ZoomSigns {
// An en dash: a hyphen is too short to read as minus beside the plus.
inline const QString Smaller = QStringLiteral("\u2013");
inline const QString Larger = QStringLiteral("+");
} // namespace ZoomSigns
