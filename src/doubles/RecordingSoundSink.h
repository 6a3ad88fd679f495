// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound sinks that play nothing: one that keeps every request in order, one that drops them.

#include "SoundSink.h"

#include <QString>
#include <cstdint>
#include <vector>

struct SoundEvent {
    int Resource = 0; // 101..112, or 0 for a file
    QString File;     // the path asked for, when Resource is 0
    uint32_t Flags = 0;

    bool IsLockSound() const; // the file wav/space.wav, in any letter case
    bool operator==(const SoundEvent&) const = default;
};

// Keeps every request in order, and whether sound is off; reports each as started.
class RecordingSoundSink final : public SoundSink {
public:
    bool PlayWave(int resource) override;
    bool PlayFile(const QString& path, uint32_t flags) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    bool Muted() const { return muted_; }
    const std::vector<SoundEvent>& Events() const { return events_; }
    std::vector<SoundEvent> Take();
    void Clear() { events_.clear(); }

private:
    std::vector<SoundEvent> events_;
    bool muted_ = false;
};

class SilentSoundSink final : public SoundSink {
public:
    bool PlayWave(int) override { return false; }
    bool PlayFile(const QString&, uint32_t) override { return false; }
    void SetMuted(bool) override {}
};
