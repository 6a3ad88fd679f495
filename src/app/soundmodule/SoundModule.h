// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound: a stand-in for the player of the sound module until Load has loaded
// that module, and then the player itself. Before, nothing plays (as nothing plays before a
// player has loaded its sounds) and sound off is remembered for the player. Without the module,
// or with a module that is not one of this build, nothing ever plays and the game goes on.

#include "SoundSink.h"

#include <QString>
#include <utility>

class SoundBackEnd;

class SoundModule final : public SoundSink {
public:
    static constexpr const char* FileName = "quatrelo-sound.so";

    // The module of the program in `programFolder`: beside it when it lies there (the build's
    // stage folder), else where the installed game keeps its libraries.
    static QString PathFor(const QString& programFolder);

    explicit SoundModule(QString path) : path_(std::move(path)) {}

    // Loads the module, hands it sound off if it was asked for, and has its player load the
    // sounds of `dataFolder` and open the device; once. False when the module cannot be used.
    bool Load(const QString& dataFolder);
    bool Loaded() const { return backEnd_ != nullptr; }
    // The module's player has its device open.
    bool DeviceOpen() const;
    // Why the module could not be used; empty when it was, or has not been tried.
    QString Error() const { return error_; }

    bool PlayWave(int resource) override;
    bool PlayFile(const QString& path, uint32_t flags) override;
    void SetMuted(bool muted) override;

private:
    QString path_;
    SoundBackEnd* backEnd_ = nullptr;
    bool tried_ = false;
    bool muted_ = false;
    QString error_;
};
