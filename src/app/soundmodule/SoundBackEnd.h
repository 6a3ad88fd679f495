// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the sound module (quatrelo-sound.so, which holds the player and the audio library) gives
// the program: the one process-wide player behind the program's sound. The program loads the
// module only after its first frame, so that starting it never maps, relocates or initialises
// the audio library and what that pulls in.

#include "SoundSink.h"

class SoundBackEnd : public SoundSink {
public:
    // Raised whenever this class changes: the program uses a module of its own build only.
    static constexpr int Version = 1;

    // Loads the built-in sounds and the lock sound file of the game's data folder, and opens
    // the sound device unless sound is off; once.
    virtual void LoadSounds(const QString& dataFolder) = 0;
    // The device is open: a sound asked for is heard.
    virtual bool DeviceOpen() const = 0;
};

// The module's one exported function: the back end, made on first use (the application object
// must exist), or null when the module was built for another version of this class.
#define QUATRELO_SOUND_BACK_END_ENTRY "quatrelo_sound_back_end"
using SoundBackEndEntry = SoundBackEnd* (*)(int version);
