#include "BoxedTexts.h"

#include "GameFonts.h"
#include "LevelList.h"
#include "WebAddresses.h"

QList<BoxedText> BoxedTexts() {
    const QFont plain = GameFonts::Tahoma(8.25);
    const QFont bold = GameFonts::Tahoma(8.25, true);
    const QFont level = GameFonts::Tahoma(9.75, true);
    QList<BoxedText> texts{
        {QStringLiteral("Come and compete online at "), plain, QRect(2130, 4875, 2205, 315)},
        {ProductAddress(), bold, QRect(2130, 5115, 2175, 195)},
        // Inside the preview, from the label to the preview's right and bottom edges.
        {QStringLiteral("next card"), bold, QRect(120, 330, 840, 630)},
        {QStringLiteral("more"), bold, QRect(3120, 150, 705, 315)},
        {QStringLiteral("more"), bold, QRect(840, 3330, 765, 345)},
        {QStringLiteral("demo"), bold, QRect(2280, 3330, 765, 345)},
        {QStringLiteral("Enter Your Name"), bold, QRect(150, 90, 1485, 195)},
        {QStringLiteral("OK"), bold, QRect(1980, 840, 465, 255)},
    };
    // Each level name inside its rounded frame, from the label to the frame's right edge.
    for (int i = 0; i < LevelCount; ++i) {
        const QRectF frame = LevelList::Frame(i);
        QRectF room = frame;
        room.setLeft(LevelList::Left(i));
        texts.append({QString::fromLatin1(LevelList::Name(i)), level, room.toRect()});
    }
    return texts;
}
