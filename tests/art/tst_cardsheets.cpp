// The skins' card sheets in the art folder, read back by simple pixel statistics: what a player
// must be able to see on every card, plain and dimmed as an occupied square dims it.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QtTest>

#include <array>
#include <cmath>

namespace {

constexpr int Cell = 60;
constexpr int Cards = 39;
constexpr int PlayingCards = 36;

// The part of a cell where symbols go: the active card's frame covers the outer four pixels.
const QRect Interior(7, 7, 46, 46);

int attrA(int card) {
    return card / 12 + 1;
}
int attrB(int card) {
    return card % 3 + 1;
}
int quantity(int card) {
    return (card / 3) % 4 + 1;
}

QImage cellOf(const QImage& sheet, int card) {
    return sheet.copy((card % 3) * Cell, (card / 3) * Cell, Cell, Cell);
}

// A square's shading keeps of each pixel only the bits of a light grey (mask drawing).
QImage dimmed(QImage cell, QRgb grey) {
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            cell.setPixel(x, y, (cell.pixel(x, y) & grey) | 0xff000000u);
    return cell;
}

using Mask = std::array<std::array<bool, Cell>, Cell>;

// The bare card face: at each pixel the value most of the playing cards share. Symbols sit at
// few places on any card and vary in colour, so they never win there.
QImage bareFace(const QList<QImage>& cells) {
    QImage face(Cell, Cell, QImage::Format_RGB32);
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            QHash<QRgb, int> votes;
            for (int card = 0; card < PlayingCards; ++card) ++votes[cells[card].pixel(x, y)];
            face.setPixel(x, y, std::max_element(votes.cbegin(), votes.cend()).key());
        }
    }
    return face;
}

// The symbols: pixels of the interior that stand out clearly from the bare face.
Mask symbolMask(const QImage& cell, const QImage& face) {
    Mask mask{};
    for (int y = Interior.top(); y <= Interior.bottom(); ++y) {
        for (int x = Interior.left(); x <= Interior.right(); ++x) {
            const QRgb p = cell.pixel(x, y);
            const QRgb q = face.pixel(x, y);
            const int d = std::max(
                {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            mask[y][x] = d > 80;
        }
    }
    return mask;
}

using Component = QList<QPoint>;

// Four-connected pieces of the mask, leaving out specks of anti-aliasing.
QList<Component> components(const Mask& mask) {
    QList<Component> found;
    Mask seen{};
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            if (!mask[y][x] || seen[y][x]) continue;
            Component piece;
            QList<QPoint> stack{{x, y}};
            seen[y][x] = true;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                piece << p;
                for (const QPoint& d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= Cell || n.y() >= Cell) continue;
                    if (mask[n.y()][n.x()] && !seen[n.y()][n.x()]) {
                        seen[n.y()][n.x()] = true;
                        stack << n;
                    }
                }
            }
            if (piece.size() >= 15) found << piece;
        }
    }
    return found;
}

// The circular mean hue of the symbol pixels, in degrees.
double meanHue(const QImage& cell, const Mask& mask) {
    double sx = 0, sy = 0;
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            const QColor c(cell.pixel(x, y));
            if (!mask[y][x] || c.hsvSaturationF() < 0.3) continue;
            const double h = c.hsvHueF() * 2 * M_PI;
            sx += std::cos(h);
            sy += std::sin(h);
        }
    }
    const double degrees = std::atan2(sy, sx) * 180 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}

// A symbol's silhouette independent of its size: its bounding box cut into a 12 x 12 grid, each
// grid square filled or not, with holes (a glint, a light centre) filled. Averaged over the
// card's symbols.
constexpr int Grid = 12;
using Signature = std::array<double, Grid * Grid>;

Signature signature(const QList<Component>& pieces) {
    Signature sum{};
    for (const Component& piece : pieces) {
        QRect box;
        for (const QPoint& p : piece) box |= QRect(p, QSize(1, 1));
        // Everything in the box that the outside cannot reach belongs to the symbol.
        const QRect frame = box.adjusted(-1, -1, 1, 1);
        QList<QList<bool>> solid(frame.height(), QList<bool>(frame.width(), true));
        QList<QList<bool>> inPiece(frame.height(), QList<bool>(frame.width(), false));
        for (const QPoint& p : piece) inPiece[p.y() - frame.top()][p.x() - frame.left()] = true;
        QList<QPoint> stack{{0, 0}};
        solid[0][0] = false;
        while (!stack.isEmpty()) {
            const QPoint p = stack.takeLast();
            for (const QPoint& d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n = p + d;
                if (n.x() < 0 || n.y() < 0 || n.x() >= frame.width() || n.y() >= frame.height())
                    continue;
                if (solid[n.y()][n.x()] && !inPiece[n.y()][n.x()]) {
                    solid[n.y()][n.x()] = false;
                    stack << n;
                }
            }
        }
        std::array<double, Grid * Grid> filled{};
        std::array<double, Grid * Grid> total{};
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const int g = ((y - box.top()) * Grid / box.height()) * Grid +
                              (x - box.left()) * Grid / box.width();
                total[g] += 1;
                filled[g] += solid[y - frame.top()][x - frame.left()] ? 1 : 0;
            }
        }
        for (int i = 0; i < Grid * Grid; ++i)
            sum[i] += total[i] > 0 && filled[i] / total[i] > 0.5 ? 1.0 : 0.0;
    }
    for (double& v : sum) v /= pieces.size();
    return sum;
}

