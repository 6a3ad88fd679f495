// SPDX-License-Identifier: GPL-3.0-or-later
// The main window destroyed by the X server with no close request (xdotool windowclose, as a
// window manager that crashed or some session tools do it): the program ends as the exit
// control ends it, whatever it was doing: the help panel, a game on the board, the demo, the
// name entry, the rules window open, the question before a skin is replaced. First the window
// in this process, then the program itself, which must end with status 0. Skipped when Xvfb or
// xdotool is missing.
//
// QUATRELO_TEST_WM=openbox runs the suite under openbox; anything else without a manager.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "ControlLabel.h"
#include "HighScores.h"
#include "RulesWindow.h"
#include "SkinChooser.h"
#include "VirtualKeys.h"
#include "X11SuiteMain.h"
#include "frmInfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

XvfbFixture* Server = nullptr;
QString Unavailable; // why the suite is skipped or fails, when it does

enum class Scene { Help, Board, Demo, NameEntry, Rules, ReplaceQuestion };

QProcessEnvironment ServerEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", Server->Display());
    return environment;
}

// What xdotool prints, or nothing when it fails.
QString XDoToolSays(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(ServerEnvironment());
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0) return {};
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

bool Destroy(quintptr window) {
    return Server->XDoTool({"windowclose", QString::number(window)});
}

// Every window of this process still on the screen.
QStringList VisibleWindows() {
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) shown << window->metaObject()->className();
    return shown;
}

} // namespace

