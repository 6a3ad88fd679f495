// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the player's size: the keys and the menu panel's buttons, the steps and their
// limits, the refusal during the name entry, the size kept across a restart (and a settings
// file that is not ours set aside), the window kept on its screen, and the window at each size
// as the screen shows it, pixel for pixel against the same window on a desktop scaled by as
// much (QT_SCALE_FACTOR).

#include "WindowControls.h"
#include "WindowFixture.h"
#include "ZoomScreen.h"

#include "ControlLabel.h"
#include "RulesWindow.h"
#include "ScreenZoom.h"
#include "ShapeWidget.h"
#include "Twips.h"
#include "UserSettings.h"
#include "WindowColours.h"
#include "WindowLayout.h"
#include "WindowZoom.h"
#include "frmInfo.h"
#include "mdlFontSize.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QWindow>

using State = PlayState::State;

namespace {

// A window whose settings already hold `percent` when it is made.
std::unique_ptr<WindowFixture> WindowAt(int percent) {
    return std::make_unique<WindowFixture>(QStringList{"sea.png"}, QStringList{},
                                           [percent](WindowServices&) {
                                               if (percent != 100)
                                                   UserSettings::SetZoomPercent(percent);
                                           });
}

// The window's size on the display, in device pixels.
QSize NativeSize(QWidget& window) {
    return window.windowHandle()->geometry().size() * window.devicePixelRatioF();
}

QSize Zoomed(int percent) {
    return QSize(qRound(399 * percent / 100.0), qRound(411 * percent / 100.0));
}

QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class WindowZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QCOMPARE(ScreenZoom::Percent(), 100); }
    // Every case leaves the window at its own size for the next one.
    void cleanup() { ScreenZoom::SetPercent(100); }

    void keys_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("want");
        const int ctrl = Qt::ControlModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Ctrl+plus") << 100 << int(Qt::Key_Plus) << ctrl << 125;
        QTest::newRow("Ctrl+plus typed with Shift")
            << 100 << int(Qt::Key_Plus) << (ctrl | int(Qt::ShiftModifier)) << 125;
        QTest::newRow("Ctrl+=") << 125 << int(Qt::Key_Equal) << ctrl << 150;
        QTest::newRow("Ctrl+keypad plus") << 150 << int(Qt::Key_Plus) << (ctrl | keypad) << 175;
        QTest::newRow("Ctrl+plus from 200") << 200 << int(Qt::Key_Plus) << ctrl << 250;
        QTest::newRow("Ctrl+plus at 300 is refused") << 300 << int(Qt::Key_Plus) << ctrl << 300;
        QTest::newRow("Ctrl+minus") << 300 << int(Qt::Key_Minus) << ctrl << 250;
        QTest::newRow("Ctrl+keypad minus") << 125 << int(Qt::Key_Minus) << (ctrl | keypad) << 100;
        QTest::newRow("Ctrl+minus at 100 is refused") << 100 << int(Qt::Key_Minus) << ctrl << 100;
        QTest::newRow("Ctrl+0") << 250 << int(Qt::Key_0) << ctrl << 100;
        QTest::newRow("Ctrl+0 at 100") << 100 << int(Qt::Key_0) << ctrl << 100;
        QTest::newRow("plus alone is no key") << 150 << int(Qt::Key_Plus) << 0 << 150;
        QTest::newRow("Ctrl+Alt+minus is no key")
            << 150 << int(Qt::Key_Minus) << (ctrl | int(Qt::AltModifier)) << 150;
    }
    // Each key from each start: the window's size on the display, its pictures' drawings, the
    // menu panel's figure, the snapshot and the settings follow; a change clicks as the menu's
    // buttons do, a refusal is silent.
    void keys() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, want);
        auto f = WindowAt(start);
        QCOMPARE(ScreenZoom::Percent(), start);
        f->sounds.Clear();
        QTest::keyClick(f->game.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        frmGame& w = *f->game;
        QCOMPARE(ScreenZoom::Percent(), want);
        QCOMPARE(w.Snapshot().ZoomPercent, int16_t(want));
        QCOMPARE(w.devicePixelRatioF(), want / 100.0);
        QCOMPARE(w.size(), WindowLayout::WindowSize);
        QCOMPARE(NativeSize(w), Zoomed(want));
        // The button column's drawing for the new ratio, covering its layout size one to one.
        const QPixmap column = Controls(w).Image2->pixmap();
        QCOMPARE(column.devicePixelRatio(), want / 100.0);
        QCOMPARE(column.deviceIndependentSize().toSize(), QSize(51, 194));
        QCOMPARE(Controls(w).lblZoom->text(), QStringLiteral("%1 %").arg(want));
        QCOMPARE(UserSettings::ZoomPercent(), want);
        QCOMPARE(f->Sounds(), want == start ? IntList{} : IntList{Sounds::MenuClick});
    }

    // The menu panel's buttons step as the keys do; one that can go no further loses its
    // frame and dims, still legible.
    void menuButtons() {
        auto f = WindowAt(250);
        frmGame& w = *f->game;
        w.imgButton_Click(1);
        const auto& c = Controls(w);
        QVERIFY(c.lblZoomIn->isVisibleTo(&w) && c.shpZoomIn->isVisibleTo(&w));
        QTest::mouseClick(c.lblZoomIn, Qt::LeftButton);
        QCOMPARE(ScreenZoom::Percent(), 300);
        QVERIFY(!c.shpZoomIn->isVisibleTo(&w));
        QCOMPARE(TextColour(c.lblZoomIn), WindowColours::Unusable);
        QTest::mouseClick(c.lblZoomIn, Qt::LeftButton);
        QCOMPARE(ScreenZoom::Percent(), 300);
        QVERIFY(c.shpZoomOut->isVisibleTo(&w));
        QCOMPARE(TextColour(c.lblZoomOut), WindowColours::DarkBlue);
        for (int want : {250, 200, 175, 150, 125, 100}) {
            QTest::mouseClick(c.lblZoomOut, Qt::LeftButton);
            QCOMPARE(ScreenZoom::Percent(), want);
            QCOMPARE(c.lblZoom->text(), QStringLiteral("%1 %").arg(want));
        }
        QVERIFY(!c.shpZoomOut->isVisibleTo(&w));
        QCOMPARE(TextColour(c.lblZoomOut), WindowColours::Unusable);
        QVERIFY(c.shpZoomIn->isVisibleTo(&w));
        QCOMPARE(w.VisiblePanel(), PanelIndex(Panel::Menu));
    }

    // The hand pointer of the main window and of a rules window already open takes the
    // drawing for the new ratio.
    void pointersFollow() {
        auto f = WindowAt(100);
        RulesWindow rules(f->dir.path(), &f->sounds);
        rules.Open(f->game.get());
        QVERIFY(rules.Window());
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f->game.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(ScreenZoom::Percent(), 200);
        QCOMPARE(Controls(*f->game).Image1->cursor().pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(rules.Window()->imgButton->cursor().pixmap().devicePixelRatio(), 2.0);
        rules.Window()->close();
    }

    // The name entry holds the menu: no size key and no call through the front door changes
    // the size, and none reaches the name box.
    void refusedDuringTheNameEntry() {
        auto f = WindowAt(150);
        f->Play(1, 5, 6);
        f->Draws({7});
        f->Card().CardsUsed(99);
        f->Card().Score(500);
        f->Key(Qt::Key_Space);
        QCOMPARE(f->game->Play().Current(), State::NameEntry);
        QLineEdit* box = Controls(*f->game).txtName;
        box->setText(QStringLiteral("Ada"));
        for (auto [key, modifiers] : {std::pair{Qt::Key_Plus, Qt::ControlModifier},
                                      {Qt::Key_Minus, Qt::ControlModifier},
                                      {Qt::Key_0, Qt::ControlModifier}}) {
            QTest::keyClick(box, key, modifiers);
        }
        f->game->ChangeSize(WindowDoor::Zoom::Larger);
        QCOMPARE(ScreenZoom::Percent(), 150);
        QCOMPARE(box->text(), QStringLiteral("Ada"));
        QCOMPARE(f->game->Play().Current(), State::NameEntry);
    }

    // The size chosen in one run is the next run's before its first frame, pictures drawn for
    // it from the start; a size the settings cannot hold as ours is set aside when the next
    // size is kept.
    void keptAcrossARestart() {
        QTemporaryDir home;
        const QString table = home.path() + "/registry.json";
        const auto sharing = [&table](WindowServices&) { mdlRegistry::SetStoreFile(table); };
        {
            WindowFixture first({"sea.png"}, {}, sharing);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(first.game.get(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(ScreenZoom::Percent(), 175);
        }
        ScreenZoom::SetPercent(100);
        {
            WindowFixture second({"sea.png"}, {}, sharing);
            QCOMPARE(ScreenZoom::Percent(), 175);
            QCOMPARE(Controls(*second.game).Image2->pixmap().devicePixelRatio(), 1.75);
            QCOMPARE(NativeSize(*second.game), Zoomed(175));
        }
        ScreenZoom::SetPercent(100);
        const QString settings = home.path() + "/settings.json";
        for (const QByteArray& value : {QByteArray("\"huge\""), QByteArray("150"),
                                        QByteArray("\"-150\""), QByteArray("\"1e3\"")}) {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{\"HKEY_CURRENT_USER\": {\"Settings\": {\"Zoom\": " + value + "}}}");
            file.close();
            WindowFixture foreign({"sea.png"}, {}, sharing);
            QCOMPARE(ScreenZoom::Percent(), 100);
            QTest::keyClick(foreign.game.get(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(UserSettings::ZoomPercent(), 125);
            const QStringList aside =
                QDir(home.path()).entryList({"settings.json.damaged-*"}, QDir::Files);
            QVERIFY2(!aside.isEmpty(), value.constData());
            for (const QString& name : aside) QVERIFY(QFile::remove(home.path() + "/" + name));
            ScreenZoom::SetPercent(100);
        }
    }

    // A size between the steps comes back as the step below it; a size the screen cannot
    // hold as the largest step it can.
    void keptSizesThatAreNoStep() {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(WindowZoom::Fits(WindowLayout::WindowSize, screen, 300));
        QVERIFY(!WindowZoom::Fits(QSize(600, 400), screen, 300));
        mdlRegistry::SetStoreFile(QTemporaryDir().path() + "/registry.json");
        QTemporaryDir home;
        mdlRegistry::SetStoreFile(home.path() + "/registry.json");
        UserSettings::SetZoomPercent(190);
        QCOMPARE(WindowZoom::ApplyKept(WindowLayout::WindowSize, screen), 175);
        UserSettings::SetZoomPercent(300);
        // 600 x 500 at 300 % is 1800 pixels wide on a screen of 1600: 250 % is the largest.
        QCOMPARE(WindowZoom::ApplyKept(QSize(600, 500), screen), 250);
        ScreenZoom::SetPercent(100);
        QCOMPARE(WindowZoom::ApplyKept(QSize(600, 500), nullptr), 100);
    }

    // A window that would grow past the screen's free area moves back onto it; one with room
    // keeps its place.
    void keptOnTheScreen() {
        auto f = WindowAt(100);
        frmGame& w = *f->game;
        QScreen* screen = w.screen();
        const QRect area = screen->availableGeometry();
        w.move(area.right() - 450, area.bottom() - 450);
        QTRY_COMPARE(w.windowHandle()->framePosition(),
                     QPoint(area.right() - 450, area.bottom() - 450));
        for (int i = 0; i < 6; ++i) QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(ScreenZoom::Percent(), 300);
        const QRect zoomedArea = screen->availableGeometry();
        QCOMPARE(zoomedArea.size(), area.size() / 3);
        QTRY_VERIFY2(zoomedArea.contains(w.windowHandle()->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 in %3 x %4")
                                    .arg(w.windowHandle()->framePosition().x())
                                    .arg(w.windowHandle()->framePosition().y())
                                    .arg(zoomedArea.width())
                                    .arg(zoomedArea.height())));
        // Back at 100 % from the top-left corner the window stays where it is.
        w.windowHandle()->setFramePosition(QPoint(10, 20));
        QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE(w.windowHandle()->framePosition(), QPoint(30, 60));
    }

    // The start-up font check measures the same at every size, as it does at every display
    // scaling: text and layout grow together.
    void fontCheckAsAtTheDisplayScale() {
        auto f = WindowAt(100);
        const std::optional<mdlFontSize::TextFit> normal = mdlFontSize::MeasureFullestBox();
        QVERIFY(normal && normal->Share <= 1);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(f->game.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(ScreenZoom::Percent(), 300);
        const std::optional<mdlFontSize::TextFit> zoomed = mdlFontSize::MeasureFullestBox();
        QVERIFY(zoomed);
        QCOMPARE(zoomed->Text, normal->Text);
        QCOMPARE(zoomed->Share, normal->Share);
    }

    // The window at each size, as the screen shows it, is the window at 100 % on a desktop
    // scaled by as much: the same device pixels, every one.
    void sameAsTheDesktopsScaling_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("how");
        for (int percent : {125, 150, 175, 200, 250, 300})
            QTest::addRow("menu at %d %%, by keys", percent) << "menu" << percent << "keys";
        for (const char* panel : {"help", "scores", "game"})
            QTest::addRow("%s at 200 %%, by keys", panel) << panel << 200 << "keys";
        QTest::newRow("help at 150 %, kept") << "help" << 150 << "kept";
        QTest::newRow("game at 300 %, kept") << "game" << 300 << "kept";
    }
    void sameAsTheDesktopsScaling() {
        QFETCH(QString, panel);
        QFETCH(int, percent);
        QFETCH(QString, how);
        QTemporaryDir dir;
        const auto shoot = [&](const QString& file, int zoom, const QString& scale) {
            QProcess shot;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove("QT_SCALE_FACTOR");
            if (!scale.isEmpty()) environment.insert("QT_SCALE_FACTOR", scale);
            shot.setProcessEnvironment(environment);
            shot.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            shot.start(QStringLiteral(ZOOM_SHOT),
                       {panel, QString::number(zoom), zoom == 100 ? "keys" : how, file});
            return shot.waitForFinished(30000) && shot.exitStatus() == QProcess::NormalExit &&
                   shot.exitCode() == 0;
        };
        const QString zoomed = dir.filePath("zoomed.png");
        const QString scaled = dir.filePath("scaled.png");
        QVERIFY(shoot(zoomed, percent, {}));
        QVERIFY(shoot(scaled, 100, QString::number(percent / 100.0)));
        QImage a = QImage(zoomed).convertToFormat(QImage::Format_RGB32);
        QImage b = QImage(scaled).convertToFormat(QImage::Format_RGB32);
        // The size control itself shows the size (the other at 100 %): left out of both.
        if (panel == "menu") {
            const TwipsBox& first = WindowLayout::Box("lblZoomOut");
            const TwipsBox& last = WindowLayout::Box("lblZoomIn");
            const QRect control = TwipsRect(765 + first.Left, 915 + first.Top,
                                            last.Left + last.Width - first.Left, first.Height);
            const QRect device(control.topLeft() * (percent / 100.0),
                               control.size() * (percent / 100.0));
            for (QImage* image : {&a, &b})
                QPainter(image).fillRect(device.adjusted(-4, -4, 4, 4), Qt::black);
        }
        QCOMPARE(a.size(), Zoomed(percent));
        QCOMPARE(b.size(), a.size());
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
        if (differing) {
            a.save(QDir::temp().filePath(
                QStringLiteral("quatrelo-zoomed-%1-%2.png").arg(panel).arg(percent)));
            b.save(QDir::temp().filePath(
                QStringLiteral("quatrelo-scaled-%1-%2.png").arg(panel).arg(percent)));
        }
        QCOMPARE(differing, 0);
    }
};

int main(int argc, char** argv) {
    UseLargeOffscreenScreen();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    GameFonts::Load();
    WindowZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_zoom.moc"
