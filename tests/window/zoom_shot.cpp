// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the screen shows it, saved as a picture, for the zoom test:
//   quatrelo_zoom_shot PANEL PERCENT HOW FILE
// PANEL is help, menu, scores or game (an untimed game in play, so no time passes on it); PERCENT
// the window's size, reached by HOW: "keys" (Ctrl+plus pressed on the shown window from 100 %) or
// "kept" (the settings hold it when the window is made). The screen's own scaling is the
// environment's (QT_SCALE_FACTOR).

#include "WindowFixture.h"
#include "ZoomScreen.h"

#include "ScreenZoom.h"
#include "UserSettings.h"

#include <QBackingStore>
#include <cstdio>
#include <qpa/qplatformbackingstore.h>

int main(int argc, char** argv) {
    UseLargeOffscreenScreen();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    GameFonts::Load();
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PANEL PERCENT keys|kept FILE\n", argv[0]);
        return 2;
    }
    const QString panel = QString::fromLocal8Bit(argv[1]);
    const int percent = QString::fromLocal8Bit(argv[2]).toInt();
    const bool kept = QString::fromLocal8Bit(argv[3]) == QLatin1String("kept");
    WindowFixture f({"sea.png"}, {}, [&](WindowServices&) {
        if (kept) UserSettings::SetZoomPercent(percent);
    });
    if (panel == QLatin1String("menu")) f.game->imgButton_Click(1);
    if (panel == QLatin1String("scores")) f.game->imgButton_Click(3);
    if (panel == QLatin1String("game")) {
        f.Play(0, 5, 6);
        f.Draws({7, 8});
        f.Click(3);
    }
    while (!kept && ScreenZoom::Percent() < percent) {
        const int before = ScreenZoom::Percent();
        QTest::keyClick(f.game.get(), Qt::Key_Plus, Qt::ControlModifier);
        if (ScreenZoom::Percent() == before) break;
    }
    if (ScreenZoom::Percent() != percent) {
        std::fprintf(stderr, "the window is at %d %%\n", ScreenZoom::Percent());
        return 1;
    }
    // What the screen shows: the window's backing store after every pending paint. (The
    // offscreen screen's own grab cuts a window to its size in layout pixels.)
    for (int i = 0; i < 5; ++i) QTest::qWait(20);
    const QImage shot = f.game->backingStore()->handle()->toImage();
    return shot.save(QString::fromLocal8Bit(argv[4]), "PNG") ? 0 : 1;
}
