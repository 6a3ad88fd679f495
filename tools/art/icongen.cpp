// SPDX-License-Identifier: GPL-3.0-or-later
// quatrelo_icongen: draws the program's icon.
//
//   quatrelo_icongen DIR
//
// Writes DIR/icon.svg and DIR/icon-N.png for every size of the desktop's icon theme. No fonts
// are drawn, but painting needs a GUI application; the offscreen platform serves.

#include "Icon.h"
#include "QuatreloIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

bool fail(const QString& path) {
    QTextStream(stderr) << "quatrelo_icongen: cannot write " << path << '\n';
    return false;
}

bool writeSvg(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(path);
    const QByteArray text = art::icon::svg().toUtf8();
    if (file.write(text) != text.size() || !file.flush() || !file.commit()) {
        file.cancelWriting();
        return fail(path);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: quatrelo_icongen DIR\n";
        return 2;
    }
    const QDir dir(args[1]);
    if (!QDir().mkpath(dir.path())) {
        fail(dir.path());
        return 1;
    }
    bool ok = writeSvg(dir.filePath(QStringLiteral("icon.svg")));
    for (int size : QuatreloArt::IconSizes) {
        const QString path = dir.filePath(QStringLiteral("icon-%1.png").arg(size));
        if (!art::icon::paint(size).save(path, "PNG")) ok = fail(path);
    }
    return ok ? 0 : 1;
}
