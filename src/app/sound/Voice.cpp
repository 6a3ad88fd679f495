#include "Voice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>

Voice::Voice() : fade_(WavePlayer::Rate) {
    feed_.setParent(this);
    feed_.setTimerType(Qt::PreciseTimer);
    feed_.setInterval(FeedInterval);
    connect(&feed_, &QTimer::timeout, this, &Voice::Feed);
    settle_.setParent(this);
    settle_.setTimerType(Qt::PreciseTimer);
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &Voice::Feed);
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
    sink_->setBufferSize(static_cast<qsizetype>(WavePlayer::Rate) * QueueMs / 1000 * 2);
    connect(sink_, &QAudioSink::stateChanged, this, &Voice::OnSinkState);
    io_ = sink_->start();
    if (!io_ || sink_->state() == QAudio::StoppedState) {
        Fail();
        return;
    }
    state_ = WavePlayer::Device::Ready;
    quietUntil_ = Clock::now() + Quiet;
    Feed(); // also plays a sound asked for while the voice was opening
}

void Voice::Close() {
    feed_.stop();
    settle_.stop();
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

void Voice::Fail() {
    state_ = WavePlayer::Device::Failed;
    feed_.stop();
    settle_.stop();
    if (sink_) {
        sink_->disconnect(this);
        // The sink may be reporting its failure from inside its own code.
        sink_->deleteLater();
        sink_ = nullptr;
        io_ = nullptr;
    }
    current_.reset();
    std::lock_guard lock(mutex_);
    pending_.reset();
    hasPending_ = false;
}

void Voice::OnSinkState(QAudio::State state) {
    // Running dry after a long quiet is normal; a stop with an error means the server or the
    // device went away.
    if (sink_ && state == QAudio::StoppedState && sink_->error() != QAudio::NoError) Fail();
    if (state == QAudio::IdleState && feed_.isActive()) ++underruns_;
}

void Voice::Feed() {
    wakePosted_ = false;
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
            // The sound still playing is cut here, where the queue written so far ends.
            if (current_ && position_ < current_->size()) fade_.Cut(*current_, position_);
            current_ = age > Stale ? nullptr : std::move(pending_);
            pending_.reset();
            hasPending_ = false;
            position_ = 0;
        }
    }
    if (current_ && sink_->state() == QAudio::SuspendedState) sink_->resume();
    if (!current_ && fade_.Done() && now >= quietUntil_) {
        // A long quiet: the stream rests, and its own timers with it, until the next sound.
        feed_.stop();
        if (sink_->state() != QAudio::SuspendedState) sink_->suspend();
        return;
    }
    const auto room = static_cast<size_t>(std::max<qsizetype>(0, sink_->bytesFree() / 2));
    scratch_.clear();
    if (current_) {
        const size_t take = std::min(room, current_->size() - position_);
        const auto from = current_->begin() + static_cast<std::ptrdiff_t>(position_);
        scratch_.insert(scratch_.end(), from, from + static_cast<std::ptrdiff_t>(take));
        position_ += take;
        if (position_ == current_->size()) {
            current_.reset();
            quietUntil_ = now + Quiet;
        }
    }
    scratch_.resize(room, int16_t{0});
    fade_.MixInto(scratch_.data(), scratch_.size());
    if (!scratch_.empty())
        io_->write(reinterpret_cast<const char*>(scratch_.data()),
                   static_cast<qint64>(scratch_.size() * sizeof(int16_t)));
    if (sink_->error() == QAudio::IOError || sink_->error() == QAudio::FatalError) {
        Fail();
        return;
    }
    if (!feed_.isActive()) feed_.start();
}
