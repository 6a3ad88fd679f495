// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the engine and its board display need from their surroundings: random draws, sounds,
// waits (the board display's) and the folder of the sound files. Tests, the benchmarks and the
// simulator pass their own.

#include <QString>

class RandomSource;
class Sleeper;
class SoundSink;

struct EngineServices {
    RandomSource* Random = nullptr;
    SoundSink* Sound = nullptr;
    Sleeper* Sleep = nullptr;
    // The folder that holds the game's Art/, Res/ and wav/ folders (beside the program, or the
    // installed data folder).
    QString ProgramFolder;
};
