// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries that are not the sound module the program wants: built with OTHER_BUILD, one whose
// entry refuses this build's version of the back end; without it, one with no entry at all.

#include "SoundBackEnd.h"

#ifdef OTHER_BUILD
extern "C" Q_DECL_EXPORT SoundBackEnd* quatrelo_sound_back_end(int) {
    return nullptr;
}
#else
extern "C" Q_DECL_EXPORT int quatrelo_not_the_sound_module() {
    return 0;
}
#endif
