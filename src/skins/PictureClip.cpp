#include "PictureClip.h"

#include "ImagePreload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool LargeEnough(const QImage& picture) {
    return picture.width() >= PictureClip::Columns && picture.height() >= PictureClip::Rows;
}

QString TooSmall(const QImage& picture) {
    return QCoreApplication::translate("PictureClip",
                                       "The picture is %1 x %2 pixels, too small for a card sheet "
                                       "of %3 rows and %4 columns")
        .arg(picture.width())
        .arg(picture.height())
        .arg(PictureClip::Rows)
        .arg(PictureClip::Columns);
}

} // namespace

bool PictureClip::Load(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        error_ = QCoreApplication::translate("PictureClip", "File not found: %1")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    QImage picture = ImagePreload::Take(path);
    QImageReader reader(path);
    // A sheet renamed to another extension still loads: its content decides the format.
    reader.setDecideFormatFromContent(true);
    if (picture.isNull()) picture = reader.read();
    if (picture.isNull()) {
        error_ = QCoreApplication::translate("PictureClip", "Cannot read the picture %1: %2")
                     .arg(QDir::toNativeSeparators(path), reader.errorString());
        return false;
    }
    if (!LargeEnough(picture)) {
        error_ = TooSmall(picture) + QStringLiteral(": ") + QDir::toNativeSeparators(path);
        return false;
    }
    return SetPicture(picture);
}

bool PictureClip::SetPicture(const QImage& picture) {
    if (picture.isNull() || !LargeEnough(picture)) {
        error_ = TooSmall(picture);
        return false;
    }
    // One conversion here saves one on every cell drawn.
    picture_ = picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    error_.clear();
    return true;
}

void PictureClip::Clear() {
    picture_ = QImage();
    error_.clear();
}

QRect PictureClip::CellRect(int n) const {
    if (picture_.isNull() || n < 0 || n >= CellCount) return {};
    return {(n % Columns) * CellWidth(), (n / Columns) * CellHeight(), CellWidth(), CellHeight()};
}

QImage PictureClip::GraphicCell(int n) const {
    const QRect cell = CellRect(n);
    return cell.isEmpty() ? QImage() : picture_.copy(cell);
}
