// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace GameFonts {

namespace {

// Wine's "Tahoma Bold" is the regular outline, only spaced wider (its slash even leaves a gap
// before the next letter): its stems stay one pixel at every size. Only the regular face is
// loaded, so a bold request finds no bold Tahoma and the font engine thickens the regular
// outlines instead.
constexpr const char* TahomaRegular = "/usr/share/wine/fonts/tahoma.ttf";
// The thickened letters keep the regular advances; this much more room between them keeps
// them from touching, about what a bold face adds.
constexpr double BoldLetterSpacing = 0.5; // pixels

QFont Family(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

void Load() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    QFontDatabase::addApplicationFont(QString::fromLatin1(TahomaRegular));
}

QFont Tahoma(double points, bool bold) {
    QFont font = Family({"Tahoma", "DejaVu Sans", "Sans Serif"}, points, bold);
    if (bold) font.setLetterSpacing(QFont::AbsoluteSpacing, BoldLetterSpacing);
    return font;
}

QFont Arial(double points, bool bold) {
    return Family({"Arial", "Liberation Sans", "DejaVu Sans"}, points, bold);
}

QFont Impact(double points) {
    // "Impact" may be aliased to a symbol font here: ask for it only when it really exists.
    QStringList families;
    if (QFontDatabase::families().contains("Impact")) families << "Impact";
    families << "Bebas Neue"
             << "Oswald"
             << "League Gothic"
             << "DejaVu Sans Condensed"
             << "DejaVu Sans";
    QFont font = Family(families, points, false);
    if (!families.startsWith("Impact")) font.setWeight(QFont::Black);
    return font;
}

namespace {

constexpr auto OwnLetters = QFont::NoFontMerging;

bool HasEveryLetter(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    for (const char32_t letter : text.toUcs4()) {
        if (!metrics.inFontUcs4(letter)) return false;
    }
    return true;
}

} // namespace

QFont OwnLettersFor(QFont font, const QString& text) {
    const QFont::StyleStrategy strategy = font.styleStrategy();
    if (strategy & OwnLetters) return font;
    font.setStyleStrategy(QFont::StyleStrategy(strategy | OwnLetters));
    return ForText(font, text);
}

QFont ForText(const QFont& font, const QString& text) {
    if (!(font.styleStrategy() & OwnLetters) || HasEveryLetter(font, text)) return font;
    QFont merging = font;
    merging.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~OwnLetters));
    return merging;
}

} // namespace GameFonts
