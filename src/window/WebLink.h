// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a web page in the desktop's default browser.

class QUrl;

// Hands the address to the desktop (a browser started on its own, never through a shell) and
// returns at once; a failure shows nothing.
void OpenWebPage(const QUrl& page);
