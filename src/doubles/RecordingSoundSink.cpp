// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingSoundSink.h"

#include <utility>

bool SoundEvent::IsLockSound() const {
    // Matches the path's end, so the folder in front of it does not matter.
    return Resource == 0 && File.endsWith(QStringLiteral("/wav/space.wav"), Qt::CaseInsensitive);
}

bool RecordingSoundSink::PlayWave(int resource) {
    events_.push_back({resource, {}, 0});
    return true;
}

bool RecordingSoundSink::PlayFile(const QString& path, uint32_t flags) {
    events_.push_back({0, path, flags});
    return true;
}

// Leaves the list empty, so the next call returns only requests made since.
std::vector<SoundEvent> RecordingSoundSink::Take() {
    return std::exchange(events_, {});
}
