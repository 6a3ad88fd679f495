// SPDX-License-Identifier: GPL-3.0-or-later
#include "mdlSound.h"

#include <QCoreApplication>

namespace {

WavePlayer* player = nullptr;

void Release() {
    delete player;
    player = nullptr;
}

} // namespace

namespace mdlSound {

WavePlayer& Player() {
    if (!player) {
        player = new WavePlayer;
        // The voice's thread must end while the application object still exists.
        qAddPostRoutine(Release);
    }
    return *player;
}

void LoadSounds(const QString& dataFolder) {
    // The lock sound is decoded with the built-in sounds, before it is first needed.
    Player().LoadSounds({dataFolder + QStringLiteral("/wav/space.wav")});
}

bool PlayWave(int sound) {
    return Player().PlayWave(sound);
}

} // namespace mdlSound
