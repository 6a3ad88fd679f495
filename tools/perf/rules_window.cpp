// SPDX-License-Identifier: GPL-3.0-or-later
// The rules window opened by "more" on the real main window, for rules files of six kinds: the
// rules as shipped, 1 MiB of NUL bytes (a damaged or sparse file), 1 MiB of words without a line
// break, 1 MiB of one letter (no line break, no space), 1 MiB of short lines and 1 MiB of line
// breaks. Each run opens a fresh window (the one before closed and gone) and reports
//
//   shown     the click on "more" to the end of the rules window's first paint pass
//   longest   the longest the event thread was held at once (the click's handling, or any one
//             event delivery afterwards) until the text stopped changing
//   complete  the click to the last change of the text box's document
//
// and the median of each over the runs.
//
//   quatrelo_perf_rules [--runs N] [--case shipped|nuls|oneline|unbroken|lines|breaks] [--stage
//   DIR]
//
// The platform is the environment's (DISPLAY for an X server, QT_QPA_PLATFORM=offscreen). The
// program folder is a temporary one whose Art/ and wav/ link to the stage's; the high-score
// table is a temporary one too.

#include "ControlLabel.h"
#include "GameFonts.h"
#include "RandomSource.h"
#include "RecordingSoundSink.h"
#include "RulesWindow.h"
#include "Sleeper.h"
#include "Stats.h"
#include "TimingApp.h"
#include "WindowControls.h"
#include "frmGame.h"
#include "frmInfo.h"
#include "mdlRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

QElapsedTimer Clock;
double NowMs() {
    return double(Clock.nsecsElapsed()) / 1e6;
}

using perf::Wait;

struct Case {
    const char* Name;
    QByteArray Bytes;
};

QByteArray ShippedRules(const QString& stage) {
    QFile file(stage + QStringLiteral("/Res/Quatrelo rules.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run {
    double Shown = -1;
    double Longest = 0;
    double Complete = 0;
};

class Bench {
public:
    Bench(TimingApp& app, const QString& stage) : app_(app) {
        QDir folder(dir_.path());
        folder.mkpath(QStringLiteral("Res"));
        for (const char* name : {"Art", "wav"}) {
            QFile::link(stage + QLatin1Char('/') + QLatin1String(name),
                        folder.filePath(QLatin1String(name)));
        }
        mdlRegistry::SetStoreFile(folder.filePath(QStringLiteral("registry.json")));
        services_.Random = &random_;
        services_.Sound = &sound_;
        services_.Sleep = &sleeper_;
        services_.ProgramFolder = dir_.path();
        services_.ShowError = [](const QString& text) {
            std::fprintf(stderr, "the game reported: %s\n", qPrintable(text));
        };
        rules_ = std::make_unique<RulesWindow>(services_.ProgramFolder, services_.Sound);
        services_.OpenRules = [this](QWidget* owner) { rules_->Open(owner); };
        game_ = std::make_unique<frmGame>(services_);
        game_->Form_Load();
        game_->move(600, 100);
        game_->show();
        if (!QTest::qWaitForWindowExposed(game_.get())) std::fprintf(stderr, "no main window\n");
        Wait(300);
    }

    Run Open(const QByteArray& bytes) {
        QFile file(QDir(dir_.path()).filePath(QStringLiteral("Res/Quatrelo rules.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::fprintf(stderr, "could not write the rules file\n");
        file.close();

        Run run;
        bool painted = false;
        double began = 0;
        app_.SetHook([&](QObject* receiver, QEvent::Type type, bool after, int depth) {
            frmInfo* info = rules_->Window();
            if (!after && type == QEvent::Paint && info && receiver == info) painted = true;
            if (depth != 0) return;
            if (!after) {
                began = NowMs();
                return;
            }
            run.Longest = std::max(run.Longest, NowMs() - began);
            if (painted && run.Shown < 0) run.Shown = NowMs();
        });
        const double start = NowMs();
        QTest::mouseClick(Controls(*game_).imgButton[4], Qt::LeftButton, {}, QPoint(5, 5));
        const double clicked = NowMs();
        run.Longest = std::max(run.Longest, clicked - start);

        // Until the text has not changed for 200 ms after the window showed.
        const auto characters = [this] {
            frmInfo* info = rules_->Window();
            return info ? info->Text1->document()->characterCount() : -1;
        };
        int last = characters(), still = 0;
        double changed = clicked;
        while (NowMs() - start < 300000) {
            Wait(10);
            if (characters() != last) {
                last = characters();
                changed = NowMs();
                still = 0;
            } else if (run.Shown >= 0 && ++still == 20) {
                break;
            }
        }
        app_.SetHook({});
        run.Shown -= start;
        run.Complete = changed - start;

        if (frmInfo* info = rules_->Window()) info->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Wait(100);
        return run;
    }

private:
    TimingApp& app_;
    QTemporaryDir dir_;
    ClockRandom random_;
    SilentSoundSink sound_;
    ThreadSleeper sleeper_;
    WindowServices services_;
    std::unique_ptr<RulesWindow> rules_;
    std::unique_ptr<frmGame> game_;
};

} // namespace

int main(int argc, char** argv) {
    Clock.start();
    int runs = 5;
    QString only;
    QString stage = QStringLiteral(QUATRELO_STAGE_DIR);
    for (int i = 1; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (i + 1 < argc && option == "--runs") {
            runs = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (i + 1 < argc && option == "--case") {
            only = QString::fromLocal8Bit(argv[++i]);
        } else if (i + 1 < argc && option == "--stage") {
            stage = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: quatrelo_perf_rules [--runs N] "
                         "[--case shipped|nuls|oneline|unbroken|lines|breaks] [--stage DIR]\n");
            return 2;
        }
    }
    int qtArgc = 1;
    TimingApp app(qtArgc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    GameFonts::Load();

    const std::vector<Case> cases{
        {"shipped", ShippedRules(stage)},
        {"nuls", QByteArray(1 << 20, '\0')},
        {"oneline", QByteArray("word ").repeated((1 << 20) / 5 + 1).first(1 << 20)},
        {"unbroken", QByteArray(1 << 20, 'x')},
        {"lines", QByteArray(78, 'x').append("\r\n").repeated((1 << 20) / 80)},
        {"breaks", QByteArray(1 << 20, '\n')},
    };
    Bench bench(app, stage);
    std::printf("%-8s %6s %12s %12s %12s   (ms; median of %d runs)\n", "file", "bytes", "shown",
                "longest", "complete", runs);
    for (const Case& c : cases) {
        if (!only.isEmpty() && only != QLatin1String(c.Name)) continue;
        std::vector<double> shown, longest, complete;
        for (int r = 0; r < runs; ++r) {
            const Run run = bench.Open(c.Bytes);
            shown.push_back(run.Shown);
            longest.push_back(run.Longest);
            complete.push_back(run.Complete);
        }
        std::printf("%-8s %6lld %12.1f %12.1f %12.1f\n", c.Name,
                    static_cast<long long>(c.Bytes.size()), perf::Median(shown),
                    perf::Median(longest), perf::Median(complete));
    }
    return 0;
}
