#include "GameFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace GameFonts {

void Load() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

static QFont Family(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont Tahoma(double points, bool bold) {
    return Family({"Tahoma", "DejaVu Sans", "Sans Serif"}, points, bold);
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

} // namespace GameFonts
