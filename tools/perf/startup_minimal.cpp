// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up measurement: the least a Qt widget program does to put a
// window on the screen, with the game's window size and frame so only the game's own work
// differs. Its first frame is reported by the hook linked beside it.
//
// With --label the window shows one line of text, so it also pays for the font database,
// which Qt sets up at the first use of a font: the share of the game's start-up that any
// window with text pays.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Quatrelo"));
    window.setFixedSize(399, 411);
    if (label) (new QLabel(QStringLiteral("Quatrelo"), &window))->move(10, 10);
    window.show();
    return app.exec();
}
