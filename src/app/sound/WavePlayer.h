#pragma once
// Plays the game's sounds through one voice: starting a sound cuts off the one playing, and a
// sound started again begins again. The built-in sounds are decoded once, up front, so that
// starting one costs no file access or decoding; the voice itself runs on its own thread, so no
// caller ever waits for the audio device.

#include "SoundSink.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

class QThread;
class Voice;

// A sound ready for the voice: 16-bit mono samples at WavePlayer::Rate.
using Clip = std::vector<int16_t>;
using ClipPtr = std::shared_ptr<const Clip>;

class WavePlayer final : public SoundSink {
public:
    static constexpr int Rate = 44100;
    static constexpr int FirstSound = 101;
    static constexpr int LastSound = 112;

    enum class Device {
        Closed,  // LoadSounds has not run
        Opening, // the voice is being opened; sounds started now play once it is open
        Ready,   // the voice plays
        Failed,  // no sound server, no device, or no answer within OpenTimeoutMs: nothing plays
    };
    static constexpr int OpenTimeoutMs = 2000;

    // `resources` is the folder holding 101.wav .. 112.wav, normally the built-in ":/sounds".
    explicit WavePlayer(QString resources = QStringLiteral(":/sounds"));
    ~WavePlayer() override;
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Reads and decodes the twelve built-in sounds and opens the voice. Runs once; later calls
    // do nothing.
    void LoadSounds();

    // Built-in sound 101 .. 112; false when it is unknown or the voice cannot play.
    bool PlayWave(int resource) override;
    // The sound file `path`, its name matched in any letter case; false when the file is
    // missing or unplayable, or the voice cannot play. The flags ask for asynchronous play
    // without a default sound and without waiting for the device, which is how this player
    // always plays; a memory image (SoundFlags::Memory) is not a file and is refused.
    bool PlayFile(const QString& path, uint32_t flags) override;

    Device DeviceState() const;
    // How often the voice's queue ran dry while it played or kept quiet: each time a gap was
    // heard because the machine held the sound thread up.
    int Underruns() const;

    // The complete WAV image of a built-in sound, and the same sound decoded for the voice.
    QByteArray Buffer(int resource) const;
    ClipPtr Sound(int resource) const;
    // The sound file decoded for the voice: read on first use and kept; null when it is
    // missing or unplayable.
    ClipPtr FileSound(const QString& path);

    // The existing file that `path` names when letter case is ignored; the exact spelling wins
    // when it exists. Empty when there is none.
    static QString FindFile(const QString& path);

private:
    bool Start(const ClipPtr& clip);

    QString resources_;
    bool loaded_ = false;
    std::map<int, QByteArray> buffers_;
    // The decoded sounds: prepared on a worker thread while the window goes on loading.
    std::shared_future<std::map<int, ClipPtr>> sounds_;
    QHash<QString, ClipPtr> files_;
    QDeadlineTimer openDeadline_;
    QThread* thread_ = nullptr;
    Voice* voice_ = nullptr;
};
