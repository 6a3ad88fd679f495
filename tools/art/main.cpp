// SPDX-License-Identifier: GPL-3.0-or-later
// quatrelo_artgen: draws the game's pictures.
//
//   quatrelo_artgen --out DIR --skins DIR [--mockup DIR] [--texts DIR]
//
// --out receives the window's pictures (built into the program as resources), --skins the card
// sheets of the skins that ship with the game, --mockup views of the whole window for looking
// at the art, --texts the record of the texts the window's pictures carry (texts.tsv: picture,
// colour, box, text) with each such picture drawn without those letters ("behind-NAME"), for
// the test that measures how every text stands out. Fonts are needed, so it runs as a GUI
// application; the offscreen platform serves.

#include "ArtStyle.h"
#include "Mockup.h"
#include "QuatreloArt.h"
#include "Skins.h"
#include "WindowArt.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

bool save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG")) return true;
    QTextStream(stderr) << "quatrelo_artgen: cannot write " << path << '\n';
    return false;
}

// The picture of the window's list by its file name, drawn at `scale` device pixels to the layout
// pixel; a null image for a name it does not know.
QImage paintWindowPicture(const QString& name, const QImage& background, int scale) {
    if (name == QLatin1String("background.png")) return background;
    if (name == QLatin1String("button111.png")) return art::paintButtonColumn(background, -1);
    if (name.startsWith(QLatin1String("button")))
        return art::paintButtonColumn(background, name.mid(6, 3).toInt() - 105);
    if (name == QLatin1String("pointer.png")) return art::paintPointer(scale);
    if (name.startsWith(QLatin1String("mouse")))
        return art::paintMouse(name.mid(5, 1).toInt(), scale);
    if (name == QLatin1String("activecard.png")) return art::paintActiveCard(scale);
    if (name == QLatin1String("erasor.png")) return art::paintErasor(scale);
    if (name == QLatin1String("minimise.png")) return art::paintMinimise(scale);
    if (name == QLatin1String("exit.png")) return art::paintExit(scale);
    if (name == QLatin1String("weblink.png")) return art::paintWebLink(scale);
    if (name.startsWith(QLatin1String("sound"))) {
        // "soundon.png", "soundoffhover.png", "soundonpressed.png" ...
        const bool on = name.startsWith(QLatin1String("soundon"));
        const QString look = name.mid(on ? 7 : 8).chopped(4);
        if (look.isEmpty()) return art::paintSound(on, art::KeyLook::Rest, scale);
        if (look == QLatin1String("hover")) return art::paintSound(on, art::KeyLook::Hover, scale);
        if (look == QLatin1String("pressed"))
            return art::paintSound(on, art::KeyLook::Pressed, scale);
    }
    return {};
}

// Every picture of the window at 1, 2 and 3 device pixels to the layout pixel, named as Qt names
// high-resolution variants: "name.png", "name@2x.png", "name@3x.png".
bool writeWindowArt(const QDir& dir) {
    bool ok = true;
    for (int scale = 1; scale <= 3; ++scale) {
        const QImage background = art::paintBackground(scale);
        for (const QuatreloArt::WindowPicture& picture : QuatreloArt::windowPictures) {
            const QString name = QLatin1String(picture.name);
            const QImage image = paintWindowPicture(name, background, scale);
            if (image.isNull()) {
                QTextStream(stderr) << "quatrelo_artgen: nothing draws " << name << '\n';
                ok = false;
                continue;
            }
            QString file = name;
            if (scale > 1) file.insert(file.size() - 4, QStringLiteral("@%1x").arg(scale));
            ok &= save(image, dir, file);
        }
    }
    return ok;
}

// Every picture of the window that carries texts, drawn at one device pixel to the layout pixel
// without their letters, and one line per text: picture, colour, box (x, y, width, height in
// pixels), text, separated by tabs.
bool writeTexts(const QDir& dir) {
    QFile file(dir.filePath(QStringLiteral("texts.tsv")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "quatrelo_artgen: cannot write " << file.fileName() << '\n';
        return false;
    }
    QTextStream out(&file);
    // The other pictures are drawn over the background, with or without its letters; only their
    // own texts are theirs.
    std::vector<art::DrawnText> backgroundTexts;
    art::recordTexts(&backgroundTexts);
    const QImage background = art::paintBackground(1);
    art::recordTexts(nullptr, false);
    const QImage backgroundBehind = art::paintBackground(1);
    art::recordTexts(nullptr);
    bool ok = true;
    for (const QuatreloArt::WindowPicture& picture : QuatreloArt::windowPictures) {
        const QString name = QLatin1String(picture.name);
        std::vector<art::DrawnText> texts;
        QImage behind;
        if (name == QLatin1String("background.png")) {
            texts = backgroundTexts;
            behind = backgroundBehind;
        } else {
            art::recordTexts(&texts);
            paintWindowPicture(name, background, 1);
            art::recordTexts(nullptr, false);
            behind = paintWindowPicture(name, backgroundBehind, 1);
            art::recordTexts(nullptr);
        }
        if (texts.empty()) continue;
        ok &= save(behind, dir, QStringLiteral("behind-") + name);
        for (const art::DrawnText& text : texts) {
            const QRect box = text.box.toAlignedRect();
            out << name << '\t' << text.colour.name() << '\t' << box.x() << '\t' << box.y() << '\t'
                << box.width() << '\t' << box.height() << '\t' << text.text << '\n';
        }
    }
    out.flush();
    return ok && file.error() == QFile::NoError;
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
    const QCommandLineOption texts(QStringLiteral("texts"),
                                   QStringLiteral("Folder for the record of the pictures' texts."),
                                   QStringLiteral("dir"));
    parser.addOptions({out, skins, mockup, texts});
    parser.process(app);
    if (!parser.isSet(out) && !parser.isSet(skins) && !parser.isSet(mockup) && !parser.isSet(texts))
        parser.showHelp(2);

    art::Fonts::load();
    bool ok = true;
    for (const auto& [option, write] :
         {std::pair{&out, &writeWindowArt}, std::pair{&skins, &writeSkins},
          std::pair{&texts, &writeTexts}}) {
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
