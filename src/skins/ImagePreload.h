// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decodes pictures on a worker thread while the program starts, so the window and the skin
// thumbnails find them ready instead of decoding each in turn on the event thread. Start it
// only once the application object exists: the picture loader reads Qt's plugin paths, which
// the application object sets up while it is being made.

#include <QImage>
#include <QString>
#include <QStringList>

namespace ImagePreload {

// Starts decoding `paths` on a worker thread: Qt resources (":/...") as they are, any other
// path as a card sheet, which PictureClip::ReadSheet reads (regular files only, size capped).
void Start(const QStringList& paths);
// The picture at `path` if it was preloaded (waiting for the worker if need be), once; else a
// null image, and the caller reads the file itself.
QImage Take(const QString& path);
// Frees every picture not taken yet: start-up is over, and what it did not use is not kept.
void Release();
// A picture of the program's own resources (":/..."), in the format its name ends in. The image
// plugins are not asked, as an unnamed format would have each of them loaded to look at it.
QImage ReadResource(const QString& path);

} // namespace ImagePreload
