#pragma once
// Decodes pictures on a worker thread while the program starts, so the window and the skin
// thumbnails find them ready instead of decoding each in turn on the event thread.

#include <QImage>
#include <QString>
#include <QStringList>

namespace ImagePreload {

// Starts decoding `paths` (files or Qt resources) on a worker thread.
void Start(const QStringList& paths);
// The picture at `path` if it was preloaded (waiting for the worker if need be), once; else a
// null image, and the caller reads the file itself.
QImage Take(const QString& path);

} // namespace ImagePreload
