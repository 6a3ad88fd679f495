// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebLink.h"

#include <QDesktopServices>
#include <QUrl>

void OpenWebPage(const QUrl& page) {
    // Only the pages of the program's own addresses come here; what the desktop does with them
    // (no browser, no network) is not the game's to report.
    QDesktopServices::openUrl(page);
}
