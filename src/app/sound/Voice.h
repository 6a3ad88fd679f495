#pragma once
// The one playing voice: a 16-bit mono audio sink, kept on its own thread and fed in small
// steps, so a new sound replaces the old within a few milliseconds and the game's event thread
// (which sleeps during its animations) never holds the audio back.

#include "CutFade.h"
#include "WavePlayer.h"

#include <QAudio>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <mutex>

class QAudioSink;
class QIODevice;

class Voice final : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    // Audio kept queued at the server ahead of what is heard: the margin against a late feed,
    // and how long a cut sound plays on before it fades out (CutFade::FadeMs).
    static constexpr int QueueMs = 40;
    // How often the queue is topped up.
    static constexpr auto FeedInterval = std::chrono::milliseconds(10);
    // Requests closer together than this are one start, of the last: a lock and its line check
    // ask for the lock sound twice within microseconds, and should sound once.
    static constexpr auto Settle = std::chrono::milliseconds(1);
    // A sound not started within this time of its request (the voice was still opening) is
    // dropped: late, it would only confuse.
    static constexpr auto Stale = std::chrono::milliseconds(250);
    // Between sounds the queue is kept full of silence, so that a sound starts behind it and
    // plays from its very first sample; after this much quiet the stream is left to run dry.
    static constexpr auto Quiet = std::chrono::seconds(2);

    Voice();
    ~Voice() override;

    // Any thread: makes `clip` the sound that plays, from its start, and wakes the voice.
    void Request(ClipPtr clip);
    WavePlayer::Device State() const { return state_.load(); }
    // Times the queue ran dry while it was being fed: the thread was held up for longer than
    // the queue lasts, and a gap was heard.
    int Underruns() const { return underruns_.load(); }

    // The voice's own thread.
    void Open();
    void Close();

private:
    void Feed();
    void OnSinkState(QAudio::State state);
    void Fail();

    std::atomic<WavePlayer::Device> state_{WavePlayer::Device::Opening};
    std::atomic<int> underruns_{0};
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer feed_;   // tops the queue up
    QTimer settle_; // takes a request once it has settled

    std::mutex mutex_; // guards pending_, hasPending_ and pendingAt_
    ClipPtr pending_;
    bool hasPending_ = false;
    Clock::time_point pendingAt_;
    std::atomic<bool> wakePosted_{false};

    ClipPtr current_; // the sound being written, and how far
    size_t position_ = 0;
    CutFade fade_; // the tail of the sound cut last
    Clock::time_point quietUntil_;
    std::vector<int16_t> scratch_;
};
