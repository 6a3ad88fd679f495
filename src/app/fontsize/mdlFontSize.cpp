#include "mdlFontSize.h"

#include "frmIcon.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace mdlFontSize {

std::optional<int> MeasureSystemFontHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return std::nullopt;
    // The counterpart of the system font's cell height on the desktop the font check was made
    // for. The line height of the default font follows both the font size the user chose and
    // the display scaling; Qt expresses the scaling (a font DPI setting as well as a scale
    // factor) as the device pixel ratio, while metrics come in device-independent pixels.
    // Rounded like QFontMetrics::height(), so an unscaled desktop measures exactly what Qt lays
    // text out with.
    const qreal height = QFontMetricsF(QGuiApplication::font()).height();
    return qRound(height * screen->devicePixelRatio());
}

bool CheckFontSize(const FontHeightProvider& measure) {
    bool result = true;
    const std::optional<int> height = measure();
    if (height && *height > LargestSmallFontHeight) result = false;
    return result;
}

bool PassFontCheck(const FontHeightProvider& measure) {
    if (CheckFontSize(measure)) return true;
    frmIcon warning;
    warning.exec();
    return false;
}

} // namespace mdlFontSize
