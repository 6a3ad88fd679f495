// SPDX-License-Identifier: GPL-3.0-or-later
#include "Voice.h"

#include <QAbstractEventDispatcher>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>

namespace {

// Samples of the stream's one channel in `ms` milliseconds.
size_t SamplesIn(int ms) {
    return static_cast<size_t>(WavePlayer::Rate) * ms / 1000;
}

// The samples the open stream has room for now.
size_t RoomOf(const QAudioSink& sink) {
    return static_cast<size_t>(std::max<qsizetype>(0, sink.bytesFree() / 2));
}

// Qt's PulseAudio sink, while its stream is open, runs a 20 ms timer on the thread that opened
// it, with which it pulls audio from a source; fed as this voice feeds it (written to), the
// timer finds nothing to do, but wakes the thread twice as often again as the feed does. The
// timer is put off to once an hour under the same id, so the sink still stops it as its own
// when the stream closes. Only Qt's PulseAudio sink is touched: other back ends keep their
// timers.
void QuietPulseSinkTimer(QObject& owner) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(owner.thread());
    if (!dispatcher) return;
    for (QObject* child : owner.children()) {
        if (qstrcmp(child->metaObject()->className(), "QPulseAudioSink") != 0) continue;
        for (const QAbstractEventDispatcher::TimerInfo& timer :
             dispatcher->registeredTimers(child)) {
            if (!dispatcher->unregisterTimer(timer.timerId)) continue;
            dispatcher->registerTimer(timer.timerId, 3600 * 1000, Qt::VeryCoarseTimer, child);
        }
    }
}

} // namespace

Voice::Voice() : fade_(WavePlayer::Rate), streamFade_(WavePlayer::Rate) {
    feed_.setParent(this);
    feed_.setTimerType(Qt::PreciseTimer);
    feed_.setInterval(FeedInterval);
    connect(&feed_, &QTimer::timeout, this, &Voice::Feed);
    settle_.setParent(this);
    settle_.setTimerType(Qt::PreciseTimer);
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &Voice::Feed);
    rest_.setParent(this);
    rest_.setSingleShot(true);
    connect(&rest_, &QTimer::timeout, this, &Voice::Feed);
}

Voice::~Voice() {
    Close();
}

void Voice::Request(ClipPtr clip) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(clip);
        hasPending_ = true;
        pendingAt_ = Clock::now();
    }
    // One wake-up is enough however many requests arrive before it runs; the last one wins.
    if (!wakePosted_.exchange(true))
        QMetaObject::invokeMethod(this, &Voice::Feed, Qt::QueuedConnection);
}

void Voice::Open() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        Fail();
        return;
    }
    QAudioFormat format;
    format.setSampleRate(WavePlayer::Rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = new QAudioSink(device, format, this);
    connect(sink_, &QAudioSink::stateChanged, this, &Voice::OnSinkState);
    // Opened once to learn that the server plays; it closes again after a short silence.
    if (!StartStream()) return;
    state_ = WavePlayer::Device::Ready;
    quietUntil_ = Clock::now() + Linger;
    Feed(); // also plays a sound asked for while the voice was opening
}

void Voice::Close() {
    feed_.stop();
    settle_.stop();
    rest_.stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        delete sink_;
        sink_ = nullptr;
        io_ = nullptr;
    }
    current_.reset();
    if (state_ != WavePlayer::Device::Failed) state_ = WavePlayer::Device::Closed;
}

bool Voice::StartStream() {
    // Asked for at each start: the sink keeps the size the server granted last time, which
    // the server then shrinks again.
    sink_->setBufferSize(static_cast<qsizetype>(WavePlayer::Rate) * QueueMs / 1000 * 2);
    io_ = sink_->start();
    // A failing start reports it through OnSinkState, which may already have let the sink go.
    if (!io_ || !sink_ || sink_->state() == QAudio::StoppedState) {
        io_ = nullptr;
        Fail();
        return false;
    }
    QuietPulseSinkTimer(*this);
    stuck_ = false;
    openedAt_ = Clock::now();
    written_ = started_ = silent_ = false;
    leadIn_ = SamplesIn(LeadInMs);
    return true;
}

bool Voice::StartSilently() {
    // Nothing of the stream was heard: all that went into it is written again, unless a later
    // sound has been asked for meanwhile, which then plays from its start on its own.
    if (taken_ == streamTaken_) {
        current_ = streamClip_;
        position_ = streamFrom_;
        fade_ = streamFade_;
    } else {
        current_ = lastTaken_;
        position_ = 0;
        fade_ = CutFade(WavePlayer::Rate);
    }
    sink_->stop();
    if (!StartStream()) return false;
    silent_ = true;
    scratch_.assign(RoomOf(*sink_), int16_t{0});
    if (!scratch_.empty()) {
        io_->write(reinterpret_cast<const char*>(scratch_.data()),
                   static_cast<qint64>(scratch_.size() * sizeof(int16_t)));
        written_ = true;
    }
    FeedEvery(StartPoll);
    return true;
}

void Voice::FeedEvery(std::chrono::milliseconds interval) {
    if (!feed_.isActive() || feed_.intervalAsDuration() != interval) feed_.start(interval);
}

void Voice::Rest() {
    feed_.stop();
    rest_.stop();
    // Only silence is queued now: closing drops nothing that would be heard.
    sink_->stop();
    io_ = nullptr;
    written_ = started_ = silent_ = false;
}

