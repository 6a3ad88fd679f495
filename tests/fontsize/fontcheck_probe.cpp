// SPDX-License-Identifier: GPL-3.0-or-later
// fontcheck_probe: runs the start-up font check on whatever display and settings it is started
// with and prints what it found on one line, for tests that start it under chosen desktops:
//
//   ratio=1.25 fontdpi=96 interface=9 fullest="Come and compete online at " share=0.953 pass
//
// ratio is the primary screen's device pixel ratio, fontdpi its logical (font) resolution,
// interface the point size of the desktop's interface font; the verdict is "pass" or "warn".

#include "mdlFontSize.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const std::optional<mdlFontSize::TextFit> fit = mdlFontSize::MeasureFullestBox();
    QTextStream out(stdout);
    out << "ratio=" << (screen ? screen->devicePixelRatio() : 0.0)
        << " fontdpi=" << (screen ? screen->logicalDotsPerInchY() : 0.0)
        << " interface=" << QApplication::font().pointSizeF() << " fullest=\""
        << (fit ? fit->Text : QString())
        << "\" share=" << QString::number(fit ? fit->Share : 0, 'f', 3) << ' '
        << (mdlFontSize::CheckFontSize([&] { return fit; }) ? "pass" : "warn") << '\n';
    return 0;
}
