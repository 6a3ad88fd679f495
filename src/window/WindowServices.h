#pragma once
// What the main window needs from its surroundings beyond the engine's services; tests and the
// headless simulator pass their own.

#include "EngineServices.h"

#include <QString>
#include <functional>

class QWidget;

struct WindowServices : EngineServices {
    // Shows a failure of a menu action; by default a message box with one "OK" button.
    std::function<void(const QString& description)> ShowError;
    // Ends the program after the exit control has unloaded the windows.
    std::function<void()> EndProgram;
    // Ends the program at once, from the Esc key: nothing unloaded, nothing saved.
    std::function<void()> ExitAtOnce;
    // Loads the built-in sounds into memory, once, while the window loads.
    std::function<void()> LoadSounds;
    // Opens the rules window beside `owner`, or brings the open one back beside it.
    std::function<void(QWidget* owner)> OpenRules;
};
