// The yardstick of the start-up measurement: the least a Qt widget program does to put a
// window on the screen, with the game's window size and frame so only the game's own work
// differs. Its first frame is reported by the hook linked beside it.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Quatrelo"));
    window.setFixedSize(399, 411);
    window.show();
    return app.exec();
}
