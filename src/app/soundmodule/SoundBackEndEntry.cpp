// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's side: the back end is the process-wide player of mdlSound.

#include "SoundBackEnd.h"
#include "mdlSound.h"

namespace {

// Forwards the program's sound calls to the one player that mdlSound keeps and holds no state of
// its own; the first call that reaches for that player makes it.
class PlayerBackEnd final : public SoundBackEnd {
public:
    void LoadSounds(const QString& dataFolder) override { mdlSound::LoadSounds(dataFolder); }
    bool DeviceOpen() const override {
        return mdlSound::Player().DeviceState() == WavePlayer::Device::Ready;
    }
    bool PlayWave(int resource) override { return mdlSound::Player().PlayWave(resource); }
    bool PlayFile(const QString& path, uint32_t flags) override {
        return mdlSound::Player().PlayFile(path, flags);
    }
    void SetMuted(bool muted) override { mdlSound::Player().SetMuted(muted); }
};

} // namespace

extern "C" Q_DECL_EXPORT SoundBackEnd* quatrelo_sound_back_end(int version) {
    // Static, so each call with the matching version returns the same object, which the caller
    // must not delete.
    static PlayerBackEnd backEnd;
    return version == SoundBackEnd::Version ? &backEnd : nullptr;
}
