// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Card sheets for tests, made so that every pixel says where it came from: red is
// 5 x cell + shade (shade tells skins apart), green and blue are the column and row inside the
// cell. Pixels beyond the 3 x 13 whole cells are yellow.

#include "LocalPath.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace SheetMaker {

inline QColor CellPixel(int cell, int x, int y, int shade = 0) {
    return QColor((5 * cell + shade) & 0xFF, x & 0xFF, y & 0xFF);
}

inline const QColor Leftover(255, 255, 0);

// A sheet of 3 x 13 cells of cellWidth x cellHeight, with `extraWidth` and `extraHeight`
// leftover pixels on the right and bottom.
inline QImage Sheet(int cellWidth, int cellHeight, int shade = 0, int extraWidth = 0,
                    int extraHeight = 0) {
    QImage sheet(3 * cellWidth + extraWidth, 13 * cellHeight + extraHeight, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const int column = x / cellWidth, row = y / cellHeight;
            sheet.setPixelColor(x, y,
                                column < 3 && row < 13 ? CellPixel(3 * row + column, x % cellWidth,
                                                                   y % cellHeight, shade)
                                                       : Leftover);
        }
    }
    return sheet;
}

// Writes `bytes` as the file `path`, by the path's own bytes (see LocalPath), so that a name that
// is not UTF-8 can be made too.
inline bool WriteText(const QString& path, const QByteArray& bytes) {
    const int fd =
        ::open(LocalPath::Encode(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

inline bool SavePng(const QImage& picture, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG") &&
           WriteText(path, png);
}

} // namespace SheetMaker
