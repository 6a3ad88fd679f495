// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavePlayer.h"

#include "OutsideFile.h"
#include "Voice.h"
#include "WaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace {

ClipPtr Prepare(QByteArrayView image) {
    const std::optional<WaveData> wave = DecodeWave(image);
    if (!wave) return nullptr;
    auto clip = std::make_shared<Clip>(ResampleTo(*wave, WavePlayer::Rate));
    if (clip->empty()) return nullptr;
    return clip;
}

PendingClip Decoded(ClipPtr clip) {
    std::promise<ClipPtr> done;
    done.set_value(std::move(clip));
    return done.get_future().share();
}

bool IsReady(const PendingClip& clip) {
    return clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

// A sound to decode: a built-in image, or the file at `Path`, read on the worker.
struct WavePlayer::Job {
    QByteArray Image;
    QString Path;
    std::shared_ptr<std::promise<ClipPtr>> Done;
};

WavePlayer::WavePlayer(QString resources) : resources_(std::move(resources)) {}

WavePlayer::~WavePlayer() {
    if (!thread_) return;
    // Read before the voice is told to close: once its thread has quit, the voice is deleted
    // there, at any moment.
    const bool opening = voice_->State() == Device::Opening;
    QMetaObject::invokeMethod(
        voice_,
        [voice = voice_] {
            voice->Close();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // Opening takes milliseconds, but a server that takes the connection and never answers
    // keeps the voice opening as long as the audio library waits for it. Then the thread is
    // left to finish and clean up on its own once the server answers or goes away.
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    voice_ = nullptr;
    // A voice looking for a server that came back may be caught the same way.
    if (!thread_->wait(opening ? openDeadline_ : QDeadlineTimer(OpenTimeoutMs))) return;
    delete thread_;
}

void WavePlayer::LoadSounds(const QStringList& files) {
    if (loaded_) return;
    loaded_ = true;
    std::vector<Job> jobs;
    for (int n = FirstSound; n <= LastSound; ++n) {
        QFile file(resources_ + QLatin1Char('/') + QString::number(n) + QStringLiteral(".wav"));
        if (!file.open(QIODevice::ReadOnly)) continue;
        buffers_[n] = file.readAll();
        jobs.push_back({buffers_[n], {}, std::make_shared<std::promise<ClipPtr>>()});
        sounds_[n] = jobs.back().Done->get_future().share();
    }
    // The built-in sounds first, as the window asks for one while it loads; the lock sound is
    // not needed before the first lock.
    for (const QString& path : files) {
        const QString found = FindFile(path);
        if (found.isEmpty()) {
            files_.insert(path, Decoded(nullptr));
            continue;
        }
        const QString key = QFileInfo(found).canonicalFilePath();
        if (!files_.contains(key)) {
            jobs.push_back({{}, found, std::make_shared<std::promise<ClipPtr>>()});
            files_.insert(key, jobs.back().Done->get_future().share());
        }
        files_.insert(path, files_.value(key));
    }
    // Resampling the built-in sounds takes some 20 ms; it overlaps the rest of loading and is
    // done before the first sound needs it.
    Decode(std::move(jobs));
    if (!muted_) OpenVoice();
}

void WavePlayer::SetMuted(bool muted) {
    muted_ = muted;
    if (!muted_ && loaded_ && !thread_) OpenVoice();
}

void WavePlayer::OpenVoice() {
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("quatrelo-sound"));
    voice_ = new Voice;
    voice_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, voice_, &QObject::deleteLater);
    openDeadline_ = QDeadlineTimer(OpenTimeoutMs);
    thread_->start();
    QMetaObject::invokeMethod(voice_, &Voice::Open, Qt::QueuedConnection);
}

void WavePlayer::Decode(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    workers_.push_back(std::async(std::launch::async, [jobs = std::move(jobs)] {
        for (const Job& job : jobs) {
            ClipPtr clip;
            try {
                if (job.Path.isEmpty()) {
                    clip = Prepare(job.Image);
                } else {
                    // Only a regular file is opened: a pipe of that name would block the worker.
                    const OutsideFile::Contents file = OutsideFile::Read(job.Path, MaxFileBytes);
                    if (file.Read) clip = Prepare(file.Bytes);
                }
            } catch (const std::exception&) {
                clip = nullptr; // out of memory: that sound stays silent, the others play
            }
            job.Done->set_value(std::move(clip));
        }
    }));
}

bool WavePlayer::PlayWave(int resource) {
    if (resource < FirstSound || resource > LastSound) return false;
    const auto it = sounds_.find(resource);
    return it != sounds_.end() && Start(it->second);
}

bool WavePlayer::PlayFile(const QString& path, uint32_t flags) {
    if (flags & SoundFlags::Memory) return false;
    const PendingClip clip = FileDecoding(path);
    return clip.valid() && Start(clip);
}

WavePlayer::Device WavePlayer::DeviceState() const {
    if (!voice_) return Device::Closed;
    const Device state = voice_->State();
    if (state == Device::Opening && openDeadline_.hasExpired()) return Device::Failed;
    return state;
}

int WavePlayer::Underruns() const {
    return voice_ ? voice_->Underruns() : 0;
}

QByteArray WavePlayer::Buffer(int resource) const {
    const auto it = buffers_.find(resource);
    return it == buffers_.end() ? QByteArray() : it->second;
}

ClipPtr WavePlayer::Sound(int resource) const {
    const auto it = sounds_.find(resource);
    return it == sounds_.end() ? nullptr : it->second.get();
}

ClipPtr WavePlayer::FileSound(const QString& path) {
    const PendingClip clip = FileDecoding(path);
    return clip.valid() ? clip.get() : nullptr;
}

PendingClip WavePlayer::FileDecoding(const QString& path) {
    const auto asked = files_.constFind(path);
    if (asked != files_.constEnd()) return *asked;
    // Each spelling is looked up once; spellings that name the same file share its sound.
    PendingClip clip = Decoded(nullptr);
    const QString found = FindFile(path);
    if (!found.isEmpty()) {
        const QString key = QFileInfo(found).canonicalFilePath();
        const auto known = files_.constFind(key);
        if (known != files_.constEnd()) {
            clip = *known;
        } else {
            auto done = std::make_shared<std::promise<ClipPtr>>();
            clip = done->get_future().share();
            Decode({{{}, found, done}});
            files_.insert(key, clip);
        }
    }
    files_.insert(path, clip);
    return clip;
}

QString WavePlayer::FindFile(const QString& path) {
    if (path.isEmpty()) return {};
    if (QFileInfo(path).isFile()) return path;
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    for (const QString& part : parts) {
        const QString exact = QDir(at).filePath(part);
        if (QFileInfo::exists(exact)) {
            at = exact;
            continue;
        }
        QStringList names = QDir(at).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        const auto match = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
            return name.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == names.cend()) return {};
        at = QDir(at).filePath(*match);
    }
    return QFileInfo(at).isFile() ? at : QString();
}

