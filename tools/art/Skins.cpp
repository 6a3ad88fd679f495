// SPDX-License-Identifier: GPL-3.0-or-later
#include "Skins.h"

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

#include <array>

namespace art {

const QList<Skin>& skins() {
    static const QList<Skin> list{seaSkin(),       spruceSkin(), stampsSkin(),
                                  starlightSkin(), sweetsSkin(), velvetSkin()};
    return list;
}

namespace {

// By quantity 1 to 4, the same in every skin: the symbols' size and their distance from the
// middle. A lone symbol is larger; it is also what the skin's thumbnail shows.
constexpr std::array<qreal, 4> SymbolSize{26, 20, 19, 19};
constexpr std::array<qreal, 4> Spread{0, 12.5, 12, 12};

void paintCell(QPainter& p, const Skin& skin, int card) {
    if (card >= 36) {
        skin.paintEraser(p, card - 36);
        return;
    }
    skin.paintFace(p);
    const int quantity = kit::quantityOf(card);
    for (const QPointF& c : kit::symbolCentres(quantity, Spread[quantity - 1]))
        skin.paintSymbol(p, kit::shapeOf(card), kit::colourOf(card), c, SymbolSize[quantity - 1]);
}

} // namespace

QImage paintSheet(const Skin& skin) {
    QImage sheet = filledImage(CellSize * SheetColumns, CellSize * SheetRows, Qt::white);
    QPainter p(&sheet);
    prepare(p);
    for (int card = 0; card < CardCount; ++card) {
        p.save();
        p.translate(CellSize * (card % SheetColumns), CellSize * (card / SheetColumns));
        p.setClipRect(QRectF(0, 0, CellSize, CellSize));
        paintCell(p, skin, card);
        p.restore();
    }
    p.end();
    return sheet.convertToFormat(QImage::Format_RGB32);
}

} // namespace art
