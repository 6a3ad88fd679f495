// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A skin's 39 cards as the board shows them: plain, as a locked card shows, or as the active card
// over a locked card, drawn by the game's board display and painted by its square widget.

#include "ActiveCardProof.h"
#include "SkinSheets.h"

#include <QImage>
#include <QList>
#include <QString>

namespace views {

enum class Shown { Plain, ActiveOverLocked };

inline const char* nameOf(Shown shown) {
    return shown == Shown::Plain ? "plain" : "as the active card over a locked card";
}

// Empty when the sheet cannot be read.
inline QList<QImage> cardsAsShown(const QString& file, Shown shown) {
    if (shown == Shown::Plain) {
        const QImage sheet = sheets::loadSheet(file);
        return sheet.isNull() ? QList<QImage>{} : sheets::cellsOf(sheet);
    }
    ActiveCardProof proof;
    if (!proof.Load(sheets::sheetPath(file))) return {};
    QList<QImage> cells;
    for (int16_t card = 0; card < sheets::Cards; ++card)
        cells << proof.ActiveOver(card, ActiveCardProof::LockedUnder(card))
                     .convertToFormat(QImage::Format_RGB32);
    return cells;
}

} // namespace views
