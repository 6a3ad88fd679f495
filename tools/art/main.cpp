// quatrelo_artgen: draws the game's pictures.
//
//   quatrelo_artgen --out DIR --skins DIR [--mockup DIR]
//
// --out receives the window's pictures (built into the program as resources), --skins the card
// sheets of the skins that ship with the game, --mockup views of the whole window for looking
// at the art. Fonts are needed, so it runs as a GUI application; the offscreen platform serves.

#include "ArtStyle.h"
#include "Mockup.h"
#include "Skins.h"
#include "WindowArt.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

bool save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG")) return true;
    QTextStream(stderr) << "quatrelo_artgen: cannot write " << path << '\n';
    return false;
}

bool writeWindowArt(const QDir& dir) {
    bool ok = true;
    const QImage background = art::paintBackground();
    ok &= save(background, dir, QStringLiteral("background.png"));
    ok &= save(art::paintButtonColumn(background, -1), dir, QStringLiteral("button111.png"));
    for (int button = 0; button < 4; ++button)
        ok &= save(art::paintButtonColumn(background, button), dir,
                   QStringLiteral("button%1.png").arg(105 + button));
    ok &= save(art::paintPointer(), dir, QStringLiteral("pointer.png"));
    for (int i = 0; i < 3; ++i)
        ok &= save(art::paintMouse(i), dir, QStringLiteral("mouse%1.png").arg(i));
    ok &= save(art::paintActiveCard(), dir, QStringLiteral("activecard.png"));
    ok &= save(art::paintErasor(), dir, QStringLiteral("erasor.png"));
    ok &= save(art::paintMinimise(), dir, QStringLiteral("minimise.png"));
    ok &= save(art::paintExit(), dir, QStringLiteral("exit.png"));
    ok &= save(art::paintWebLink(), dir, QStringLiteral("weblink.png"));
    return ok;
}

bool writeSkins(const QDir& dir) {
    bool ok = true;
    for (const art::Skin& skin : art::skins())
        ok &= save(art::paintSheet(skin), dir, skin.fileName);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws Quatrelo's pictures."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Window pictures folder."),
                                 QStringLiteral("dir"));
    const QCommandLineOption skins(QStringLiteral("skins"), QStringLiteral("Card sheets folder."),
                                   QStringLiteral("dir"));
    const QCommandLineOption mockup(QStringLiteral("mockup"),
                                    QStringLiteral("Folder for views of the whole window."),
                                    QStringLiteral("dir"));
    parser.addOptions({out, skins, mockup});
    parser.process(app);
    if (!parser.isSet(out) && !parser.isSet(skins) && !parser.isSet(mockup)) parser.showHelp(2);

    art::Fonts::load();
    bool ok = true;
    for (const auto& [option, write] :
         {std::pair{&out, &writeWindowArt}, std::pair{&skins, &writeSkins}}) {
        if (!parser.isSet(*option)) continue;
        const QString folder = parser.value(*option);
        if (!QDir().mkpath(folder)) {
            QTextStream(stderr) << "quatrelo_artgen: cannot create " << folder << '\n';
            ok = false;
            continue;
        }
        ok &= write(QDir(folder));
    }
    if (parser.isSet(mockup)) ok &= art::writeMockups(parser.value(mockup));
    return ok ? 0 : 1;
}
