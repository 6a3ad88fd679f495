// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureClip.h"

#include "ImagePreload.h"
#include "LocalPath.h"
#include "OutsideFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <sys/stat.h>

namespace {

// With fewer pixels than columns or rows, the integer division behind CellWidth or CellHeight
// would give 0 and every cell would be empty.
bool LargeEnough(QSize size) {
    return size.width() >= PictureClip::Columns && size.height() >= PictureClip::Rows;
}

bool SmallEnough(QSize size) {
    return size.width() <= PictureClip::MaxSize.width() &&
           size.height() <= PictureClip::MaxSize.height();
}

QString TooSmall(QSize size) {
    return QCoreApplication::translate("PictureClip",
                                       "The picture is %1 x %2 pixels, too small for a card sheet "
                                       "of %3 rows and %4 columns")
        .arg(size.width())
        .arg(size.height())
        .arg(PictureClip::Rows)
        .arg(PictureClip::Columns);
}

QString TooLarge(QSize size) {
    return QCoreApplication::translate("PictureClip",
                                       "The picture is %1 x %2 pixels, too large for a card sheet "
                                       "(at most %3 x %4)")
        .arg(size.width())
        .arg(size.height())
        .arg(PictureClip::MaxSize.width())
        .arg(PictureClip::MaxSize.height());
}

QString Uneven(QSize size) {
    return QCoreApplication::translate("PictureClip",
                                       "The picture is %1 x %2 pixels, which do not divide into "
                                       "%3 rows and %4 columns of whole pixels (a sheet of "
                                       "60 x 60 cards is 180 x 780)")
        .arg(size.width())
        .arg(size.height())
        .arg(PictureClip::Rows)
        .arg(PictureClip::Columns);
}

// The one rule every sheet is judged by, at start-up, at a new game and at a drop; empty when
// the picture is a card sheet.
QString Unusable(QSize size) {
    if (!LargeEnough(size)) return TooSmall(size);
    if (!SmallEnough(size)) return TooLarge(size);
    // Cells of a fraction of a pixel would each lose a slice of their picture to the next, or
    // leave pixels that belong to no card.
    if (size.width() % PictureClip::Columns != 0 || size.height() % PictureClip::Rows != 0)
        return Uneven(size);
    return {};
}

QString Located(const QString& message, const QString& path) {
    return message + QStringLiteral(": ") + LocalPath::Shown(path);
}

} // namespace

QImage PictureClip::ReadSheet(const QString& path, QString* error, QByteArray* bytes) {
    QString failure;
    QImage picture;
    const OutsideFile::Contents file =
        OutsideFile::Read(path, MaxFileBytes, OutsideFile::Longer::Nothing);
    if (!file.Read) {
        failure = file.Error;
    } else if (file.FileSize > MaxFileBytes) {
        failure = Located(QCoreApplication::translate("PictureClip",
                                                      "The file is larger than %1 MB, too large "
                                                      "for a card sheet")
                              .arg(MaxFileBytes / (1024 * 1024)),
                          path);
    } else {
        QBuffer buffer;
        buffer.setData(file.Bytes);
        buffer.open(QIODevice::ReadOnly);
        // The content decides the format, so a sheet renamed to another extension still loads.
        QImageReader reader(&buffer);
        // The size in the header is checked before anything is decoded, so a file cannot make
        // the decoder allocate more than the largest sheet needs. A format that tells no size up
        // front is refused rather than bounded by QImageReader's allocation limit: that limit is
        // every reader's in the process at once, and lowering it for a sheet read on a worker
        // would make the window's own larger pictures fail to load meanwhile.
        const QSize size = reader.size();
        if (!size.isValid() && reader.canRead()) {
            failure = QCoreApplication::translate(
                          "PictureClip", "Cannot read the picture %1: its size cannot be read "
                                         "before it is decoded")
                          .arg(LocalPath::Shown(path));
        } else if (size.isValid() && !SmallEnough(size)) {
            failure = Located(TooLarge(size), path);
        } else {
            picture = reader.read();
            if (picture.isNull()) {
                failure =
                    QCoreApplication::translate("PictureClip", "Cannot read the picture %1: %2")
                        .arg(LocalPath::Shown(path), reader.errorString());
            } else if (!SmallEnough(picture.size())) {
                failure = Located(TooLarge(picture.size()), path);
                picture = QImage();
            }
        }
    }
    if (error) *error = failure;
    if (bytes) *bytes = file.Bytes;
    return picture;
}

std::optional<PictureClip::FileStamp> PictureClip::StampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
}

bool PictureClip::Load(const QString& path) {
    // Every new game loads its sheet: decoding it again each time cost more than the rest of
    // starting the game.
    const std::optional<FileStamp> before = StampOf(path);
    if (!picture_.isNull() && before && sourceStamp_ == before && sourcePath_ == path) {
        error_.clear();
        return true;
    }
    // A preloaded picture was read at some earlier moment: the file may have changed since.
    std::optional<FileStamp> readStamp;
    QImage picture = ImagePreload::Take(path);
    if (picture.isNull()) {
        QString failure;
        picture = ReadSheet(path, &failure);
        if (picture.isNull()) {
            error_ = failure;
            Forget();
            return false;
        }
        // Replaced or written while it was read: its stamp says nothing of these pixels.
        if (StampOf(path) == before) readStamp = before;
    }
    if (const QString problem = Unusable(picture.size()); !problem.isEmpty()) {
        error_ = Located(problem, path);
        Forget();
        return false;
    }
    if (!SetPicture(picture)) return false;
    if (readStamp) {
        sourcePath_ = path;
        sourceStamp_ = readStamp;
    }
    return true;
}

void PictureClip::Forget() {
    sourcePath_.clear();
    sourceStamp_.reset();
}

bool PictureClip::SetPicture(const QImage& picture) {
    Forget();
    if (const QString problem = Unusable(picture.size()); !problem.isEmpty()) {
        error_ = problem;
        return false;
    }
    // One conversion here saves one on every cell drawn.
    picture_ = picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    error_.clear();
    return true;
}

void PictureClip::Clear() {
    Forget();
    picture_ = QImage();
    error_.clear();
}

QRect PictureClip::CellRect(int n) const {
    // Cell 38 of a 384 x 1664 sheet is column 2, row 12: its corner is at (256, 1536) and it
    // measures 128 x 128.
    if (picture_.isNull() || n < 0 || n >= CellCount) return {};
    return {(n % Columns) * CellWidth(), (n / Columns) * CellHeight(), CellWidth(), CellHeight()};
}

QImage PictureClip::GraphicCell(int n) const {
    const QRect cell = CellRect(n);
    // The test is needed because QImage::copy takes a null rectangle to mean the whole image. The
    // copy has its own pixels, so it outlives Clear.
    return cell.isEmpty() ? QImage() : picture_.copy(cell);
}
