#pragma once
// What the main window needs from its surroundings; tests and the headless simulator pass
// their own.

#include <QString>
#include <functional>

class RandomSource;
class Sleeper;
class SoundSink;

struct WindowServices {
    RandomSource* Random = nullptr;
    SoundSink* Sound = nullptr;
    Sleeper* Sleep = nullptr;
    // The folder that holds the program and its Art/, Res/ and wav/ folders.
    QString ProgramFolder;
    // Shows a failure of a menu action; by default a message box with one "OK" button.
    std::function<void(const QString& description)> ShowError;
    // Ends the program after the exit control has unloaded the windows.
    std::function<void()> EndProgram;
    // Ends the program at once, from the Esc key: nothing unloaded, nothing saved.
    std::function<void()> ExitAtOnce;
    // Loads the built-in sounds into memory, once, while the window loads.
    std::function<void()> LoadSounds;
};