class WindowGoneX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Unavailable.isEmpty()) return;
        if (Server->ToolMissing()) QSKIP(qPrintable(Unavailable));
        QFAIL(qPrintable(Unavailable)); // installed, and it would not start
    }

    void theWindowEndsAsTheExitControlEndsIt_data() {
        QTest::addColumn<Scene>("scene");
        QTest::newRow("help panel") << Scene::Help;
        QTest::newRow("a game on the board") << Scene::Board;
        QTest::newRow("the demo") << Scene::Demo;
        QTest::newRow("name entry") << Scene::NameEntry;
        QTest::newRow("rules window open") << Scene::Rules;
        QTest::newRow("replace question open") << Scene::ReplaceQuestion;
    }
    void theWindowEndsAsTheExitControlEndsIt() {
        QFETCH(Scene, scene);
        std::unique_ptr<RulesWindow> rules;
        WindowFixture f({"sea.png", "stars.png"}, {}, [&rules](WindowServices& services) {
            rules = std::make_unique<RulesWindow>(services.ProgramFolder, services.Sound);
            services.OpenRules = [&rules](QWidget* owner) { rules->Open(owner); };
            // The question is the real message box, with its own event loop.
            services.Ask = {};
        });
        frmGame& w = *f.game;
        w.move(300, 150);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const quintptr window = w.winId();
        const QString sea = f.ArtFolder() + "sea.png";
        QFile original(sea);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray seaBytes = original.readAll();

        switch (scene) {
        case Scene::Help:
            break;
        case Scene::Board:
            f.Play(1, 0, 4);
            QCOMPARE(w.Play().Current(), PlayState::State::Playing);
            break;
        case Scene::Demo: {
            // The demo waits between its steps in event processing of its own; the window goes
            // at its fifth, and it stops at the next.
            for (int i = 0; i < 400; ++i) f.random.Append(i % 36);
            int destroyedAt = 0;
            f.events.SetHook([&](int processing) {
                if (processing != 5) return;
                destroyedAt = int(f.events.Calls().size());
                QVERIFY(Destroy(window));
                QTRY_VERIFY(w.Demo().StopDemo);
            });
            w.cmdDemo_Click();
            QVERIFY(destroyedAt > 0);
            QVERIFY2(f.events.Calls().size() <= size_t(destroyedAt) + 2,
                     qPrintable(QString::number(f.events.Calls().size())));
            break;
        }
        case Scene::NameEntry:
            f.Play(1, 5, 6);
            f.Draws({7});
            f.Card().CardsUsed(99);
            f.Card().Score(500);
            w.Form_KeyDown(VirtualKeys::Space, 0);
            QTRY_COMPARE(w.Play().Current(), PlayState::State::NameEntry);
            QVERIFY(w.Snapshot().EntryOpen);
            QTest::keyClicks(Controls(w).txtName, "Dora");
            break;
        case Scene::Rules:
            w.imgButton_Click(4);
            QVERIFY(rules->Window() && rules->Window()->isVisible());
            break;
        case Scene::ReplaceQuestion: {
            // A sheet dropped on the first skin's thumbnail: the game asks before it replaces
            // it, and the window goes while the question waits for an answer.
            const QString folder = f.dir.path() + "/Downloads/";
            QDir().mkpath(folder);
            QVERIFY(MakeSheet(5).save(folder + "new.png", "PNG"));
            bool asked = false;
            QTimer::singleShot(300, [&] {
                asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                QVERIFY(Destroy(window));
            });
            // Answered by the test when the game leaves it open: the suite fails, never hangs.
            QTimer::singleShot(5000, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->reject();
            });
            int16_t first = 0;
            w.Skins()->picSkin_OLEDragDrop(first, {QUrl::fromLocalFile(folder + "new.png")});
            QVERIFY(asked);
            break;
        }
        }
        if (scene != Scene::Demo && scene != Scene::ReplaceQuestion) QVERIFY(Destroy(window));

        QTRY_COMPARE_WITH_TIMEOUT(f.ended, 1, 5000);
        // As the exit control leaves it: every window closed, the engine released, the skins
        // as they were, the table too but for a score being entered, which is in it.
        QCOMPARE(f.exitedAtOnce, 0);
        QCOMPARE(VisibleWindows(), QStringList());
        QVERIFY(w.Card() == nullptr);
        QVERIFY(w.Demo().StopDemo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(rules->Window() == nullptr);
        QFile now(sea);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), seaBytes);
        const auto table = HighScores::ReadTable();
        QCOMPARE(table[0].Name, QString(scene == Scene::NameEntry ? "Dora" : ""));
        QCOMPARE(table[0].Score, QString(scene == Scene::NameEntry ? "500" : "0"));
        // Only once.
        QTest::qWait(100);
        QCOMPARE(f.ended, 1);
    }

    // The rules window destroyed by the server closes as its "OK" closes it; the game goes on,
    // and "more" opens the window anew.
    void theRulesWindowGoingEndsNothing() {
        std::unique_ptr<RulesWindow> rules;
        WindowFixture f({"sea.png"}, {}, [&rules](WindowServices& services) {
            rules = std::make_unique<RulesWindow>(services.ProgramFolder, services.Sound);
            services.OpenRules = [&rules](QWidget* owner) { rules->Open(owner); };
        });
        frmGame& w = *f.game;
        w.imgButton_Click(4);
        QPointer<frmInfo> info = rules->Window();
        QVERIFY(QTest::qWaitForWindowExposed(info));
        QVERIFY(Destroy(info->winId()));
        QTRY_VERIFY(info.isNull());
        QTest::qWait(200);
        QCOMPARE(f.ended, 0);
        QVERIFY(w.Card() != nullptr);
        QVERIFY(w.isVisible());
        w.imgButton_Click(4);
        QVERIFY(rules->Window() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(rules->Window()));
    }

    // The program itself: it ends, with status 0, within seconds of its window's going.
    void theProgramEndsWithStatus0_data() {
        QTest::addColumn<QString>("button"); // clicked before the window goes, or none
        QTest::newRow("help panel") << QString();
        QTest::newRow("a game on the board") << "play";
        QTest::newRow("rules window open") << "more";
        QTest::newRow("the demo") << "demo";
    }
    void theProgramEndsWithStatus0() {
        QFETCH(QString, button);
        // Where the buttons lie in the window, from a window of the same layout, gone before
        // the program starts.
        QMap<QString, QPoint> at;
        {
            WindowFixture layout;
            frmGame& w = *layout.game;
            const auto centre = [&w](QWidget* control) {
                return control->mapTo(&w, control->rect().center());
            };
            at = {{"play", centre(Controls(w).imgButton[0])},
                  {"more", centre(Controls(w).imgButton[4])},
                  {"demo", centre(Controls(w).cmdDemo)}};
        }

        QTemporaryDir home;
        QProcessEnvironment environment = ServerEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("HOME", home.path());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(name, home.path() + "/" + name);
        environment.insert("PULSE_SERVER", "unix:" + home.path() + "/no-sound-server");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QUATRELO_PROGRAM);
        QVERIFY(program.waitForStarted());
        const QString pid = QString::number(program.processId());
        const QString window =
            XDoToolSays({"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Quatrelo$"})
                .section('\n', 0, 0);
        QVERIFY2(!window.isEmpty(), program.readAll().constData());
        QTest::qWait(300);
        if (!button.isEmpty()) {
            const QPoint p = at[button];
            QVERIFY(Server->XDoTool({"mousemove", "--window", window, QString::number(p.x()),
                                     QString::number(p.y()), "click", "1"}));
            QTest::qWait(button == "demo" ? 1000 : 300);
        }
        // The rules window is the program's second window of that name.
        if (button == "more")
            QTRY_COMPARE(
                XDoToolSays({"search", "--onlyvisible", "--pid", pid, "--name", "^Quatrelo$"})
                    .count('\n'),
                1);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Server->XDoTool({"windowclose", window}));
        QVERIFY2(program.waitForFinished(5000), "still running 5 s after its window went");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        qInfo("ended %lld ms after its window went", static_cast<long long>(clock.elapsed()));
    }
};

int main(int argc, char** argv) {
    XvfbFixture server;
    Server = &server;
    bool withManager = false;
    return RunOnPrivateX<WindowGoneX11Test>(argc, argv, server, {"xdotool"}, Unavailable,
                                            withManager);
}
#include "tst_window_gone_x11.moc"
