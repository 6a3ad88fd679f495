// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader reads it: the accessibility tree in every panel, the names of
// the controls, the values of the counters, the table rows and the squares, and the words for
// the cards of each skin.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "CardWords.h"
#include "ControlLabel.h"
#include "HighScores.h"
#include "PictureCanvas.h"
#include "SkinChooser.h"
#include "WindowAccessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Node {
    QString name;
    QString value;
    QAccessible::Role role;
    bool invisible;
};

// Every interface under the window, depth first, as a reader walking the tree finds them.
void Walk(QAccessibleInterface* at, QList<Node>& out) {
    for (int i = 0; i < at->childCount(); ++i) {
        QAccessibleInterface* child = at->child(i);
        if (!child) continue;
        out.push_back({child->text(QAccessible::Name), child->text(QAccessible::Value),
                       child->role(), bool(child->state().invisible)});
        Walk(child, out);
    }
}

QList<Node> Tree(QWidget* window) {
    QList<Node> nodes;
    Walk(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

// The value of the node named `name` that a reader can see; "<none>" when there is none, and a
// failure when there are several.
QString ValueOf(const QList<Node>& nodes, const QString& name) {
    QStringList values;
    for (const Node& node : nodes) {
        if (node.name == name && !node.invisible) values << node.value;
    }
    if (values.size() > 1) qWarning() << "several nodes named" << name << values;
    return values.size() == 1 ? values.front() : QStringLiteral("<none>");
}

bool Visible(const QList<Node>& nodes, const QString& name) {
    for (const Node& node : nodes) {
        if (node.name == name && !node.invisible) return true;
    }
    return false;
}

QString Value(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
}

WindowAccessibility* Access(WindowFixture& f) {
    return f.game->findChild<WindowAccessibility*>();
}

} // namespace

class WindowAccessTest : public QObject {
    Q_OBJECT

private slots:
    void cardWords_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("words");
        // Shape card / 12, colour card % 3, quantity (card / 3) % 4 + 1.
        QTest::newRow("sea, one") << "sea" << 0 << "one blue circle";
        QTest::newRow("sea, two triangles") << "sea" << 27 << "two blue triangles";
        QTest::newRow("sea, four") << "sea" << 11 << "four navy circles";
        QTest::newRow("letter case") << "Sea" << 12 << "one blue square";
        QTest::newRow("spruce plural") << "spruce" << 4 << "two amber leaves";
        QTest::newRow("stamps") << "stamps" << 35 << "four blue bolts";
        QTest::newRow("starlight") << "starlight" << 16 << "two gold sparkles";
        QTest::newRow("sweets") << "sweets" << 6 << "three red hearts";
        QTest::newRow("velvet") << "velvet" << 26 << "one black heart";
        QTest::newRow("eraser") << "sea" << 38 << "eraser";
        QTest::newRow("dropped skin") << "mine" << 23 << "four of shape 2 in colour 3";
        QTest::newRow("dropped, eraser") << "mine" << 36 << "eraser";
        QTest::newRow("no card") << "sea" << 39 << "unknown card";
    }
    void cardWords() {
        QFETCH(QString, skin);
        QFETCH(int, card);
        QFETCH(QString, words);
        QCOMPARE(CardWords::Describe(int16_t(card), CardWords::ForSkin(skin)), words);
    }

    // Each panel as a reader finds it: the panel's own controls, named, the others hidden.
    void panels() {
        WindowFixture f;
        QList<Node> tree = Tree(f.game.get());
        for (const char* name : {"play", "menu", "help", "high scores", "exit", "minimise"})
            QVERIFY2(Visible(tree, name), name);
        for (const char* name : {"demo", "more help", "mouse moving", "mouse, left button",
                                 "mouse, right button", "an active card", "an eraser"})
            QVERIFY2(Visible(tree, name), name);
        QVERIFY(!Visible(tree, "row 1, column 1"));

        f.game->imgButton_Click(1);
        tree = Tree(f.game.get());
        QCOMPARE(ValueOf(tree, "level"), QString("practice"));
        QCOMPARE(ValueOf(tree, "skin"), QString("sea"));
        QCOMPARE(ValueOf(tree, "skin place 1"), QString("sea"));
        QCOMPARE(ValueOf(tree, "skin place 2"), QString("empty"));
        QCOMPARE(ValueOf(tree, "practice"), QString("chosen"));
        QCOMPARE(ValueOf(tree, "master"), QString(""));
        QVERIFY(!Visible(tree, "demo"));
        QVERIFY(Visible(tree, "smaller window") && Visible(tree, "larger window"));
        QCOMPARE(ValueOf(tree, "window size"), QString("100 %"));
        QTest::mouseClick(Controls(*f.game).lblZoomIn, Qt::LeftButton);
        QCOMPARE(ValueOf(Tree(f.game.get()), "window size"), QString("125 %"));
        QTest::mouseClick(Controls(*f.game).lblZoomOut, Qt::LeftButton);
        f.game->lblClass_Click(4);
        tree = Tree(f.game.get());
        QCOMPARE(ValueOf(tree, "level"), QString("master"));
        QCOMPARE(ValueOf(tree, "master"), QString("chosen"));
        QCOMPARE(ValueOf(tree, "practice"), QString(""));
        QVERIFY(
            QAccessible::queryAccessibleInterface(Controls(*f.game).lblClass[4])->state().checked);
        QVERIFY(
            !QAccessible::queryAccessibleInterface(Controls(*f.game).lblClass[0])->state().checked);

        f.game->imgButton_Click(3);
        tree = Tree(f.game.get());
        for (int r = 1; r <= 4; ++r) // the rows a new table starts with
            QCOMPARE(ValueOf(tree, QStringLiteral("high score %1").arg(r)),
                     QString("no name, \u2013, 0"));
        QVERIFY(HighScores::EnterHighScore("Dora", "31/12/2026", "1,234"));
        f.game->imgButton_Click(3);
        tree = Tree(f.game.get());
        QCOMPARE(ValueOf(tree, "high score 1"), QString("Dora, 31/12/2026, 1,234"));
        QVERIFY(!Visible(tree, "level"));
    }

    // During a game: the counters, the squares and the preview, and each value as it changes.
    void board() {
        WindowFixture f;
        f.Play(0, 27, 11); // two blue triangles, then four navy circles
        QList<Node> tree = Tree(f.game.get());
        QCOMPARE(ValueOf(tree, "row 4, column 1"), QString("active card: two blue triangles"));
        QCOMPARE(ValueOf(tree, "row 1, column 1"), QString("empty"));
        QCOMPARE(ValueOf(tree, "next card"), QString("four navy circles"));
        QCOMPARE(ValueOf(tree, "score"), QString("0"));
        // Readers on the desktop's bus find the value in the description.
        QAccessibleInterface* square =
            QAccessible::queryAccessibleInterface(Controls(*f.game).picMat[12]);
        QCOMPARE(square->text(QAccessible::Description), square->text(QAccessible::Value));
        QCOMPARE(ValueOf(tree, "cards left"), QString("100"));
        QCOMPARE(ValueOf(tree, "game level"), QString("practice"));
        QVERIFY(!Visible(tree, "game state"));
        QVERIFY(!Visible(tree, "demo"));

        f.Key(Qt::Key_Up); // the card moves: both squares say so
        QCOMPARE(Value(Controls(*f.game).picMat[12]), QString("empty"));
        QCOMPARE(Value(Controls(*f.game).picMat[8]), QString("active card: two blue triangles"));
        f.random.Append(0);
        f.Key(Qt::Key_Space);
        QCOMPARE(Value(Controls(*f.game).picMat[8]), QString("locked: two blue triangles"));
        QCOMPARE(Value(Controls(*f.game).picMat[12]), QString("active card: four navy circles"));
        QCOMPARE(Value(Controls(*f.game).picPreview), QString("one blue circle"));
        QCOMPARE(Value(Controls(*f.game).lblCardsLeft), QString("99"));
        f.Key(Qt::Key_Up); // onto the locked card
        QCOMPARE(Value(Controls(*f.game).picMat[8]),
                 QString("active card: four navy circles, over locked: two blue triangles"));

        f.Key(Qt::Key_P);
        for (int s = 0; s < 16; ++s)
            QCOMPARE(Value(Controls(*f.game).picMat[s]), QString("covered"));
        QCOMPARE(Value(Controls(*f.game).picPreview),
                 QString("one blue circle")); // the preview stays
        QCOMPARE(ValueOf(Tree(f.game.get()), "game state"), QString("Paused \u2013 P to resume"));
        f.Key(Qt::Key_P);
        QVERIFY(!Visible(Tree(f.game.get()), "game state"));
        QCOMPARE(Value(Controls(*f.game).picMat[8]),
                 QString("active card: four navy circles, over locked: two blue triangles"));
    }

    // A game to its end as a reader hears it: a line scores and the score is announced once,
    // the covered board, the name entry, and the new row in the table.
    void gameToTheTable() {
        WindowFixture f;
        WindowAccessibility* access = Access(f);
        QVERIFY(access);
        // Row 3 of the bottom line shares a shape: 4 x 10 x 2 = 80 points at junior.
        f.Play(1, 0, 4);
        f.Draws({11, 7, 20, 21, 22});
        access->Refresh(); // what a reader that starts listening now hears first
        QList<QPair<QObject*, QString>> heard;
        int descriptionsOfScore = 0;
        access->SetAnnouncer([&](QAccessibleEvent& event) {
            if (event.type() == QAccessible::DescriptionChanged &&
                event.object() == Controls(*f.game).lblScore)
                ++descriptionsOfScore;
            if (event.type() == QAccessible::ValueChanged)
                heard.push_back(
                    {event.object(),
                     static_cast<QAccessibleValueChangeEvent&>(event).value().toString()});
        });
        const auto heardOf = [&heard](QObject* object) {
            QStringList values;
            for (const auto& [from, value] : heard) {
                if (from == object) values << value;
            }
            return values;
        };
        f.Key(Qt::Key_Space);
        access->Refresh();
        QCOMPARE(heardOf(Controls(*f.game).lblCardsLeft), QStringList{"99"});
        QCOMPARE(heardOf(Controls(*f.game).picMat[12]),
                 QStringList{"active card: two yellow circles, over "
                             "locked: one blue circle"});
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Space);
        for (int squares : {2, 3}) { // to 14 and 15, over the cards locked already
            for (int k = 0; k < squares; ++k) f.Key(Qt::Key_Right);
            f.Key(Qt::Key_Space);
        }
        QCOMPARE(Controls(*f.game).lblScore->text(), QString("80"));
        QCOMPARE(Value(Controls(*f.game).lblScore), QString("80"));
        QCOMPARE(Value(Controls(*f.game).lblSerieScore), QString("80"));
        QCOMPARE(Value(Controls(*f.game).picMat[13]), QString("empty")); // the line is gone
        access->Refresh();
        QCOMPARE(heardOf(Controls(*f.game).lblScore), QStringList{"80"});
        QCOMPARE(descriptionsOfScore, 1); // what the desktop's bus passes on to readers
        heard.clear();
        access->Refresh(); // nothing changed since
        QVERIFY(heard.isEmpty());

        f.Card().CardsUsed(99);
        f.Key(Qt::Key_Space);
        QVERIFY(Controls(*f.game).picEnterName->isVisible());
        for (int s = 0; s < 16; ++s)
            QCOMPARE(Value(Controls(*f.game).picMat[s]), QString("covered"));
        QCOMPARE(Value(Controls(*f.game).picPreview), QString("covered"));
        QTest::keyClicks(Controls(*f.game).txtName, "Dora");
        QList<Node> tree = Tree(f.game.get());
        QVERIFY(Visible(tree, "new high score"));
        QCOMPARE(ValueOf(tree, "your name"), QString("Dora"));
        QVERIFY(Visible(tree, "OK"));
        QTest::mouseClick(Controls(*f.game).cmdOk, Qt::LeftButton);

        tree = Tree(f.game.get());
        QVERIFY(!Visible(tree, "your name"));
        QCOMPARE(ValueOf(tree, "high score 1"),
                 "Dora, " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                     ", 80");
        QCOMPARE(ValueOf(tree, "high score 2"), QString("no name, \u2013, 0"));
    }

    // Once a reader listens, a change is announced without anyone asking, until it stops.
    void listeningReaderHearsChanges() {
        WindowFixture f;
        f.Play(0, 27, 11);
        WindowAccessibility* access = Access(f);
        QStringList heard;
        access->SetAnnouncer([&](QAccessibleEvent& event) {
            if (event.object() == Controls(*f.game).picMat[8] &&
                event.type() == QAccessible::ValueChanged)
                heard << static_cast<QAccessibleValueChangeEvent&>(event).value().toString();
        });
        access->accessibilityActiveChanged(true);
        f.Key(Qt::Key_Up);
        QTRY_COMPARE(heard, QStringList{"active card: two blue triangles"});
        access->accessibilityActiveChanged(false);
        f.Key(Qt::Key_Down);
        QTest::qWait(600);
        QCOMPARE(heard, QStringList{"active card: two blue triangles"});
    }

    // The cards read in the words of the skin chosen; a dropped skin of unknown name reads
    // them by number.
    void skinWords() {
        WindowFixture f({"sea.png", "velvet.png", "mine.png"});
        const auto choose = [&f](const QString& file) {
            f.game->imgButton_Click(1);
            for (int16_t t = 0; t < SkinChooser::ThumbnailCount; ++t) {
                if (f.game->Skins()->picSkin(t).Tag() == file) f.game->Skins()->picSkin_MouseUp(t);
            }
        };
        choose("velvet.png");
        QCOMPARE(Value(Controls(*f.game).Picture1), QString("velvet"));
        QStringList places;
        for (PictureCanvas* thumbnail : Controls(*f.game).Picture1->findChildren<PictureCanvas*>())
            places << Value(thumbnail);
        QCOMPARE(places.mid(0, 4), (QStringList{"mine", "sea", "velvet", "empty"}));
        QStringList checked; // what a reader says of each: the chosen one is checked
        for (PictureCanvas* thumbnail :
             Controls(*f.game).Picture1->findChildren<PictureCanvas*>()) {
            if (QAccessible::queryAccessibleInterface(thumbnail)->state().checked)
                checked << Value(thumbnail);
        }
        QCOMPARE(checked, QStringList{"velvet"});
        f.Play(0, 26, 36);
        QCOMPARE(Value(Controls(*f.game).picMat[12]), QString("active card: one black heart"));
        QCOMPARE(Value(Controls(*f.game).picPreview), QString("eraser"));

        choose("mine.png");
        f.Play(0, 23, 0);
        QCOMPARE(Value(Controls(*f.game).picMat[12]),
                 QString("active card: four of shape 2 in colour 3"));
        QCOMPARE(Value(Controls(*f.game).picPreview), QString("one of shape 1 in colour 1"));
    }
};

QTEST_MAIN(WindowAccessTest)
#include "tst_window_access.moc"
