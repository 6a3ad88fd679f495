// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound module: one process-wide player for the built-in sounds and the lock
// sound file.

#include "WavePlayer.h"

namespace mdlSound {

// The process-wide player; made on first use and released when the application object goes.
WavePlayer& Player();
// Loads the built-in sounds and the lock sound file wav/space.wav of the game's data folder, and
// opens the sound device; called once, when the main window loads.
void LoadSounds(const QString& dataFolder);
// Starts built-in sound `sound` (101 .. 112); true when it started.
bool PlayWave(int sound);

} // namespace mdlSound
