#include "Skins.h"

#include "ArtStyle.h"
#include "SkinDesigns.h"
#include "SkinKit.h"

namespace art {

const QList<Skin>& skins() {
    static const QList<Skin> list{seaSkin(),       spruceSkin(), stampsSkin(),
                                  starlightSkin(), sweetsSkin(), velvetSkin()};
    return list;
}

void paintCell(QPainter& p, const Skin& skin, int card) {
    if (card >= 36) {
        skin.paintEraser(p, card - 36);
        return;
    }
    skin.paintFace(p);
    const int quantity = kit::quantityOf(card);
    for (const QPointF& c : kit::symbolCentres(quantity, skin.spread[quantity - 1]))
        skin.paintSymbol(p, kit::shapeOf(card), kit::colourOf(card), c,
                         skin.symbolSize[quantity - 1]);
}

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