void Voice::Fail() {
    state_ = WavePlayer::Device::Failed;
    feed_.stop();
    settle_.stop();
    rest_.stop();
    if (sink_) {
        sink_->disconnect(this);
        // The sink may be reporting its failure from inside its own code.
        sink_->deleteLater();
        sink_ = nullptr;
        io_ = nullptr;
    }
    current_.reset();
    fade_ = CutFade(WavePlayer::Rate);
    std::lock_guard lock(mutex_);
    pending_.reset();
    hasPending_ = false;
}

void Voice::OnSinkState(QAudio::State state) {
    // A stop with an error means the server or the device went away.
    if (sink_ && state == QAudio::StoppedState && sink_->error() != QAudio::NoError) Fail();
    if (state == QAudio::IdleState && feed_.isActive()) ++underruns_;
}

void Voice::Feed() {
    wakePosted_ = false;
    if (state_ == WavePlayer::Device::Failed) {
        bool asked = false;
        {
            std::lock_guard lock(mutex_);
            asked = hasPending_;
        }
        // A sound asked for is the cue to look whether the server is back: nothing else
        // wakes this thread while there is none. The sound plays if it is.
        if (asked) Open();
        return;
    }
    if (!sink_ || state_ != WavePlayer::Device::Ready) return;
    const Clock::time_point now = Clock::now();
    {
        std::lock_guard lock(mutex_);
        if (hasPending_) {
            const auto age = now - pendingAt_;
            if (age < Settle) {
                settle_.start(1);
                return;
            }
            if (silent_ && !started_) {
                // Nothing has been heard since the stream was opened to wait for the sink:
                // the new sound starts alone, after that silence.
                fade_ = CutFade(WavePlayer::Rate);
            } else if (current_ && position_ < current_->size()) {
                // The sound still playing is cut here, where the queue written so far ends.
                fade_.Cut(*current_, position_);
            }
            current_ = age > Stale ? nullptr : std::move(pending_);
            lastTaken_ = current_;
            ++taken_;
            pending_.reset();
            hasPending_ = false;
            position_ = 0;
        }
    }
    const bool audible = current_ || !fade_.Done();
    if (!io_) {
        if (!audible) return;
        if (!StartStream()) return;
    }
    auto room = RoomOf(*sink_);
    if (written_ && !started_) {
        if (room > 0) {
            // The server has begun to take audio: what the stream holds is being heard.
            started_ = true;
            quietUntil_ = std::max(quietUntil_, now + Linger);
            // The silence may have run out before this look: the stream then starts anew, and
            // the server skips more of its first moment than when it joins a running sink.
            if (silent_) leadIn_ = SamplesIn(RestartLeadInMs);
        } else {
            const auto waited = now - openedAt_;
            if (!silent_) {
                if (waited >= SlowStart) {
                    StartSilently();
                } else {
                    FeedEvery(FeedInterval);
                }
            } else if (!audible || waited >= StartAfter) {
                // Only silence is queued, or the sink never started: what waited is dropped.
                current_.reset();
                fade_ = CutFade(WavePlayer::Rate);
                Rest();
            } else {
                FeedEvery(StartPoll);
            }
            return;
        }
    }
    if (!audible) {
        // All written: the stream plays it out and runs empty; nothing wakes until the next
        // sound, or until it is time to close.
        feed_.stop();
        if (now >= quietUntil_) {
            Rest();
        } else if (!rest_.isActive()) {
            rest_.start(std::chrono::ceil<std::chrono::milliseconds>(quietUntil_ - now));
        }
        return;
    }
    rest_.stop();
    // Written to again after a pause: the stream may have run empty, and starts anew.
    if (!feed_.isActive()) leadIn_ = SamplesIn(LeadInMs);
    if (room > 0) {
        stuck_ = false;
    } else if (!stuck_) {
        stuck_ = true;
        stuckSince_ = now;
    } else if (now - stuckSince_ >= StuckAfter) {
        // Whatever holds the stream (a pause the server or the audio library left behind, a
        // server that stopped asking), a new one plays; the sound goes on from where it was.
        sink_->stop();
        if (!StartStream()) return;
        room = RoomOf(*sink_);
    }
    const ClipPtr writing = current_;
    const size_t writingFrom = position_;
    // A new stream first plays a little silence.
    const size_t lead = std::min(room, leadIn_);
    leadIn_ -= lead;
    scratch_.assign(lead, int16_t{0});
    if (current_) {
        const size_t take = std::min(room - lead, current_->size() - position_);
        const auto from = current_->begin() + static_cast<std::ptrdiff_t>(position_);
        scratch_.insert(scratch_.end(), from, from + static_cast<std::ptrdiff_t>(take));
        position_ += take;
        if (position_ == current_->size()) current_.reset();
    }
    scratch_.resize(room, int16_t{0});
    if (!written_ && !scratch_.empty()) {
        // Where the voice stood before anything went into this stream.
        streamClip_ = writing;
        streamFrom_ = writingFrom;
        streamFade_ = fade_;
        streamTaken_ = taken_;
    }
    fade_.MixInto(scratch_.data(), scratch_.size());
    if (!scratch_.empty()) {
        written_ = true;
        io_->write(reinterpret_cast<const char*>(scratch_.data()),
                   static_cast<qint64>(scratch_.size() * sizeof(int16_t)));
        // What was written is heard only once the queue ahead of it has played.
        quietUntil_ = now + Linger;
    }
    if (sink_->error() == QAudio::IOError || sink_->error() == QAudio::FatalError) {
        Fail();
        return;
    }
    FeedEvery(FeedInterval);
}
