#pragma once
// What the main window needs from its surroundings beyond the engine's services; tests and the
// headless simulator pass their own.

#include "EngineServices.h"

#include <QString>
#include <QStringList>
#include <functional>

class EventWaiter;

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
    // Ends the program after the exit control has unloaded the windows.
    std::function<void()> EndProgram;
    // Ends the program at once, from the Esc key: nothing unloaded, nothing saved.
    std::function<void()> ExitAtOnce;
    // Loads the built-in sounds into memory, once, while the window loads.
    std::function<void()> LoadSounds;
};
