// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size changed by its keys, on the real main window, a step at a time from 100 %
// to 300 % and back, then from 300 % to 100 % at once (Ctrl+0). For each change it reports
//
//   key       the key's handling: the new scale, the pictures drawn for it, the setting kept
//   thread    the key's handling plus every event the thread then handles until 300 ms after the
//             key (the window resized and painted again at the new ratio): the event thread's
//             whole share of the change
//
// and the median of each over the rounds.
//
//   quatrelo_perf_zoom [--rounds N] [--stage DIR]
//
// The platform is the environment's (DISPLAY for an X server, whose screen must hold the window
// at 300 %, or QT_QPA_PLATFORM=offscreen); the program folder and the settings are temporary.

#include "GameFonts.h"
#include "RandomSource.h"
#include "RecordingSoundSink.h"
#include "ScreenZoom.h"
#include "Sleeper.h"
#include "Stats.h"
#include "TimingApp.h"
#include "ZoomSteps.h"
#include "frmGame.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QElapsedTimer Clock;
double NowMs() {
    return double(Clock.nsecsElapsed()) / 1e6;
}

struct Change {
    double Key = 0;
    double Thread = 0;
};

class Bench {
public:
    Bench(TimingApp& app, const QString& stage) : app_(app) {
        QDir folder(dir_.path());
        for (const char* name : {"Art", "wav", "Res"}) {
            QFile::link(stage + QLatin1Char('/') + QLatin1String(name),
                        folder.filePath(QLatin1String(name)));
        }
        mdlRegistry::SetStoreFile(folder.filePath(QStringLiteral("registry.json")));
        services_.Random = &random_;
        services_.Sound = &sound_;
        services_.Sleep = &sleeper_;
        services_.ProgramFolder = dir_.path();
        game_ = std::make_unique<frmGame>(services_);
        game_->Form_Load();
        game_->move(10, 10);
        game_->show();
        if (!QTest::qWaitForWindowExposed(game_.get())) std::fprintf(stderr, "no main window\n");
        game_->imgButton_Click(1); // the menu panel, where the size shows
        perf::Wait(300);
    }

    Change Press(Qt::Key key) {
        Change change;
        double began = 0;
        app_.SetHook([&](QObject*, QEvent::Type, bool after, int depth) {
            if (depth != 0) return;
            if (!after) {
                began = NowMs();
            } else {
                change.Thread += NowMs() - began;
            }
        });
        const double start = NowMs();
        QTest::keyClick(game_.get(), key, Qt::ControlModifier);
        change.Key = NowMs() - start;
        change.Thread += change.Key;
        perf::Wait(300);
        app_.SetHook({});
        return change;
    }

private:
    TimingApp& app_;
    QTemporaryDir dir_;
    ClockRandom random_;
    SilentSoundSink sound_;
    ThreadSleeper sleeper_;
    WindowServices services_;
    std::unique_ptr<frmGame> game_;
};

} // namespace

int main(int argc, char** argv) {
    Clock.start();
    int rounds = 10;
    QString stage = QStringLiteral(QUATRELO_STAGE_DIR);
    for (int i = 1; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (i + 1 < argc && option == "--rounds") {
            rounds = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (i + 1 < argc && option == "--stage") {
            stage = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: quatrelo_perf_zoom [--rounds N] [--stage DIR]\n");
            return 2;
        }
    }
    int qtArgc = 1;
    TimingApp app(qtArgc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    GameFonts::Load();

    Bench bench(app, stage);
    // By change ("100 -> 125"), in the order first made.
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> keys, threads;
    const auto record = [&](int from, Qt::Key key) {
        const Change change = bench.Press(key);
        const std::string name =
            std::to_string(from) + " -> " + std::to_string(ScreenZoom::Percent());
        if (!keys.count(name)) order.push_back(name);
        keys[name].push_back(change.Key);
        threads[name].push_back(change.Thread);
    };
    for (int round = 0; round < rounds; ++round) {
        while (ZoomSteps::Larger(ScreenZoom::Percent()))
            record(ScreenZoom::Percent(), Qt::Key_Plus);
        while (ZoomSteps::Smaller(ScreenZoom::Percent()))
            record(ScreenZoom::Percent(), Qt::Key_Minus);
        while (ZoomSteps::Larger(ScreenZoom::Percent())) bench.Press(Qt::Key_Plus);
        record(ScreenZoom::Percent(), Qt::Key_0);
    }
    std::printf("%-12s %10s %10s %10s   (ms, median and largest over %d rounds)\n", "change", "key",
                "thread", "largest", rounds);
    for (const std::string& name : order) {
        std::printf("%-12s %10.2f %10.2f %10.2f\n", name.c_str(), perf::Median(keys[name]),
                    perf::Median(threads[name]), perf::Max(threads[name]));
    }
    return 0;
}
