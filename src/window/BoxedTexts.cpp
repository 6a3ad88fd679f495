// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxedTexts.h"

#include "GameFonts.h"
#include "LevelList.h"
#include "PlayStateTexts.h"
#include "WebAddresses.h"
#include "WindowLayout.h"
#include "ZoomSigns.h"
#include "ZoomSteps.h"

namespace {

QRect Room(const TwipsBox& box) {
    return QRectF(box.Left, box.Top, box.Width, box.Height).toRect();
}

} // namespace

QList<BoxedText> BoxedTexts() {
    using WindowLayout::Box;
    const QFont plain = GameFonts::Tahoma(8.25);
    const QFont bold = GameFonts::Tahoma(8.25, true);
    const QFont level = GameFonts::Tahoma(9.75, true);
    // Inside the preview, from the label to the preview's right and bottom edges.
    const TwipsBox& preview = Box("picPreview");
    const TwipsBox& nextCard = Box("lblNextCard");
    QList<BoxedText> texts{
        {QStringLiteral("Come and compete online at "), plain, Room(Box("Label16"))},
        {ProductAddress(), bold, Room(Box("Label17"))},
        {QStringLiteral("next card"), bold,
         QRectF(nextCard.Left, nextCard.Top, preview.Width - nextCard.Left,
                preview.Height - nextCard.Top)
             .toRect()},
        {QStringLiteral("more"), bold, Room(Box("imgButton", 4))},
        {QStringLiteral("more"), bold, Room(Box("cmdHelp"))},
        {QStringLiteral("demo"), bold, Room(Box("cmdDemo"))},
        {QStringLiteral("Enter Your Name"), bold, Room(Box("lblEnterName"))},
        {QStringLiteral("OK"), bold, Room(Box("cmdOk"))},
        {ZoomSigns::Smaller, GameFonts::Tahoma(9.75, true), Room(Box("lblZoomOut"))},
        {ZoomSigns::Larger, GameFonts::Tahoma(9.75, true), Room(Box("lblZoomIn"))},
    };
    // The window's size, as the window first shows it: the font's digits are all as wide.
    texts.append({QStringLiteral("%1 %").arg(ZoomSteps::Normal), bold, Room(Box("lblZoom"))});
    // Each level name inside its rounded frame, from the label to the frame's right edge, and
    // in its place beside the counters.
    for (int i = 0; i < LevelCount; ++i) {
        QRectF room = LevelList::Frame(i);
        room.setLeft(LevelList::Left(i));
        const QString name = QString::fromLatin1(LevelList::Name(i));
        texts.append({name, level, room.toRect()});
        texts.append({name, bold, Room(Box("lblLevelPlayed"))});
    }
    for (PlayState::State state : PlayStateTexts::Said) {
        texts.append({PlayStateTexts::Caption(state), bold, Room(Box("lblBoardState"))});
    }
    return texts;
}
