#include "ImagePreload.h"

#include "PictureClip.h"

#include <QHash>
#include <QImageReader>
#include <future>
#include <mutex>

namespace {

std::mutex guard;
std::future<QHash<QString, QImage>> decoding;
QHash<QString, QImage> decoded; // what the worker decoded, handed out once each

QImage Decode(const QString& path) {
    if (path.startsWith(u':')) return QImageReader(path).read();
    return PictureClip::ReadSheet(path);
}

} // namespace

namespace ImagePreload {

void Start(const QStringList& paths) {
    std::lock_guard lock(guard);
    decoded.clear();
    decoding = std::async(std::launch::async, [paths] {
        QHash<QString, QImage> images;
        for (const QString& path : paths) {
            const QImage image = Decode(path);
            if (!image.isNull()) images.insert(path, image);
        }
        return images;
    });
}

QImage Take(const QString& path) {
    std::lock_guard lock(guard);
    // Collected once; the future lets go of its copy, so a picture taken and then dropped by
    // its user is freed.
    if (decoding.valid()) decoded = decoding.get();
    return decoded.take(path);
}

void Release() {
    std::lock_guard lock(guard);
    if (decoding.valid()) decoding.get();
    decoded.clear();
}

} // namespace ImagePreload
