#include "ImagePreload.h"

#include <QHash>
#include <QImageReader>
#include <future>
#include <mutex>

namespace {

std::mutex guard;
std::shared_future<QHash<QString, QImage>> decoded;
QHash<QString, QImage> taken; // what the worker decoded, handed out once each
bool collected = false;

} // namespace

namespace ImagePreload {

void Start(const QStringList& paths) {
    std::lock_guard lock(guard);
    decoded = std::async(std::launch::async, [paths] {
                  QHash<QString, QImage> images;
                  for (const QString& path : paths) {
                      QImageReader reader(path);
                      reader.setDecideFormatFromContent(true);
                      const QImage image = reader.read();
                      if (!image.isNull()) images.insert(path, image);
                  }
                  return images;
              }).share();
    collected = false;
}

QImage Take(const QString& path) {
    std::lock_guard lock(guard);
    if (!decoded.valid()) return {};
    if (!collected) {
        taken = decoded.get();
        collected = true;
    }
    return taken.take(path);
}

} // namespace ImagePreload
