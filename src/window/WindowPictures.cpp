// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPictures.h"

#include "DataFolder.h"
#include "ImagePreload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QResource>

namespace {

int ScaleFor(qreal ratio) {
    return ratio <= 1 ? 1 : ratio <= 2 ? 2 : 3;
}

QString VariantPath(const QString& name, int scale) {
    QString path = QStringLiteral(":/art/") + name;
    if (scale > 1) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        path.insert(dot < 0 ? path.size() : dot, QStringLiteral("@%1x").arg(scale));
    }
    return path;
}

// The finer drawings are read from the data folder's resource file the first time a display
// needs one, unless they are part of the program already (the tests and tools link them in).
// Whether the drawing at `finerPath` is there then.
bool FinerDrawingAt(const QString& finerPath) {
    if (QFileInfo::exists(finerPath)) return true;
    static const bool registered = [] {
        const QString folder = DataFolder::Find(QCoreApplication::applicationDirPath());
        return WindowPictures::RegisterFinerDrawings(folder);
    }();
    return registered && QFileInfo::exists(finerPath);
}

// The drawing made for `scale` device pixels to the layout pixel, with that ratio.
QImage Variant(const QString& name, int scale) {
    const QString path = VariantPath(name, scale);
    if (scale > 1 && !FinerDrawingAt(path)) return QImage();
    QImage image = ImagePreload::Take(path);
    if (image.isNull()) image = ImagePreload::ReadResource(path);
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

namespace WindowPictures {

qreal Ratio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QString Resource(const QString& name, qreal ratio) {
    const int scale = ScaleFor(ratio);
    const QString path = VariantPath(name, scale);
    // Looked for here, before the workers that decode ahead of time read it; without it
    // Image() reads the 1x drawing.
    if (scale > 1 && !FinerDrawingAt(path)) return VariantPath(name, 1);
    return path;
}

bool RegisterFinerDrawings(const QString& dataFolder) {
    const QString file = QDir(dataFolder).filePath(QLatin1String(FinerDrawingsFile));
    // A resource file begins with a header of five 32-bit words (its mark, its version and where
    // its three tables lie). A file shorter than that is refused here: Qt, given an empty one,
    // keeps a small allocation it never frees.
    constexpr qint64 HeaderSize = 20;
    const QFileInfo info(file);
    return info.isFile() && info.size() >= HeaderSize && QResource::registerResource(file);
}

QImage Image(const QString& name, qreal ratio) {
    const int scale = ScaleFor(ratio);
    QImage image = Variant(name, scale);
    if (image.isNull() && scale > 1) image = Variant(name, 1);
    if (image.isNull() || qFuzzyCompare(image.devicePixelRatio(), ratio)) return image;
    // Between two drawings: the finer one, reduced to the display's own pixels.
    const QSizeF layoutSize = image.deviceIndependentSize();
    const QSize device(qMax(1, qRound(layoutSize.width() * ratio)),
                       qMax(1, qRound(layoutSize.height() * ratio)));
    QImage scaled = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

QPixmap Pixmap(const QString& name, qreal ratio) {
    return QPixmap::fromImage(Image(name, ratio));
}

QCursor Cursor(const QString& name, QPoint hotSpot, qreal ratio) {
    const QPixmap pointer = Pixmap(name, ratio);
    if (pointer.isNull()) return QCursor(Qt::PointingHandCursor);
    // Qt's X11 pointers take the hot spot as it stands against the picture's own pixels, where
    // other platforms scale it by the picture's ratio.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        hotSpot = (QPointF(hotSpot) * pointer.devicePixelRatio()).toPoint();
    return QCursor(pointer, hotSpot.x(), hotSpot.y());
}

} // namespace WindowPictures
