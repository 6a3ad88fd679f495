#include "WavePlayer.h"

#include "Voice.h"
#include "WaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

ClipPtr Prepare(QByteArrayView image) {
    const std::optional<WaveData> wave = DecodeWave(image);
    if (!wave) return nullptr;
    auto clip = std::make_shared<Clip>(ResampleTo(*wave, WavePlayer::Rate));
    if (clip->empty()) return nullptr;
    return clip;
}

} // namespace

WavePlayer::WavePlayer(QString resources) : resources_(std::move(resources)) {}

WavePlayer::~WavePlayer() {
    if (!thread_) return;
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
    const bool opening = voice_->State() == Device::Opening;
    if (!(opening ? thread_->wait(openDeadline_) : thread_->wait())) return;
    delete thread_;
}

void WavePlayer::LoadSounds() {
    if (loaded_) return;
    loaded_ = true;
    for (int n = FirstSound; n <= LastSound; ++n) {
        QFile file(resources_ + QLatin1Char('/') + QString::number(n) + QStringLiteral(".wav"));
        if (!file.open(QIODevice::ReadOnly)) continue;
        buffers_[n] = file.readAll();
    }
    // Resampling takes some 20 ms; it overlaps the rest of loading and is done before the
    // first sound needs it.
    sounds_ = std::async(std::launch::async, [buffers = buffers_] {
                  std::map<int, ClipPtr> sounds;
                  for (const auto& [n, image] : buffers) sounds[n] = Prepare(image);
                  return sounds;
              }).share();
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("quatrelo-sound"));
    voice_ = new Voice;
    voice_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, voice_, &QObject::deleteLater);
    openDeadline_ = QDeadlineTimer(OpenTimeoutMs);
    thread_->start();
    QMetaObject::invokeMethod(voice_, &Voice::Open, Qt::QueuedConnection);
}

bool WavePlayer::PlayWave(int resource) {
    if (resource < FirstSound || resource > LastSound || !buffers_.count(resource)) return false;
    // Asked for before the sounds are resampled (while the window loads): the voice's own
    // thread waits for them, never the caller.
    if (sounds_.valid() && sounds_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const Device state = DeviceState();
        if (state != Device::Ready && state != Device::Opening) return false;
        QMetaObject::invokeMethod(
            voice_,
            [voice = voice_, sounds = sounds_, resource] {
                const auto& ready = sounds.get();
                const auto it = ready.find(resource);
                if (it != ready.end() && it->second) voice->Request(it->second);
            },
            Qt::QueuedConnection);
        return true;
    }
    return Start(Sound(resource));
}

bool WavePlayer::PlayFile(const QString& path, uint32_t flags) {
    if (flags & SoundFlags::Memory) return false;
    return Start(FileSound(path));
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
    if (!sounds_.valid()) return nullptr;
    const std::map<int, ClipPtr>& sounds = sounds_.get();
    const auto it = sounds.find(resource);
    return it == sounds.end() ? nullptr : it->second;
}

ClipPtr WavePlayer::FileSound(const QString& path) {
    const auto asked = files_.constFind(path);
    if (asked != files_.constEnd()) return *asked;
    // Each spelling is looked up once; spellings that name the same file share its sound.
    ClipPtr clip;
    const QString found = FindFile(path);
    if (!found.isEmpty()) {
        const QString key = QFileInfo(found).canonicalFilePath();
        const auto known = files_.constFind(key);
        if (known != files_.constEnd()) {
            clip = *known;
        } else {
            QFile file(found);
            if (file.open(QIODevice::ReadOnly)) clip = Prepare(file.readAll());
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

bool WavePlayer::Start(const ClipPtr& clip) {
    if (!clip) return false;
    const Device state = DeviceState();
    if (state != Device::Ready && state != Device::Opening) return false;
    voice_->Request(clip);
    return true;
}
