// SPDX-License-Identifier: GPL-3.0-or-later
// The skins' card sheets in the art folder, read back by simple pixel statistics: what a player
// must be able to see on every card, plain, as the active card over a locked card (drawn by the
// game's own board display and square widget) and dimmed by other light greys.

#include "BoardViews.h"
#include "ColourVision.h"
#include "SkinChooser.h"
#include "SkinSheets.h"

#include <QColor>
#include <QImage>
#include <QtTest>

#include <array>
#include <cmath>
#include <functional>

using namespace sheets;
using views::Shown;
using vision::Kind;

namespace {

// The part of a cell where symbols go: the active card's frame covers the outer four pixels.
const QRect Interior(7, 7, 46, 46);

// A symbol stands out from the face beneath when, for every player, this share of its rim's
// pixels differ from the face by ContourApart (CIE76), and its inside differs from the face by
// InsideApart in the mean.
constexpr double ContourApart = 40;
constexpr double ContourShare = 0.4;
constexpr double InsideApart = 10;

// A square's shading keeps of each pixel only the bits of a light grey (mask drawing).
QImage dimmed(QImage cell, QRgb grey) {
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            cell.setPixel(x, y, (cell.pixel(x, y) & grey) | 0xff000000u);
    return cell;
}

using Mask = std::array<std::array<bool, Cell>, Cell>;

int channelDistance(QRgb p, QRgb q) {
    return std::max(
        {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
}

// At each pixel the value shared by most of the playing cards that `votes` lets vote there (all
// of them where it lets none). Where values tie, the face continues smoothly: the one nearest to
// the face just above (or to the left) wins, the same one in every run.
QImage mostShared(const QList<QImage>& cells, const std::function<bool(int, int, int)>& votes) {
    QImage face(Cell, Cell, QImage::Format_RGB32);
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            QHash<QRgb, int> count;
            for (int card = 0; card < PlayingCards; ++card)
                if (votes(card, x, y)) ++count[cells[card].pixel(x, y)];
            if (count.isEmpty())
                for (int card = 0; card < PlayingCards; ++card) ++count[cells[card].pixel(x, y)];
            const bool hasNeighbour = x > 0 || y > 0;
            const QRgb neighbour = y > 0 ? face.pixel(x, y - 1) : x > 0 ? face.pixel(x - 1, y) : 0;
            const auto before = [&](QRgb a, QRgb b) {
                if (count.value(a) != count.value(b)) return count.value(a) > count.value(b);
                if (hasNeighbour) {
                    const int da = channelDistance(a, neighbour);
                    const int db = channelDistance(b, neighbour);
                    if (da != db) return da < db;
                }
                return a < b;
            };
            QRgb best = count.cbegin().key();
            for (auto it = count.cbegin(); it != count.cend(); ++it)
                if (before(it.key(), best)) best = it.key();
            face.setPixel(x, y, best);
        }
    }
    return face;
}

// The bare card face of a view. On the plain cards it is at each pixel the value most cards
// share: symbols sit at few places on any card and vary in colour, so they never win there. A
// view that flattens the symbols to a few colours could let them win, so there only the cards
// whose plain picture shows the bare face at a pixel vote on it.
QImage bareFace(const QList<QImage>& cells, const QList<QImage>& plain) {
    const QImage plainFace = mostShared(plain, [](int, int, int) { return true; });
    return mostShared(cells, [&](int card, int x, int y) {
        return plain[card].pixel(x, y) == plainFace.pixel(x, y);
    });
}

// The symbols: pixels of the interior that stand out clearly from the bare face.
Mask symbolMask(const QImage& cell, const QImage& face) {
    Mask mask{};
    for (int y = Interior.top(); y <= Interior.bottom(); ++y) {
        for (int x = Interior.left(); x <= Interior.right(); ++x) {
            const QRgb p = cell.pixel(x, y);
            const QRgb q = face.pixel(x, y);
            mask[y][x] = channelDistance(p, q) > 80;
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

// How a card is looked at: as the board shows it, or plain and dimmed by another light grey (the
// button face of other desktops: a light grey, Qt's Fusion style, classic Windows).
struct View {
    const char* name;
    Shown shown;
    QRgb grey; // white: not dimmed
};
const View Views[] = {
    {"plain", Shown::Plain, 0xffffffu},
    {"active over locked", Shown::ActiveOverLocked, 0xffffffu},
    {"under 200 grey", Shown::Plain, 0xc8c8c8u},
    {"under Fusion face", Shown::Plain, 0xefefefu},
    {"under classic face", Shown::Plain, 0xd4d0c8u},
};
constexpr int Plain = 0;
constexpr int ActiveOverLocked = 1;

// The 39 cells of a sheet as a view shows them, the bare face of its playing cards and their
// symbol masks.
struct Cards39 {
    QList<QImage> cells;
    QImage face;
    QList<Mask> masks;
};

Cards39 cardsOf(const QString& file, int view) {
    Cards39 cards;
    for (const QImage& cell : views::cardsAsShown(file, Views[view].shown))
        cards.cells << (Views[view].grey == 0xffffffu ? cell : dimmed(cell, Views[view].grey));
    const QList<QImage> plain = views::cardsAsShown(file, Shown::Plain);
    if (cards.cells.size() != Cards || plain.size() != Cards) return {};
    cards.face = bareFace(cards.cells, plain);
    for (int card = 0; card < PlayingCards; ++card)
        cards.masks << symbolMask(cards.cells[card], cards.face);
    return cards;
}

void addSkinRows() {
    QTest::addColumn<QString>("file");
    for (const QString& file : skinFiles()) QTest::newRow(qPrintable(file)) << file;
}

void addSkinAndViewRows(std::initializer_list<int> chosen) {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("view");
    for (const QString& file : skinFiles())
        for (int view : chosen)
            QTest::addRow("%s %s", qPrintable(file), Views[view].name) << file << view;
}

void addSkinAndEveryViewRows() {
    addSkinAndViewRows({0, 1, 2, 3, 4});
}

// The mean colour of the masked pixels of a cell.
vision::Rgb meanColour(const QImage& cell, const Mask& mask) {
    vision::Rgb sum{};
    int count = 0;
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            if (!mask[y][x]) continue;
            const vision::Rgb c = vision::rgbOf(cell.pixel(x, y));
            for (int k = 0; k < 3; ++k) sum[k] += c[k];
            ++count;
        }
    }
    for (double& v : sum) v = count ? v / count : 0;
    return sum;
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
    void quantities_data() { addSkinAndEveryViewRows(); }
    void quantities();
    void colours_data() { addSkinAndEveryViewRows(); }
    void colours();
    void shapes_data() { addSkinAndViewRows({Plain, ActiveOverLocked}); }
    void shapes();
    void symbolsStandOut_data() { addSkinAndViewRows({Plain, ActiveOverLocked}); }
    void symbolsStandOut();
    void faceStaysEven_data() { addSkinAndViewRows({Plain, ActiveOverLocked}); }
    void faceStaysEven();
    void occupiedSquareShows_data() { addSkinRows(); }
    void occupiedSquareShows();
    void lockedCardReturns_data() { addSkinRows(); }
    void lockedCardReturns();
    void activeFrameShowsRed_data() { addSkinRows(); }
    void activeFrameShowsRed();
};

void CardSheetsTest::defaultSkinShips() {
    // The skin label reads "sea" until the first skin is chosen: that skin is there, and it comes
    // first in the art folder's listing, so it is the skin chosen at start-up.
    QTemporaryDir art;
    QVERIFY(art.isValid());
    for (const QString& file : skinFiles()) {
        QFile empty(art.filePath(file));
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    QCOMPARE(SkinChooser::ListArtFolder(art.path()).value(0), QStringLiteral("sea.png"));
    QVERIFY(skinFiles().size() >= 6);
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
    QFETCH(int, view);
    const Cards39 cards = cardsOf(file, view);
    QVERIFY2(!cards.cells.isEmpty(), qPrintable(file));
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
    // Each card's symbols have the colour of its AttrB column: nearer to that column's mean
    // colour than to either other column's, by half as much again. (How far apart the three
    // colours are, for every player, is the colour-vision test's.)
    QFETCH(QString, file);
    QFETCH(int, view);
    const Cards39 cards = cardsOf(file, view);
    QVERIFY2(!cards.cells.isEmpty(), qPrintable(file));
    std::array<vision::Lab, PlayingCards> colour;
    std::array<vision::Lab, 3> centre{};
    for (int card = 0; card < PlayingCards; ++card) {
        colour[card] = vision::labOf(meanColour(cards.cells[card], cards.masks[card]));
        vision::Lab& c = centre[attrB(card) - 1];
        c.L += colour[card].L / 12;
        c.a += colour[card].a / 12;
        c.b += colour[card].b / 12;
    }
    for (int card = 0; card < PlayingCards; ++card) {
        const double own = vision::deltaE76(colour[card], centre[attrB(card) - 1]);
        for (int b = 0; b < 3; ++b) {
            if (b == attrB(card) - 1) continue;
            const double other = vision::deltaE76(colour[card], centre[b]);
            QVERIFY2(own * 1.5 < other,
                     qPrintable(QStringLiteral("card %1: own colour at %2, AttrB %3 at %4")
                                    .arg(card)
                                    .arg(own)
                                    .arg(b + 1)
                                    .arg(other)));
        }
    }
}

void CardSheetsTest::shapes() {
    // Each card's symbols are recognised as the shape of its own AttrA group: nearer to that
    // group's mean silhouette than to either other group's, by half as much again.
    QFETCH(QString, file);
    QFETCH(int, view);
    const Cards39 cards = cardsOf(file, view);
    QVERIFY2(!cards.cells.isEmpty(), qPrintable(file));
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

void CardSheetsTest::symbolsStandOut() {
    // Where a card's symbols lie on the plain card, the view still shows them apart from the bare
    // face beneath, for every player. Their rim (the symbol pixels next to the face) holds a
    // contour that differs strongly from the face, so the silhouette reads; and their inside
    // differs from the face in its mean colour, so no symbol reads as a hole. CIE76.
    QFETCH(QString, file);
    QFETCH(int, view);
    const Cards39 plain = cardsOf(file, Plain);
    const Cards39 cards = cardsOf(file, view);
    QVERIFY2(!plain.cells.isEmpty() && !cards.cells.isEmpty(), qPrintable(file));
    constexpr std::array<Kind, 4> everyone{Kind::Normal, Kind::Deuteranopia, Kind::Protanopia,
                                           Kind::Tritanopia};
    std::array<double, 4> leastContour{1, 1, 1, 1};
    std::array<double, 4> leastInside{1e9, 1e9, 1e9, 1e9};
    for (int card = 0; card < PlayingCards; ++card) {
        const Mask& symbol = plain.masks[card];
        // The rim: symbol pixels within two pixels of the face; the inside: the rest.
        Mask inside = symbol;
        for (int step = 0; step < 2; ++step) {
            const Mask before = inside;
            for (int y = 1; y < Cell - 1; ++y)
                for (int x = 1; x < Cell - 1; ++x)
                    if (!before[y][x - 1] || !before[y][x + 1] || !before[y - 1][x] ||
                        !before[y + 1][x])
                        inside[y][x] = false;
        }
        for (Kind kind : everyone) {
            int rim = 0;
            int contour = 0;
            for (int y = 0; y < Cell; ++y) {
                for (int x = 0; x < Cell; ++x) {
                    if (!symbol[y][x] || inside[y][x]) continue;
                    ++rim;
                    contour += vision::deltaE76(vision::rgbOf(cards.cells[card].pixel(x, y)),
                                                vision::rgbOf(cards.face.pixel(x, y)),
                                                kind) >= ContourApart;
                }
            }
            leastContour[int(kind)] = std::min(leastContour[int(kind)], double(contour) / rim);
            leastInside[int(kind)] = std::min(
                leastInside[int(kind)], vision::deltaE76(meanColour(cards.cells[card], inside),
                                                         meanColour(cards.face, inside), kind));
        }
    }
    QStringList parts;
    for (Kind kind : everyone)
        parts << QStringLiteral("%1: contour %2 % of the rim, inside %3")
                     .arg(QLatin1String(vision::nameOf(kind)))
                     .arg(100 * leastContour[int(kind)], 0, 'f', 0)
                     .arg(leastInside[int(kind)], 0, 'f', 1);
    const QString report =
        QStringLiteral("%1 %2: %3")
            .arg(file, QLatin1String(Views[view].name), parts.join(QStringLiteral("; ")));
    qInfo("%s", qPrintable(report));
    for (Kind kind : everyone) {
        QVERIFY2(leastContour[int(kind)] >= ContourShare, qPrintable(report));
        QVERIFY2(leastInside[int(kind)] >= InsideApart, qPrintable(report));
    }
}

void CardSheetsTest::faceStaysEven() {
    // The view keeps each card's bare face even, with no blotches beside the symbols: nearly
    // all of its pixels in the symbols' area lie close to the face's mean colour.
    QFETCH(QString, file);
    QFETCH(int, view);
    const Cards39 plain = cardsOf(file, Plain);
    const Cards39 cards = cardsOf(file, view);
    QVERIFY2(!plain.cells.isEmpty() && !cards.cells.isEmpty(), qPrintable(file));
    double leastShare = 1;
    for (int card = 0; card < PlayingCards; ++card) {
        // The face around the symbols, keeping clear of their anti-aliased edges.
        Mask face{};
        for (int y = Interior.top(); y <= Interior.bottom(); ++y)
            for (int x = Interior.left(); x <= Interior.right(); ++x) {
                bool clear = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        clear = clear && !plain.masks[card][y + dy][x + dx];
                face[y][x] = clear;
            }
        const vision::Rgb mean = meanColour(cards.cells[card], face);
        int pixels = 0;
        int even = 0;
        for (int y = 0; y < Cell; ++y)
            for (int x = 0; x < Cell; ++x) {
                if (!face[y][x]) continue;
                ++pixels;
                even += vision::deltaE76(vision::rgbOf(cards.cells[card].pixel(x, y)), mean) <= 10;
            }
        leastShare = std::min(leastShare, double(even) / pixels);
    }
    qInfo("%s %s: %.1f %% of the face even", qPrintable(file), Views[view].name, 100 * leastShare);
    QVERIFY2(leastShare >= 0.95, qPrintable(QString::number(leastShare)));
}

void CardSheetsTest::occupiedSquareShows() {
    // The active card over a locked card is shaded: its face is visibly darker than the same
    // card's face on a free square, so the player sees that the square beneath is taken.
    QFETCH(QString, file);
    const Cards39 plain = cardsOf(file, Plain);
    const Cards39 shaded = cardsOf(file, ActiveOverLocked);
    QVERIFY2(!plain.cells.isEmpty() && !shaded.cells.isEmpty(), qPrintable(file));
    Mask interior{};
    for (int y = Interior.top(); y <= Interior.bottom(); ++y)
        for (int x = Interior.left(); x <= Interior.right(); ++x) interior[y][x] = true;
    const double drop = vision::labOf(meanColour(plain.face, interior)).L -
                        vision::labOf(meanColour(shaded.face, interior)).L;
    QVERIFY2(drop >= 10, qPrintable(QStringLiteral("the face darkens by %1 L*").arg(drop)));
}

void CardSheetsTest::lockedCardReturns() {
    // Once the active card moves on, the locked card beneath shows exactly as before, every
    // symbol intact, whichever card passed over it.
    QFETCH(QString, file);
    const QImage sheet = loadSheet(file);
    ActiveCardProof proof;
    QVERIFY2(proof.Load(sheetPath(file)), qPrintable(file));
    for (int16_t active = 0; active < Cards; ++active) {
        const int16_t locked = ActiveCardProof::LockedUnder(active);
        const QImage shown = proof.LockedAfterActiveLeft(active, locked);
        QVERIFY2(
            shown.convertToFormat(QImage::Format_RGB32) == cellOf(sheet, locked),
            qPrintable(QStringLiteral("card %1 after card %2 passed").arg(locked).arg(active)));
    }
}

QTEST_MAIN(CardSheetsTest)
#include "tst_cardsheets.moc"
