// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPictures.h"

#include "ImagePreload.h"

#include <QGuiApplication>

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

// The drawing made for `scale` device pixels to the layout pixel, with that ratio.
QImage Variant(const QString& name, int scale) {
    const QString path = VariantPath(name, scale);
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
    return VariantPath(name, ScaleFor(ratio));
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
