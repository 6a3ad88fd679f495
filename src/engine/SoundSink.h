// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's sounds go: built-in effects by resource number (101..112) and sound files.

#include <QString>
#include <cstdint>

// Flag bits of a file playback request, with the values the sound interface has always used.
namespace SoundFlags {
inline constexpr uint32_t Async = 0x0001;
inline constexpr uint32_t NoDefault = 0x0002;
inline constexpr uint32_t Memory = 0x0004;
inline constexpr uint32_t NoWait = 0x00002000;
inline constexpr uint32_t FileName = 0x00020000;
} // namespace SoundFlags

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Starts built-in sound `resource` asynchronously; true when it started.
    virtual bool PlayWave(int resource) = 0;
    // Starts the sound file at `path` with the given flags; true when it started.
    virtual bool PlayFile(const QString& path, uint32_t flags) = 0;
    // Sound off: from the next request on nothing plays, until sound is turned on again.
    virtual void SetMuted(bool muted) = 0;
};

// The built-in sounds by the events that play them.
namespace Sounds {
inline constexpr int Erase = 101;
inline constexpr int LevelChosen = 102; // also a skin chosen
inline constexpr int LevelHover = 103;
inline constexpr int Move = 104; // also the pointer over another skin
inline constexpr int Refuse = 105;
inline constexpr int FirstTier = 106; // 106..110 by the common elements of a lock
inline constexpr int MenuClick = 111;
} // namespace Sounds
