// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's boxed texts: the list the start-up font check measures is the window's own
// (same texts, same fonts, same rooms), and the window draws them in the game's fonts whatever
// interface font the desktop has.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "BoxedTexts.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return {};
}

QRect RoomInPixels(const QRect& twips) {
    return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A large interface font, as a player may choose for the desktop.
        QFont large = QApplication::font();
        large.setPointSizeF(14);
        QApplication::setFont(large);
    }

    void cleanup() { QApplication::setFont(QFont()); }

    // Some texts show only in some states: the level chosen, the board paused or over. Each
    // is looked for in every state the window is put in.
    void boxedTextsAreTheWindowsOwn() {
        WindowFixture f;
        frmGame& w = *f.game;
        struct Shown {
            QString text;
            QFont font;
            QRect geometry;
            QSize hint;
            bool label;
        };
        std::vector<Shown> shown;
        const auto look = [&] {
            for (const QWidget* widget : w.findChildren<QWidget*>()) {
                shown.push_back({TextOf(widget), widget->font(), widget->geometry(),
                                 widget->sizeHint(),
                                 qobject_cast<const QLabel*>(widget) != nullptr});
            }
        };
        look();
        for (int16_t level = 0; level < LevelCount; ++level) {
            w.lblClass_Click(level);
            look();
        }
        f.Play(0, 0, 4);
        f.Key(Qt::Key_P);
        look();
        f.Key(Qt::Key_P);
        f.Card().CardsUsed(99);
        f.Draws({11});
        f.Key(Qt::Key_Space); // the deck's last card, for no place in the table
        QCOMPARE(w.Play().Current(), PlayState::State::Over);
        look();
        for (const BoxedText& boxed : BoxedTexts()) {
            const QRect room = RoomInPixels(boxed.Room);
            const Shown* match = nullptr;
            for (const Shown& widget : shown) {
                if (widget.text == boxed.Text && widget.font == boxed.Font &&
                    room.contains(widget.geometry))
                    match = &widget;
            }
            QVERIFY2(match != nullptr,
                     qPrintable(QStringLiteral("no \"%1\" in %2 pt inside %3,%4 %5x%6")
                                    .arg(boxed.Text)
                                    .arg(boxed.Font.pointSizeF())
                                    .arg(room.x())
                                    .arg(room.y())
                                    .arg(room.width())
                                    .arg(room.height())));
            // A label sized to its text shows all of it inside the room.
            if (match->label)
                QVERIFY2(match->hint.width() <= room.width() &&
                             match->hint.height() <= room.height(),
                         qPrintable(boxed.Text));
        }
    }

    void nameEntryKeepsTheGameFonts() {
        WindowFixture f;
        const QFont interfaceFont = QApplication::font();
        for (const QWidget* control : {static_cast<QWidget*>(Controls(*f.game).txtName),
                                       static_cast<QWidget*>(Controls(*f.game).cmdOk),
                                       static_cast<QWidget*>(Controls(*f.game).cmdPrint)}) {
            QVERIFY(control->font() != interfaceFont);
            QCOMPARE(control->font().pointSizeF(), 8.25);
        }
        // A name typed in fits the box's height.
        const QFontMetrics metrics(Controls(*f.game).txtName->font());
        QVERIFY(metrics.height() < Controls(*f.game).txtName->height());
    }
};

WINDOW_TEST_MAIN(WindowTextsTest)
#include "tst_window_texts.moc"
