// SPDX-License-Identifier: GPL-3.0-or-later
#include "mdlFontSize.h"

#include "BoxedTexts.h"
#include "GameFonts.h"
#include "frmIcon.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace mdlFontSize {

namespace {

// The layout's unit: 15 twips to the pixel at every display scaling.
constexpr double TwipsPerPixel = 15;

QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

} // namespace

std::optional<TextFit> MeasureFullestBox(const QPaintDevice* device) {
    if (device == nullptr && QGuiApplication::primaryScreen() == nullptr) return std::nullopt;
    // The fonts must be the ones the window will use, Tahoma included.
    GameFonts::Load();
    std::optional<TextFit> fullest;
    for (const BoxedText& boxed : BoxedTexts()) {
        // Metrics come in the layout's pixels: a display scaling enlarges text and layout alike
        // and leaves them unchanged, a larger font resolution enlarges the text alone.
        const QFontMetricsF metrics =
            device ? QFontMetricsF(boxed.Font, device) : QFontMetricsF(boxed.Font);
        const double width =
            metrics.horizontalAdvance(WithoutTrailingBlanks(boxed.Text)) * TwipsPerPixel;
        const double height = metrics.height() * TwipsPerPixel;
        const double share = std::max(width / boxed.Room.width(), height / boxed.Room.height());
        if (!fullest || share > fullest->Share) fullest = TextFit{boxed.Text, share};
    }
    return fullest;
}

bool CheckFontSize(const TextFitProvider& measure) {
    bool result = true;
    const std::optional<TextFit> fit = measure();
    if (fit && fit->Share > 1) result = false;
    return result;
}

bool PassFontCheck(const TextFitProvider& measure) {
    if (CheckFontSize(measure)) return true;
    frmIcon warning;
    warning.exec();
    return false;
}

} // namespace mdlFontSize
