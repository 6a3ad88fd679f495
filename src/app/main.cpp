// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: seed the generator, refuse a desktop whose fonts would not fit the layout, then
// load and show the main window.

#include "AfterFirstFrame.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "GameFonts.h"
#include "ImagePreload.h"
#include "ProgramIdentity.h"
#include "QuatreloArt.h"
#include "QuatreloIcon.h"
#include "RandomSource.h"
#include "RulesWindow.h"
#include "SkinChooser.h"
#include "Sleeper.h"
#include "SoundModule.h"
#include "WindowLayout.h"
#include "WindowPictures.h"
#include "WindowPlacement.h"
#include "WindowZoom.h"
#include "frmGame.h"
#include "mdlFontSize.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <thread>

namespace {

// Without any display Qt would abort with its own message; say plainly what to do instead.
bool DisplayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The window's pictures, the drawings for the display's ratio, which the window will take.
QStringList WindowPicturePaths() {
    QStringList paths;
    for (const QuatreloArt::WindowPicture& picture : QuatreloArt::windowPictures)
        paths << WindowPictures::Resource(QLatin1String(picture.name));
    return paths;
}

// The card sheets found in the game's art folder, then in the player's own skins folder, as
// many as there are thumbnails.
QStringList ThumbnailSheetPaths(const QString& dataFolder, const QString& userArtFolder) {
    QStringList paths;
    QStringList names;
    for (const QString& folder : {SkinChooser::ArtFolderOf(dataFolder), userArtFolder}) {
        if (folder.isEmpty()) continue;
        for (const QString& name : SkinChooser::ListArtFolder(folder)) {
            if (names.size() == SkinChooser::ThumbnailCount) break;
            if (names.contains(name)) continue;
            names << name;
            paths << folder + name;
        }
    }
    return paths;
}

} // namespace

int Main(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "quatrelo: no display found; to play without a desktop run it under "
                     "a virtual one: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    // Fontconfig reads its configuration and font list at the first use of a font, a good part
    // of start-up: let it do so while the application connects to the display. Fontconfig is
    // not Qt; no Qt work may start on another thread before the application object exists, as
    // the application object sets up what Qt's loaders read (its plugin paths).
    //
    // In play the time bar repaints some thirty times a second. Through X's shared memory each
    // of those paints first waits for a round trip to the X server (which may still be reading
    // the memory the last one left there); sent as a plain image, the bar's strip costs less
    // than that wait. Set before any other thread starts, as the environment is not safe to
    // change while another thread reads it; one set already is left as it is.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    // The threads that start here each decode a few pictures or read the font list and end;
    // heaps of their own would each keep their pages for the program's life.
    mallopt(M_ARENA_MAX, 1);
    std::thread fonts([] { FcInit(); });
    QApplication app(argc, argv);
    // The window's size as the player left it, before any picture is chosen for the display.
    WindowZoom::ApplyKept(WindowLayout::WindowSize, QGuiApplication::primaryScreen());
    // The pictures of the window decode on workers during the font check and the window's
    // construction.
    const QString dataFolder = DataFolder::Find(QCoreApplication::applicationDirPath());
    const QString userArtFolder = SkinChooser::DefaultUserArtFolder();
    ImagePreload::Start(WindowPicturePaths());
    fonts.join();
    ClockRandom random;
    random.Reseed();
    if (!mdlFontSize::PassFontCheck()) {
        ImagePreload::Release(); // the worker ends while the application object still exists
        return 0;
    }
    GameFonts::Load();

    ThreadSleeper sleeper;
    // Loading the sound module, decoding the sounds and opening the sound device wait for the
    // first frame; so do the skin thumbnails, which then play the window's first sound through
    // a player that is ready, and the window's icon. The card sheets for the thumbnails decode
    // on workers meanwhile.
    SoundModule sound(SoundModule::PathFor(QCoreApplication::applicationDirPath()));
    AfterFirstFrame afterFirstFrame;
    afterFirstFrame.Add([dataFolder, userArtFolder] {
        ImagePreload::Start(ThumbnailSheetPaths(dataFolder, userArtFolder));
    });
    WindowServices services;
    services.Random = &random;
    services.Sound = &sound;
    services.LoadSounds = [&afterFirstFrame, &sound, dataFolder] {
        afterFirstFrame.Add([&sound, dataFolder] { sound.Load(dataFolder); });
    };
    services.AfterFirstFrame = [&afterFirstFrame](std::function<void()> work) {
        afterFirstFrame.Add(std::move(work));
    };
    services.Sleep = &sleeper;
    services.ProgramFolder = dataFolder;
    services.UserArtFolder = userArtFolder;
    RulesWindow rules(services.ProgramFolder, services.Sound);
    services.OpenRules = [&rules](QWidget* owner) { rules.Open(owner); };

    QGuiApplication::setDesktopFileName(QLatin1String(ProgramIdentity::DesktopId));
    QGuiApplication::setApplicationDisplayName(QLatin1String(ProgramIdentity::DisplayName));
    frmGame game(services);
    game.Form_Load();
    ImagePreload::Release();
    afterFirstFrame.Add([] {
        // What the thumbnails did not take is not kept.
        ImagePreload::Release();
        // The icon comes in eight sizes, each decoded when added and all sent to the window
        // system: the task bar can wait.
        QApplication::setWindowIcon(QuatreloArt::windowIcon());
    });
    if (const QScreen* screen = game.screen()) {
        game.move(CentredIn(game.size(), screen->availableGeometry()));
    }
    game.show();
    return app.exec();
}

int main(int argc, char** argv) {
    if (const std::optional<int> status = CommandLine::Answer(argc, argv)) return *status;
    return Main(argc, argv);
}
