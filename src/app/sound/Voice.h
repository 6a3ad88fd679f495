// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one playing voice: a 16-bit mono audio stream, kept on its own thread and fed in small
// steps, so a new sound replaces the old within a few milliseconds and the game's event thread
// (which sleeps during its animations) never holds the audio back.
//
// The stream is open only while there is something to play: shortly after the last sound it
// closes, and nothing on the voice's thread wakes until the next sound opens it again. The
// voice never trusts the stream to recover: a stream that stops taking audio (the process was
// held up, the server paused it) is opened afresh, and a voice whose server went away opens
// again once the server is back, so the next sound asked for plays. A sink slow to start has
// the sound wait, whole, behind silence, rather than lose its start.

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
    // How often the queue is topped up while there is sound to write.
    static constexpr auto FeedInterval = std::chrono::milliseconds(10);
    // Requests closer together than this are one start, of the last: a lock and its line check
    // ask for the lock sound twice within microseconds, and should sound once.
    static constexpr auto Settle = std::chrono::milliseconds(1);
    // A sound not started within this time of its request (the voice was still opening) is
    // dropped: late, it would only confuse.
    static constexpr auto Stale = std::chrono::milliseconds(250);
    // Once the last sound has been written nothing more is: the stream plays out what it holds
    // and then runs empty, which the server hears as silence and which wakes no one. It closes
    // this long after the last write, so that everything queued is heard first; a sound asked
    // for meanwhile starts at once in the open stream, behind whatever is still queued.
    static constexpr auto Linger = std::chrono::milliseconds(150);
    // A stream newly opened, or written to again after it ran empty, starts with this much
    // silence: the server may skip the first moment of a stream that joins a sink already
    // playing.
    static constexpr int LeadInMs = 5;
    // The same after the silence of a stream that waited for a slow sink ran out unheard.
    static constexpr int RestartLeadInMs = 20;
    // An open stream that has played and then takes no audio for this long is stuck: it is
    // closed and opened again.
    static constexpr auto StuckAfter = std::chrono::milliseconds(200);
    // A new stream normally begins to take audio within about ten milliseconds, on a device
    // waking from a suspend within some tens, and is fed all that while. One that takes
    // nothing for this long is on a sink much slower to start (one rendering ahead in long
    // blocks while nothing played, which it finishes first: a second or two; a wireless
    // device waking up). What it holds would begin to play at a moment the voice cannot foresee,
    // and the queue, only QueueMs long, would run dry in the sound unless the voice looked
    // every FeedInterval all that while; so that stream is dropped before anything of it is
    // heard, and a new one is opened with only silence in it. The sound waits, whole, until
    // that one takes audio.
    static constexpr auto SlowStart = std::chrono::milliseconds(150);
    // How often a stream that holds only silence is looked at while the sink starts: anything
    // it lacks when it begins is more silence, so there is no hurry.
    static constexpr auto StartPoll = std::chrono::milliseconds(100);
    // A sink that has not started after this long is not going to: the waiting sound is dropped
    // and the stream closed; the next sound opens a new one.
    static constexpr auto StartAfter = std::chrono::milliseconds(3000);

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
    // Opens the stream for the next sound; false when the server is gone (the voice fails).
    bool StartStream();
    // The open stream has taken nothing of what it was given, for too long: it is replaced by
    // one holding only silence, and what was written to it is written again once that one
    // plays. False when the server is gone.
    bool StartSilently();
    // Polls the stream every `interval` from now on.
    void FeedEvery(std::chrono::milliseconds interval);
    // Closes the stream until the next sound.
    void Rest();
    // The device cannot play: nothing plays until it opens again.
    void Fail();

    std::atomic<WavePlayer::Device> state_{WavePlayer::Device::Opening};
    std::atomic<int> underruns_{0};
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr; // the open stream, or null while it rests
    QTimer feed_;             // tops the queue up
    QTimer rest_;             // closes the stream once it has played out
    QTimer settle_;           // takes a request once it has settled

    std::mutex mutex_; // guards pending_, hasPending_ and pendingAt_
    ClipPtr pending_;
    bool hasPending_ = false;
    Clock::time_point pendingAt_;
    std::atomic<bool> wakePosted_{false};

    ClipPtr current_; // the sound being written, and how far
    size_t position_ = 0;
    CutFade fade_; // the tail of the sound cut last
    Clock::time_point quietUntil_;
    // Since when the open stream has taken nothing, while the voice had audio for it.
    Clock::time_point stuckSince_;
    bool stuck_ = false;
    // The open stream: when it was opened, whether anything was written to it, whether the
    // server has taken audio from it since (until then nothing of it has been heard), and
    // whether it was opened with only silence, for a sink slow to start.
    Clock::time_point openedAt_;
    bool written_ = false;
    bool started_ = false;
    bool silent_ = false;
    // Where the voice stood when it first wrote to the open stream, to write it all again if
    // that stream is dropped before it played: the sound then being written and how far, the
    // fade then running, and how many sounds had been taken (a later one replaces them).
    ClipPtr streamClip_;
    size_t streamFrom_ = 0;
    CutFade streamFade_;
    unsigned taken_ = 0;
    unsigned streamTaken_ = 0;
    ClipPtr lastTaken_; // the sound taken last, even once all written
    size_t leadIn_ = 0; // samples of silence still to go before the first sound of a new stream
    std::vector<int16_t> scratch_;
};
