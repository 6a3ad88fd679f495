#pragma once
// What the engine needs from its surroundings: random draws, sounds, waits and the folder of
// its sound files. Tests, the benchmarks and the simulator pass their own.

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
