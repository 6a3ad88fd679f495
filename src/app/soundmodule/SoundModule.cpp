// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundModule.h"

#include "SoundBackEnd.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

// Finds the sound module's library, loads it once and passes calls on to the back end it returns.
// Until backEnd_ is set, sounds are refused with false and the mute setting is kept for Load to
// hand over. A failed Load leaves backEnd_ null and the reason in error_.
QString SoundModule::PathFor(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString beside = folder.filePath(QLatin1String(FileName));
    if (QFileInfo(beside).isFile()) return QDir::cleanPath(beside);
    // Not checked for existence: when the module is missing here too, Load reports it.
    return QDir::cleanPath(folder.absoluteFilePath(
        QStringLiteral(QUATRELO_LIB_DIR_FROM_PROGRAM "/") + QLatin1String(FileName)));
}

bool SoundModule::Load(const QString& dataFolder) {
    // A failed try is final: later calls return false again without touching the library.
    if (tried_) return Loaded();
    tried_ = true;
    // The module stays loaded until the program ends: its player's thread and its clean-up at
    // the application object's end live in it.
    QLibrary library(path_);
    if (!library.load()) {
        error_ = library.errorString();
        return false;
    }
    const auto entry =
        reinterpret_cast<SoundBackEndEntry>(library.resolve(QUATRELO_SOUND_BACK_END_ENTRY));
    if (!entry) {
        error_ =
            QStringLiteral("%1 has no %2").arg(path_, QLatin1String(QUATRELO_SOUND_BACK_END_ENTRY));
        return false;
    }
    backEnd_ = entry(SoundBackEnd::Version);
    if (!backEnd_) {
        error_ = QStringLiteral("%1 belongs to another build of the game").arg(path_);
        return false;
    }
    // Comes before LoadSounds, which ends by opening the voice unless the player is already muted.
    backEnd_->SetMuted(muted_);
    backEnd_->LoadSounds(dataFolder);
    return true;
}

bool SoundModule::DeviceOpen() const {
    return backEnd_ && backEnd_->DeviceOpen();
}

bool SoundModule::PlayWave(int resource) {
    return backEnd_ && backEnd_->PlayWave(resource);
}

bool SoundModule::PlayFile(const QString& path, uint32_t flags) {
    return backEnd_ && backEnd_->PlayFile(path, flags);
}

void SoundModule::SetMuted(bool muted) {
    muted_ = muted;
    if (backEnd_) backEnd_->SetMuted(muted);
}
