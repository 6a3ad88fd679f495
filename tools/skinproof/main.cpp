// SPDX-License-Identifier: GPL-3.0-or-later
// quatrelo_skinproof: pictures of every skin's cards as the board shows them.
//
//   quatrelo_skinproof ART_DIR OUT_DIR
//
// For each card sheet of ART_DIR it writes OUT_DIR/<skin>-proof.png, three times enlarged: the
// sheet's 13 rows of 3 cards twice, on the left as locked cards, on the right as the active card
// lying over a locked card (the board display's shading and frame, painted by the square
// widget). Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "ActiveCardProof.h"
#include "SkinChooser.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

namespace {

constexpr int Cell = 60;
constexpr int Gap = 4;
constexpr int Scale = 3;

QImage Proof(ActiveCardProof& proof) {
    QImage out(2 * 3 * (Cell + Gap) + 3 * Gap, 13 * (Cell + Gap) + Gap, QImage::Format_RGB32);
    out.fill(QColor(96, 110, 104));
    QPainter p(&out);
    for (int16_t card = 0; card < 39; ++card) {
        const int x = (card % 3) * (Cell + Gap) + Gap;
        const int y = (card / 3) * (Cell + Gap) + Gap;
        p.drawImage(x, y, proof.Locked(card));
        p.drawImage(x + 3 * (Cell + Gap) + Gap, y,
                    proof.ActiveOver(card, ActiveCardProof::LockedUnder(card)));
    }
    p.end();
    return out.scaled(out.size() * Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: quatrelo_skinproof ART_DIR OUT_DIR\n";
        return 2;
    }
    const QString art = QDir(args[1]).absolutePath() + QLatin1Char('/');
    const QDir out(args[2]);
    if (!QDir().mkpath(out.path())) {
        err << "quatrelo_skinproof: cannot create " << out.path() << '\n';
        return 1;
    }
    int status = 0;
    for (const QString& file : SkinChooser::ListArtFolder(art)) {
        ActiveCardProof proof;
        QString error;
        if (!proof.Load(art + file, &error)) {
            err << "quatrelo_skinproof: " << file << ": " << error << '\n';
            status = 1;
            continue;
        }
        const QString target = out.filePath(SkinChooser::SkinName(file) + "-proof.png");
        if (!Proof(proof).save(target, "PNG")) {
            err << "quatrelo_skinproof: cannot write " << target << '\n';
            status = 1;
        }
    }
    return status;
}
