// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImagePreload.h"

#include "PictureClip.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <future>
#include <mutex>
#include <vector>

namespace {

struct Job {
    QString Path;
    std::promise<QImage> Done;
};

std::mutex guard;
QHash<QString, std::shared_future<QImage>> pending; // handed out once each
std::vector<std::future<void>> workers;

QImage Decode(const QString& path) {
    if (path.startsWith(u':')) return ImagePreload::ReadResource(path);
    return PictureClip::ReadSheet(path);
}

void Run(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    for (Job& job : jobs) pending.insert(job.Path, job.Done.get_future().share());
    workers.push_back(std::async(std::launch::async, [jobs = std::move(jobs)]() mutable {
        for (Job& job : jobs) {
            QImage image;
            try {
                image = Decode(job.Path);
            } catch (const std::exception&) {
                image = QImage(); // out of memory: the caller reads the file itself
            }
            job.Done.set_value(std::move(image));
            // Only the waiting caller holds the picture now: once taken and dropped by its
            // user, it is freed.
            job.Done = std::promise<QImage>();
        }
    }));
}

void WaitForWorkers() {
    for (std::future<void>& worker : workers) worker.wait();
    workers.clear();
}

} // namespace

namespace ImagePreload {

void Start(const QStringList& paths) {
    std::lock_guard lock(guard);
    WaitForWorkers();
    pending.clear();
    // Each picture is asked for in turn while the workers decode them: two workers share
    // them, every other one each, so that the one who asks waits less. The window's own
    // pictures and the card sheets have two workers of their own each. A worker hands out a
    // picture once it has it.
    std::vector<Job> resources[2], sheets[2];
    int resourceTurn = 0, sheetTurn = 0;
    for (const QString& path : paths) {
        if (path.startsWith(u':'))
            resources[resourceTurn++ % 2].push_back({path, {}});
        else
            sheets[sheetTurn++ % 2].push_back({path, {}});
    }
    for (std::vector<Job>& share : resources) Run(std::move(share));
    for (std::vector<Job>& share : sheets) Run(std::move(share));
}

QImage Take(const QString& path) {
    std::shared_future<QImage> decoded;
    {
        std::lock_guard lock(guard);
        decoded = pending.take(path);
    }
    return decoded.valid() ? decoded.get() : QImage();
}

void Release() {
    std::lock_guard lock(guard);
    pending.clear();
    WaitForWorkers();
}

QImage ReadResource(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace ImagePreload