double distance(const Signature& a, const Signature& b) {
    double d = 0;
    for (int i = 0; i < Grid * Grid; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}

QStringList skinFiles() {
    return QString::fromUtf8(QUATRELO_ART_SKIN_SHEETS).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QImage loadSheet(const QString& file) {
    return QImage(QDir(QString::fromUtf8(QUATRELO_ART_SKINS_DIR)).filePath(file))
        .convertToFormat(QImage::Format_RGB32);
}

// The 39 cells of a sheet as an occupied square would show them under the given grey, and the
// symbol masks of the playing cards.
struct Cards39 {
    QList<QImage> cells;
    QList<Mask> masks;
};

Cards39 cardsOf(const QString& file, QRgb grey) {
    const QImage sheet = loadSheet(file);
    Cards39 cards;
    for (int card = 0; card < Cards; ++card) cards.cells << dimmed(cellOf(sheet, card), grey);
    const QImage face = bareFace(cards.cells);
    for (int card = 0; card < PlayingCards; ++card)
        cards.masks << symbolMask(cards.cells[card], face);
    return cards;
}

void addSkinRows() {
    QTest::addColumn<QString>("file");
    for (const QString& file : skinFiles()) QTest::newRow(qPrintable(file)) << file;
}

// The greys an occupied square may be shaded with: none, a light grey, the button face of
// Qt's Fusion style and the classic one of Windows.
void addSkinAndShadingRows() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<uint>("grey");
    for (const QString& file : skinFiles()) {
        QTest::addRow("%s plain", qPrintable(file)) << file << 0xffffffu;
        QTest::addRow("%s under 200 grey", qPrintable(file)) << file << 0xc8c8c8u;
        QTest::addRow("%s under Fusion face", qPrintable(file)) << file << 0xefefefu;
        QTest::addRow("%s under classic face", qPrintable(file)) << file << 0xd4d0c8u;
    }
}

} // namespace

class CardSheetsTest : public QObject {
    Q_OBJECT

private slots:
    void defaultSkinShips();
    void sheetGeometry_data() { addSkinRows(); }
    void sheetGeometry();
    void cellsAreDistinct_data() { addSkinRows(); }
    void cellsAreDistinct();
    void quantities_data() { addSkinAndShadingRows(); }
    void quantities();
    void colours_data() { addSkinAndShadingRows(); }
    void colours();
    void shapes_data() { addSkinRows(); }
    void shapes();
    void activeFrameShowsRed_data() { addSkinRows(); }
    void activeFrameShowsRed();
};

void CardSheetsTest::defaultSkinShips() {
    // The skin label reads "sea" until the first skin is chosen: that skin is there.
    QVERIFY(skinFiles().contains(QStringLiteral("sea.png")));
    for (const QString& file : skinFiles())
        QVERIFY2(QFileInfo(file).suffix().size() == 3, qPrintable(file));
}

void CardSheetsTest::sheetGeometry() {
    QFETCH(QString, file);
    const QImage sheet = loadSheet(file);
    QVERIFY2(!sheet.isNull(), qPrintable(file));
    QCOMPARE(sheet.size(), QSize(3 * Cell, 13 * Cell));
}

void CardSheetsTest::cellsAreDistinct() {
    // Every pair of the 39 pictures differs visibly, not in a stray pixel.
    QFETCH(QString, file);
    const QImage sheet = loadSheet(file);
    QList<QImage> cells;
    for (int card = 0; card < Cards; ++card) cells << cellOf(sheet, card);
    for (int a = 0; a < Cards; ++a) {
        for (int b = a + 1; b < Cards; ++b) {
            int differing = 0;
            for (int y = 0; y < Cell; ++y) {
                for (int x = 0; x < Cell; ++x) {
                    const QRgb p = cells[a].pixel(x, y);
                    const QRgb q = cells[b].pixel(x, y);
                    const int d = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                            qAbs(qBlue(p) - qBlue(q))});
                    differing += d > 40;
                }
            }
            QVERIFY2(differing >= 60,
                     qPrintable(QStringLiteral("cells %1 and %2 differ in %3 pixels")
                                    .arg(a)
                                    .arg(b)
                                    .arg(differing)));
        }
    }
}

