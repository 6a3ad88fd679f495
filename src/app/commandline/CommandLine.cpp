// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "DataFolder.h"
#include "ProgramIdentity.h"
#include "Shortcuts.h"
#include "SkinChooser.h"
#include "mdlRegistry.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace CommandLine {
namespace {

// Yields the exit status of a printing run. printf may leave its text in a buffer, so a full disk
// can show only at the flush, while ferror still remembers a write that failed earlier; either one
// gives 1.
int Finish() {
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int PrintVersion() {
    std::printf("quatrelo %s\n", ProgramIdentity::Version);
    return Finish();
}

// Runs before any application object exists, so the program's folder comes from the /proc/self/exe
// link, resolved to the real file, and not from Qt's applicationDirPath().
int PrintHelp() {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString programFolder = QFileInfo(program).absolutePath();
    const QString data = DataFolder::Find(programFolder);
    const QString art = SkinChooser::ArtFolderOf(data);
    const QString ownSkins = SkinChooser::DefaultUserArtFolder();
    const QString scores = mdlRegistry::DefaultStoreFile();
    // The eight arguments must keep the order of the eight %s, `data` filling three of them. The
    // temporaries behind c_str() and qPrintable() last until the call ends.
    std::printf(
        "Usage: quatrelo [OPTION]\n"
        "\n"
        "Quatrelo, a card-placement puzzle: place each card on the 4 by 4 board; a line of\n"
        "four cards that share a shape, a colour or a quantity, or count 1-2-3-4, vanishes\n"
        "and scores. Move the card with the mouse or the arrow keys, lock it with the left\n"
        "button or the space bar, pause with the right button or P; Esc quits.\n"
        "\n"
        "Keys:\n"
        "%s"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n"
        "Files:\n"
        "  %s/\n"
        "      the game's data, read from beside the program when Art/, Res/ or wav/ lie\n"
        "      there, otherwise from %s/\n"
        "  %s\n"
        "      the skins: one card-sheet picture each\n"
        "  %s/Res/Quatrelo rules.txt\n"
        "      the rules shown by \"more\"\n"
        "  %s/wav/space.wav\n"
        "      the lock sound\n"
        "  %s\n"
        "      your own skins, shown after those (twelve in all); a picture file dropped on\n"
        "      a thumbnail goes here when the folder above cannot be written\n"
        "  %s\n"
        "      your high-score table\n",
        Shortcuts::HelpText("  ").c_str(), qPrintable(data),
        qPrintable(DataFolder::Installed(programFolder)), qPrintable(art), qPrintable(data),
        qPrintable(data), qPrintable(ownSkins), qPrintable(scores));
    return Finish();
}

} // namespace

// Looks at the arguments from left to right and answers the first exact match: "--version --help"
// prints the version alone.
std::optional<int> Answer(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return PrintHelp();
        if (!std::strcmp(argv[i], "--version")) return PrintVersion();
    }
    // The caller then starts the game with the same, unchanged arguments.
    return std::nullopt;
}

} // namespace CommandLine
