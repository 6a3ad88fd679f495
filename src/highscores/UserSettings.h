// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's choices that outlast a run (sound on or off, the window's size), kept in
// "settings.json" beside the high-score table and written by the same store: replaced whole under
// its lock, a damaged file or one whose values are not ours set aside, a link or anything else not
// ours at its place left alone, and a write that does not fully succeed keeping the file as it was.
// Reading never fails: what cannot be read is the default.

#include <QString>

namespace UserSettings {

// The file, in the folder of the high-score table's file; empty when that has no place.
QString File();

// Whether sounds play; on unless the player turned them off.
bool SoundOn();
// Keeps the choice for the next runs; false when it could not be stored.
bool SetSoundOn(bool on);

// The window's size in percent, a whole number from 100 to 300; 100 unless the player chose
// another.
int ZoomPercent();
// Keeps the size for the next runs; false when it could not be stored.
bool SetZoomPercent(int percent);

} // namespace UserSettings
