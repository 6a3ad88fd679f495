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

// Every picture of the window at 1, 2 and 3 device pixels to the layout pixel, named as Qt names
// high-resolution variants: "name.png", "name@2x.png", "name@3x.png".
bool writeWindowArt(const QDir& dir) {
    bool ok = true;
    for (int scale = 1; scale <= 3; ++scale) {
        const QString suffix =
            scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
        const auto write = [&](const QImage& image, const QString& stem) {
            ok &= save(image, dir, stem + suffix);
        };
        const QImage background = art::paintBackground(scale);
        write(background, QStringLiteral("background"));
        write(art::paintButtonColumn(background, -1), QStringLiteral("button111"));
        for (int button = 0; button < 4; ++button)
            write(art::paintButtonColumn(background, button),
                  QStringLiteral("button%1").arg(105 + button));
        write(art::paintPointer(scale), QStringLiteral("pointer"));
        for (int i = 0; i < 3; ++i)
            write(art::paintMouse(i, scale), QStringLiteral("mouse%1").arg(i));
        write(art::paintActiveCard(scale), QStringLiteral("activecard"));
        write(art::paintErasor(scale), QStringLiteral("erasor"));
        write(art::paintMinimise(scale), QStringLiteral("minimise"));
        write(art::paintExit(scale), QStringLiteral("exit"));
        write(art::paintWebLink(scale), QStringLiteral("weblink"));
    }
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
