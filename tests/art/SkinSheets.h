// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skins' card sheets as the build generated them into the art folder, cut into cells, and
// the attributes each cell shows.

#include <QDir>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace sheets {

inline constexpr int Cell = 60;
inline constexpr int Cards = 39;
inline constexpr int PlayingCards = 36;

inline int attrA(int card) {
    return card / 12 + 1;
}
inline int attrB(int card) {
    return card % 3 + 1;
}
inline int quantity(int card) {
    return (card / 3) % 4 + 1;
}

// The generated sheets, the default first.
inline QStringList skinFiles() {
    return QString::fromUtf8(QUATRELO_ART_SKIN_SHEETS).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

inline QString sheetPath(const QString& file) {
    return QDir(QString::fromUtf8(QUATRELO_ART_SKINS_DIR)).filePath(file);
}

inline QImage loadSheet(const QString& file) {
    return QImage(sheetPath(file)).convertToFormat(QImage::Format_RGB32);
}

inline QImage cellOf(const QImage& sheet, int card) {
    return sheet.copy((card % 3) * Cell, (card / 3) * Cell, Cell, Cell);
}

inline QList<QImage> cellsOf(const QImage& sheet) {
    QList<QImage> cells;
    for (int card = 0; card < Cards; ++card) cells << cellOf(sheet, card);
    return cells;
}

} // namespace sheets
