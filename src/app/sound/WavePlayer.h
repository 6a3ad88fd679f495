// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays the game's sounds through one voice: starting a sound cuts off the one playing, and a
// sound started again begins again. The built-in sounds and the lock sound file are decoded
// once, up front, on a worker thread, so that starting one costs no file access or decoding;
// the voice itself runs on its own thread, so no caller ever waits for the audio device or for
// a sound to be decoded.

#include "SoundSink.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QThread;
class Voice;

// A sound ready for the voice: 16-bit mono samples at WavePlayer::Rate.
using Clip = std::vector<int16_t>;
using ClipPtr = std::shared_ptr<const Clip>;
// A sound being decoded on a worker thread; null once decoded when it cannot play.
using PendingClip = std::shared_future<ClipPtr>;

class WavePlayer final : public SoundSink {
public:
    static constexpr int Rate = 44100;
    static constexpr int FirstSound = 101;
    static constexpr int LastSound = 112;

    enum class Device {
        Closed,  // LoadSounds has not run
        Opening, // the voice is being opened; sounds started now play once it is open
        Ready,   // the voice plays
        // No sound server, no device, or no answer within OpenTimeoutMs: nothing plays. Each
        // sound asked for has the voice look again, so sound comes back with the server.
        Failed,
    };
    static constexpr int OpenTimeoutMs = 2000;
    // Of a sound file only this much is read: far more than the longest sound decoded (some
    // 20 s even at 96 kHz, 24 bits, in stereo).
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // `resources` is the folder holding 101.wav .. 112.wav, normally the built-in ":/sounds".
    explicit WavePlayer(QString resources = QStringLiteral(":/sounds"));
    ~WavePlayer() override;
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Reads the twelve built-in sounds, starts decoding them and then the sound files `files`
    // on a worker thread, and opens the voice unless sound is off. Runs once; later calls do
    // nothing.
    void LoadSounds(const QStringList& files = {});

    // Sound off: from the next sound on nothing plays, and a voice not yet opened is not
    // opened, so the audio library never looks for a device or a server. A sound playing goes
    // on to its end. Sound back on opens the voice, if need be, for the next sound.
    void SetMuted(bool muted) override;
    bool Muted() const { return muted_; }

    // Built-in sound 101 .. 112; false when it is unknown or the voice cannot play.
    bool PlayWave(int resource) override;
    // The sound file `path`, its name matched in any letter case; false when the file is
    // missing or unplayable, or the voice cannot play. The flags ask for asynchronous play
    // without a default sound and without waiting for the device, which is how this player
    // always plays; a memory image (SoundFlags::Memory) is not a file and is refused.
    bool PlayFile(const QString& path, uint32_t flags) override;

    // Closed also while sound has been off since the sounds were loaded.
    Device DeviceState() const;
    // How often the voice's queue ran dry while it played or kept quiet: each time a gap was
    // heard because the machine held the sound thread up.
    int Underruns() const;

    // The complete WAV image of a built-in sound, and the same sound decoded for the voice
    // (waiting for the worker if need be).
    QByteArray Buffer(int resource) const;
    ClipPtr Sound(int resource) const;
    // The sound file decoded for the voice (waiting for the worker if need be): decoded once,
    // when LoadSounds was given it or else on first use, and kept; null when it is missing,
    // not a regular file or unplayable.
    ClipPtr FileSound(const QString& path);

    // The existing file that `path` names when letter case is ignored; the exact spelling wins
    // when it exists. Empty when there is none.
    static QString FindFile(const QString& path);

    // Starts `clip`, decoded or still being decoded, and cuts off the sound playing; false when
    // sound is off, it is known to be unplayable or the voice cannot play (a voice that lost its
    // server still plays it if it finds the server back at once). The caller never waits for the
    // decoding: a sound still being decoded plays once it is decoded, unless another sound was
    // started in the meantime, as the latest start always wins.
    bool Start(const PendingClip& clip);

private:
    // Starts the voice's thread and opens the voice there.
    void OpenVoice();
    // The decoding of the file `path` names in any letter case, started if need be; invalid
    // when there is no such file.
    PendingClip FileDecoding(const QString& path);
    struct Job;
    // Starts decoding `jobs` on a worker thread, in order.
    void Decode(std::vector<Job> jobs);
    // The starts, numbered. Shared with the voice's thread, which looks out for sounds still
    // being decoded and may outlive the player.
    struct Starts {
        std::mutex Mutex;
        uint64_t Latest = 0;
    };
    // On the voice's thread: requests `clip`, started as start number `ticket`, once it is
    // decoded, unless another sound has been started since.
    static void RequestOnceDecoded(Voice* voice, const PendingClip& clip,
                                   const std::shared_ptr<Starts>& starts, uint64_t ticket);
    // How often the voice's thread looks whether a sound started while still being decoded is
    // ready: within the voice's own settling time of the end of its decoding.
    static constexpr std::chrono::milliseconds DecodeCheck{1};

    QString resources_;
    bool loaded_ = false;
    bool muted_ = false;
    std::map<int, QByteArray> buffers_;
    // The decoded sounds: prepared on a worker thread while the window goes on loading.
    std::map<int, PendingClip> sounds_;
    // The sound files, by each spelling asked for and by their canonical paths.
    QHash<QString, PendingClip> files_;
    // The workers; each ends once it has decoded what it was given, and is waited for here.
    std::vector<std::future<void>> workers_;
    std::shared_ptr<Starts> starts_ = std::make_shared<Starts>();
    QDeadlineTimer openDeadline_;
    QThread* thread_ = nullptr;
    Voice* voice_ = nullptr;
};
