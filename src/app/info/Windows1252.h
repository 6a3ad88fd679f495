// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text in the Western single-byte code page of the desktop the rules were written on
// (Windows-1252): Latin-1 with typographic marks in 0x80..0x9F. Decoded the same under any locale.

#include <QByteArrayView>
#include <QString>

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page: they become U+FFFD.
QString FromWindows1252(QByteArrayView bytes);
