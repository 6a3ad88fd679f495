// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mockup.h"

#include "ArtStyle.h"
#include "Skins.h"
#include "WindowArt.h"

#include "QuatreloArt.h"

#include <QDir>
#include <QMap>

namespace art {

namespace {

// Puts the generated art together into still pictures of the window. writeMockups describes each
// moment as a Scene, and paintWindow paints it from the background up to the pointer on a canvas
// of this size, then doubles the result. Cards come from a skin's sheet: cell cuts one out,
// squareContent shades and frames it, and drawSquare sets it in its border. The sheets and the
// thumbnail strip are enlarged and saved beside the windows.
constexpr QSize Client{399, 414};

// Cells run left to right in rows of three, so card 16 is column 1, row 5.
QImage cell(const QImage& sheet, int card) {
    return sheet.copy((card % 3) * CellSize, (card / 3) * CellSize, CellSize, CellSize);
}

// The square views draw their marks in mask mode: every touched pixel becomes pixel AND pen.
void maskRect(QImage& image, const QRect& area, QRgb pen) {
    // QRect's bottom() and right() are the last row and column inside it, hence <=. Nothing is
    // clipped here, so the area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            image.setPixel(x, y, (image.pixel(x, y) & pen) | 0xff000000u);
}

// Builds the inside of one square. A negative card leaves it white, and the opaque format gives
// the masks whole pixels to work on.
QImage squareContent(const QImage& sheet, int card, bool active, bool shaded) {
    QImage content =
        filledImage(CellSize, CellSize, Qt::white).convertToFormat(QImage::Format_RGB32);
    if (card >= 0) {
        QPainter p(&content);
        p.drawImage(0, 0, cell(sheet, card));
    }
    // 200 is binary 11001000, so a channel keeps only its bits 128, 64 and 8: 250 becomes 200 and
    // 140 becomes 136.
    if (shaded) maskRect(content, QRect(0, 0, 60, 60), qRgb(200, 200, 200));
    if (active) {
        // ANDing with pure red clears green and blue but leaves red as it was: white turns red,
        // while (40, 140, 225) becomes (40, 0, 0). The bars overlap at the corners without harm,
        // since a second AND changes nothing.
        const QRgb red = qRgb(255, 0, 0);
        maskRect(content, QRect(1, 1, 58, 3), red);
        maskRect(content, QRect(1, 56, 58, 3), red);
        maskRect(content, QRect(1, 1, 3, 58), red);
        maskRect(content, QRect(56, 1, 3, 58), red);
    }
    return content;
}

void drawSquare(QPainter& p, const QRect& outer, const QImage& content) {
    // A sunken two-pixel border around the 60 x 60 drawing area.
    p.fillRect(outer, QColor(255, 255, 255));
    // The dark lines stop one pixel short, so the white fill below stays visible as the last
    // column and the last row.
    p.fillRect(QRect(outer.left(), outer.top(), outer.width() - 1, 1), QColor(128, 128, 128));
    p.fillRect(QRect(outer.left(), outer.top(), 1, outer.height() - 1), QColor(128, 128, 128));
    p.fillRect(QRect(outer.left() + 1, outer.top() + 1, outer.width() - 3, 1), QColor(64, 64, 64));
    p.fillRect(QRect(outer.left() + 1, outer.top() + 1, 1, outer.height() - 3), QColor(64, 64, 64));
    p.fillRect(QRect(outer.left() + 1, outer.bottom() - 1, outer.width() - 2, 1),
               QColor(212, 208, 200));
    p.fillRect(QRect(outer.right() - 1, outer.top() + 1, 1, outer.height() - 2),
               QColor(212, 208, 200));
    // With a 64 x 64 outer rectangle the content covers pixels 2 to 61 both ways, hiding the rest
    // of the white fill.
    p.drawImage(outer.left() + 2, outer.top() + 2, content);
}

// Squares are 64 wide with a gap of 2, numbered row by row: square 13 is column 1, row 3, offset
// by (66, 198).
QRect squareRect(int square) {
    return QRect(layout::boardPanel.left() + 66 * (square % 4),
                 layout::boardPanel.top() + 66 * (square / 4), 64, 64);
}

// What one picture shows. A value of -1 means none for the squares, cards, button and pointer;
// timeUsed is a fraction from 0 to 1.
struct Scene {
    QMap<int, int> locked; // square -> card
    int activeSquare = -1;
    int activeCard = -1;
    int nextCard = -1;
    bool paused = false;
    bool help = false;
    qreal timeUsed = 0;
    QString cardsLeft = QStringLiteral("0");
    QString score = QStringLiteral("0");
    QPoint pointer{-1, -1};
    int pressed = -1;
};

QImage paintWindow(const Scene& scene, const QImage& sheet) {
    const QImage background = paintBackground();
    QImage window = filledImage(Client.width(), Client.height(), palette::base);
    QPainter p(&window);
    prepare(p);
    p.drawImage(0, 0, background);

    // The help page takes the place of the sixteen squares: it paints over the panels and no
    // square is drawn.
    if (scene.help) {
        const QPoint o = layout::panels.topLeft();
        p.fillRect(layout::panels, palette::base);
        p.setFont(Fonts::tahoma(11, false));
        p.setPen(Qt::black);
        p.drawText(QRect(o + QPoint(10, 12), QSize(250, 40)), Qt::AlignLeft,
                   QStringLiteral("Line up cards by : color, shape, quantity or series \n1,2,3,4. "
                                  "For high score make multiple combinations"));
        for (int i = 0; i < 3; ++i) p.drawImage(o + layout::mouse[i], paintMouse(i));
        const int captionX[3] = {22, 102, 172};
        const char* captions[3] = {"move card", "lock card", "pause/resume"};
        // drawText at a point places the baseline there, so the font's rise, 11 here, is added to
        // the top of the line.
        for (int i = 0; i < 3; ++i)
            p.drawText(o + QPoint(captionX[i], 106 + 11), QString::fromLatin1(captions[i]));
        p.drawImage(o + layout::activeCard, paintActiveCard());
        p.drawText(o + QPoint(44, 196 + 11), QStringLiteral("active card"));
        p.drawImage(o + layout::erasor, paintErasor());
        p.drawText(o + QPoint(170, 198 + 11), QStringLiteral("erasor"));
        for (int x : {56, 152}) {
            p.fillRect(QRect(o + QPoint(x, 222), QSize(51, 23)), QColor(239, 239, 239));
            p.setPen(QColor(120, 120, 120));
            // A stroked rectangle comes out one pen width larger than its size, so 50 x 22
            // outlines the 51 x 23 fill exactly.
            p.drawRect(QRect(o + QPoint(x, 222), QSize(50, 22)));
            p.setPen(Qt::black);
            p.drawText(QRect(o + QPoint(x, 222), QSize(51, 23)), Qt::AlignCenter,
                       x == 56 ? QStringLiteral("more") : QStringLiteral("demo"));
        }
    } else {
        for (int s = 0; s < 16; ++s) {
            int card = scene.locked.value(s, -1);
            bool active = false;
            bool shaded = false;
            // Pausing hides the whole board: each square shows card 36, whether locked, empty or
            // active, and no red frame is drawn.
            if (scene.paused) {
                card = 36;
            } else if (s == scene.activeSquare) {
                // Must be read before card is replaced. In the game scene square 13 holds card 7,
                // so the active card 37 drawn over it is shaded.
                shaded = card >= 0;
                card = scene.activeCard;
                active = true;
            }
            drawSquare(p, squareRect(s), squareContent(sheet, card, active, shaded));
        }
    }

    if (scene.timeUsed > 0) {
        p.fillRect(layout::timeBar, QColor(64, 64, 64));
        // The light part grows downwards from the top: at 0.4 it covers the upper two fifths of
        // the bar.
        p.fillRect(QRectF(layout::timeBar.left(), layout::timeBar.top(), layout::timeBar.width(),
                          layout::timeBar.height() * scene.timeUsed),
                   QColor(224, 224, 224));
    }
    if (scene.nextCard >= 0)
        drawSquare(p, layout::preview, squareContent(sheet, scene.nextCard, false, false));
    if (scene.help) {
        p.setFont(Fonts::tahoma(11, false));
        p.setPen(Qt::white);
        p.drawText(layout::preview.topLeft() + layout::nextCardLabel + QPoint(0, 11),
                   QStringLiteral("next card"));
    }

    p.setPen(Qt::black);
    p.setFont(Fonts::tahoma(12, true));
    p.drawText(layout::cardsLeft + QPoint(0, 12), scene.cardsLeft);
    p.setFont(Fonts::display(19));
    p.drawText(layout::score + QPoint(0, 18), scene.score);
    p.setFont(Fonts::tahoma(11, false));
    p.drawText(layout::compete.topLeft() + QPoint(0, 11),
               QStringLiteral("Come and compete online at "));
    p.setPen(QColor(0, 0, 192));
    p.drawText(layout::address.topLeft() + QPoint(0, 11), QStringLiteral("quatrelo.example/play"));

    p.drawImage(layout::column.topLeft(),
                paintButtonColumn(background, scene.pressed < 0 ? -1 : scene.pressed));
    p.drawImage(layout::minimise.topLeft(), paintMinimise());
    p.drawImage(layout::sound.topLeft(), paintSound(true, KeyLook::Rest));
    p.drawImage(layout::exit.topLeft(), paintExit());
    p.drawImage(layout::webLink.topLeft(), paintWebLink());
    // Drawn last to lie above everything. Subtracting the hot spot puts the pointer's active
    // pixel, not its corner, on the given position.
    if (scene.pointer.x() >= 0)
        p.drawImage(scene.pointer - QuatreloArt::pointerHotSpot, paintPointer());
    p.end();
    // Fast transformation repeats pixels without blending, so each becomes a crisp 2 x 2 block and
    // the picture measures 798 x 828.
    return window.scaled(window.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage thumbnails() {
    // Each skin's thumbnail: cell 0 from 12 pixels inside, in a 39 x 41 box, four times larger.
    const QList<Skin>& all = skins();
    QImage strip = filledImage(60 * int(all.size()), 60, palette::base);
    QPainter p(&strip);
    for (int i = 0; i < all.size(); ++i) {
        QImage thumb = filledImage(39, 41, Qt::white);
        QPainter t(&thumb);
        // The negative offset brings cell pixels 12 to 50 across and 12 to 52 down into the box;
        // the rest falls outside it.
        t.drawImage(-12, -12, cell(paintSheet(all[i]), 0));
        t.end();
        p.drawImage(60 * i + 10, 9, thumb);
    }
    p.end();
    return strip.scaled(strip.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// The skin list must not be empty, since its first entry supplies the shared sheet. Each save runs
// even after an earlier one has failed, and a folder that could not be made shows up as failed
// saves.
bool writeMockups(const QString& folder) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    const QImage sheet = paintSheet(skins().first());
    bool ok = true;

    Scene game;
    // Square 13 is locked and also active below, so the picture includes a shaded card; five
    // squares stay empty.
    game.locked = {{0, 4},   {1, 16}, {2, 27},  {5, 9},  {6, 25}, {9, 14},
                   {10, 33}, {13, 7}, {15, 20}, {3, 35}, {8, 0}};
    game.activeSquare = 13;
    game.activeCard = 37;
    game.nextCard = 10;
    game.timeUsed = 0.4;
    game.cardsLeft = QStringLiteral("87");
    game.score = QStringLiteral("1250");
    game.pointer = QPoint(150, 280);
    game.pressed = -1;
    // The skin's file name brings its extension along, as in mockup-game-sea.png, and save picks
    // the format from it.
    for (const Skin& skin : skins())
        ok &= paintWindow(game, paintSheet(skin))
                  .save(dir.filePath(QStringLiteral("mockup-game-") + skin.fileName));

    Scene help;
    help.help = true;
    help.pointer = QPoint(370, 170);
    help.pressed = 2;
    // This scene draws neither squares nor a next card, so no cell of the sheet is used and one
    // picture is enough.
    ok &= paintWindow(help, sheet).save(dir.filePath(QStringLiteral("mockup-help.png")));

    // A copy, so the time bar, the score and the next card stay as in the game picture.
    Scene paused = game;
    paused.paused = true;
    paused.pointer = QPoint(-1, -1);
    ok &= paintWindow(paused, sheet).save(dir.filePath(QStringLiteral("mockup-paused.png")));

    for (const Skin& skin : skins()) {
        const QImage s = paintSheet(skin);
        ok &= s.scaled(s.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .save(dir.filePath(QStringLiteral("mockup-sheet-") + skin.fileName));
    }
    ok &= thumbnails().save(dir.filePath(QStringLiteral("mockup-thumbnails.png")));
    return ok;
}

} // namespace art