bool WavePlayer::Start(const PendingClip& clip) {
    if (muted_) return false;
    const bool ready = IsReady(clip);
    if (ready && !clip.get()) return false;
    const Device state = DeviceState();
    if (state == Device::Closed) return false;
    if (state == Device::Failed) {
        // Nothing plays now; a voice whose server went away takes this as its cue to look
        // whether it is back, and plays the sound if it is.
        voice_->Request(ready ? clip.get() : nullptr);
        return false;
    }
    // Each start cuts off the sound before it, so a sound still being decoded must not play
    // over one started after it that was ready at once. Numbering the starts and requesting
    // under the same lock keeps an older sound's request from slipping in between a newer
    // start and its own request.
    std::lock_guard lock(starts_->Mutex);
    const uint64_t ticket = ++starts_->Latest;
    if (ready) {
        voice_->Request(clip.get());
        return true;
    }
    // Asked for before it is decoded (while the window loads, or a file's first play): the
    // voice's own thread looks out for it, never the caller.
    QMetaObject::invokeMethod(
        voice_,
        [voice = voice_, clip, starts = starts_, ticket] {
            RequestOnceDecoded(voice, clip, starts, ticket);
        },
        Qt::QueuedConnection);
    return true;
}

void WavePlayer::RequestOnceDecoded(Voice* voice, const PendingClip& clip,
                                    const std::shared_ptr<Starts>& starts, uint64_t ticket) {
    std::lock_guard lock(starts->Mutex);
    if (starts->Latest != ticket) return; // another sound started since: this one never plays
    // Looked at between the voice's feeds rather than waited for: a thread waiting here would
    // let the audio queue run dry, and the sound would start broken.
    if (!IsReady(clip)) {
        QTimer::singleShot(DecodeCheck, Qt::PreciseTimer, voice,
                           [=] { RequestOnceDecoded(voice, clip, starts, ticket); });
        return;
    }
    if (const ClipPtr decoded = clip.get()) voice->Request(decoded);
}