void CardSheetsTest::quantities() {
    QFETCH(QString, file);
    QFETCH(uint, grey);
    const Cards39 cards = cardsOf(file, grey);
    for (int card = 0; card < PlayingCards; ++card) {
        const int symbols = int(components(cards.masks[card]).size());
        QVERIFY2(symbols == quantity(card),
                 qPrintable(QStringLiteral("card %1 shows %2 symbols, quantity %3")
                                .arg(card)
                                .arg(symbols)
                                .arg(quantity(card))));
    }
}

void CardSheetsTest::colours() {
    // One hue per AttrB, the same on all twelve of its cards and far from the other two.
    QFETCH(QString, file);
    QFETCH(uint, grey);
    const Cards39 cards = cardsOf(file, grey);
    std::array<QList<double>, 3> hues;
    for (int card = 0; card < PlayingCards; ++card)
        hues[attrB(card) - 1] << meanHue(cards.cells[card], cards.masks[card]);
    std::array<double, 3> centre{};
    for (int b = 0; b < 3; ++b) {
        double sx = 0, sy = 0;
        for (double h : hues[b]) {
            sx += std::cos(h * M_PI / 180);
            sy += std::sin(h * M_PI / 180);
        }
        centre[b] = std::atan2(sy, sx) * 180 / M_PI;
        for (double h : hues[b])
            QVERIFY2(hueDistance(h, centre[b]) <= 20,
                     qPrintable(QStringLiteral("AttrB %1: hue %2 strays from %3")
                                    .arg(b + 1)
                                    .arg(h)
                                    .arg(centre[b])));
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            QVERIFY2(hueDistance(centre[a], centre[b]) >= 50,
                     qPrintable(QStringLiteral("AttrB %1 and %2 hues %3 and %4")
                                    .arg(a + 1)
                                    .arg(b + 1)
                                    .arg(centre[a])
                                    .arg(centre[b])));
}

void CardSheetsTest::shapes() {
    // Each card's symbols are recognised as the shape of its own AttrA group: nearer to that
    // group's mean silhouette than to either other group's, by half as much again.
    QFETCH(QString, file);
    const Cards39 cards = cardsOf(file, 0xffffffu);
    std::array<Signature, PlayingCards> signatures;
    std::array<Signature, 3> centroid{};
    for (int card = 0; card < PlayingCards; ++card) {
        const QList<Component> pieces = components(cards.masks[card]);
        QVERIFY(!pieces.isEmpty());
        signatures[card] = signature(pieces);
        for (int i = 0; i < Grid * Grid; ++i)
            centroid[attrA(card) - 1][i] += signatures[card][i] / 12;
    }
    for (int card = 0; card < PlayingCards; ++card) {
        const double own = distance(signatures[card], centroid[attrA(card) - 1]);
        for (int a = 0; a < 3; ++a) {
            if (a == attrA(card) - 1) continue;
            const double other = distance(signatures[card], centroid[a]);
            QVERIFY2(own * 1.5 < other,
                     qPrintable(QStringLiteral("card %1: own shape at %2, AttrA %3 at %4")
                                    .arg(card)
                                    .arg(own)
                                    .arg(a + 1)
                                    .arg(other)));
        }
    }
}

void CardSheetsTest::activeFrameShowsRed() {
    // The active card's frame is drawn in mask mode with pure red over the cell's outer ring:
    // it shows only as red as the ring beneath it is, so the ring must be light on every card.
    QFETCH(QString, file);
    const QImage sheet = loadSheet(file);
    const QRect inside(4, 4, Cell - 8, Cell - 8);
    for (int card = 0; card < Cards; ++card) {
        const QImage cell = cellOf(sheet, card);
        int ring = 0;
        int red = 0;
        for (int y = 1; y < Cell - 1; ++y) {
            for (int x = 1; x < Cell - 1; ++x) {
                if (inside.contains(x, y)) continue;
                ++ring;
                red += qRed(cell.pixel(x, y)) >= 140;
            }
        }
        QVERIFY2(red >= ring * 95 / 100,
                 qPrintable(QStringLiteral("card %1: %2 of %3 frame pixels would show red")
                                .arg(card)
                                .arg(red)
                                .arg(ring)));
    }
}

QTEST_GUILESS_MAIN(CardSheetsTest)
#include "tst_cardsheets.moc"
