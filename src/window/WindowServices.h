// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window needs from its surroundings beyond the engine's services; tests and the
// headless simulator pass their own.

#include "EngineServices.h"

#include <QString>
#include <QStringList>
#include <functional>

class EventWaiter;
class QWidget;

struct WindowServices : EngineServices {
    // Shows a failure of a menu action; by default a message box with one "OK" button.
    std::function<void(const QString& description)> ShowError;
    // Tells the player how a command went; by default a message box with one "OK" button.
    std::function<void(const QString& text)> ShowNotice;
    // Lets events run between the demo's steps and waits; by default the application's loop.
    EventWaiter* Events = nullptr;
    // Where the move dump goes, tried in turn; by default beside the program, then the
    // player's data folder.
    QStringList DumpFolders;
    // Asks a yes/no question (before a dropped file replaces a skin); true only for Yes. By
    // default a message box with the information icon and the program's name as title.
    std::function<bool(const QString& question)> Ask;
    // Tells the player why a dropped file changed nothing, or what a drop could not finish; by
    // default a message box with one "OK" button.
    std::function<void(const QString& message)> Tell;
    // The player's own skins folder, listed after the art folder and written when the art
    // folder cannot be; empty for none.
    QString UserArtFolder;
    // Ends the program after the exit control has unloaded the windows.
    std::function<void()> EndProgram;
    // Ends the program at once, from the Esc key: nothing unloaded, nothing saved.
    std::function<void()> ExitAtOnce;
    // Loads the built-in sounds into memory, once, while the window loads.
    std::function<void()> LoadSounds;
    // The turn timers fire only through the front door's Fire, never by themselves: a script or
    // a soak decides when time passes.
    bool TimersFireOnCall = false;
    // Runs work the window's first frame does not need once that frame is shown (or earlier,
    // before the player's first input is handled); by default at once.
    std::function<void(std::function<void()> work)> AfterFirstFrame;
    // Opens the rules window beside `owner`, or brings the open one back beside it.
    std::function<void(QWidget* owner)> OpenRules;
};
