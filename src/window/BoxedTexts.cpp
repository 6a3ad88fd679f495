#include "BoxedTexts.h"

#include "GameFonts.h"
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
    // Each level name inside its rounded frame (Left 180, 915 x 285, 30 above the label).
    const char* levels[5] = {"practice", "junior", "senior", "expert", "master"};
    const int top[5] = {1680, 1140, 780, 420, 60};
    for (int i = 0; i < 5; ++i) {
        const int left = i == 0 ? 240 : 270;
        texts.append({QString::fromLatin1(levels[i]), level,
                      QRect(left, top[i] - 30, 180 + 915 - left, 285)});
    }
    return texts;
}
