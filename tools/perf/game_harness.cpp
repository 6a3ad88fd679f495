// SPDX-License-Identifier: GPL-3.0-or-later
// In-process measurements on the real main window, set up as the program's main() sets it up
// (the clock-seeded generator, the font check, the game's fonts, the window's services, then
// Form_Load and show), with a silent sound sink.
//
//   quatrelo_perf_game phases                 one start-up, timed step by step (run by the
//                                             start-up driver with --phases)
//   quatrelo_perf_game timer1 [--count N]     Timer1's time-outs at "master" against
//                                             CurrentInterval
//   quatrelo_perf_game keys [--count N] [--timed] [--inject qt|xtest] [--gap MS]
//                                             arrow key press to the repainted square
//   quatrelo_perf_game cpu [--seconds S] [--idle] [--player]
//                                             CPU of this process while a master game runs
//                                             (or the help panel sits idle)
//   quatrelo_perf_game geometry               where the controls the CPU script clicks lie
//
// Every measurement takes --rounds R (default 3) and prints each round and the median over the
// rounds. --stage DIR names the program folder (default: the build's stage folder).

#include "AfterFirstFrame.h"
#include "ControlLabel.h"
#include "GameFonts.h"
#include "ProcCpu.h"
#include "ProgBar.h"
#include "QtTurnTimer.h"
#include "RecordingSleeper.h"
#include "RecordingSoundSink.h"
#include "ScriptedRandom.h"
#include "SquareWidget.h"
#include "Stats.h"
#include "TimingApp.h"
#include "VirtualKeys.h"
#include "WindowControls.h"
#include "XTestKeys.h"
#include "clsCard.h"
#include "frmGame.h"
#include "mdlFontSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The harness's one clock, started when main() begins.
QElapsedTimer Clock;
double NowMs() {
    return double(Clock.nsecsElapsed()) / 1e6;
}

using perf::Wait;

struct Options {
    QString Stage = QStringLiteral(QUATRELO_STAGE_DIR);
    int Rounds = 3;
    int Count = 0;
    bool Timed = false;
    bool Idle = false;
    bool Player = false;
    QString Inject = QStringLiteral("qt");
    int GapMs = 5;
    double Seconds = 10;
};

// The window and its services, as main() builds them.
class Session {
public:
    explicit Session(const Options& options) : options_(options) {}

    // The steps of main(), each reported to `step` as it ends.
    bool Open(const std::function<void(const char*)>& step = {}) {
        const auto mark = [&](const char* name) {
            if (step) step(name);
        };
        random_.Reseed();
        if (!mdlFontSize::PassFontCheck()) return false;
        mark("fontcheck");
        GameFonts::Load();
        mark("fonts");
        services_.Random = &random_;
        services_.Sound = &sound_;
        services_.AfterFirstFrame = [this](std::function<void()> work) {
            afterFirstFrame_.Add(std::move(work));
        };
        services_.Sleep = &sleeper_;
        services_.ProgramFolder = options_.Stage;
        services_.ShowError = [](const QString& text) {
            std::fprintf(stderr, "the game reported: %s\n", qPrintable(text));
        };
        services_.ExitAtOnce = [] { std::fprintf(stderr, "unexpected Esc\n"); };
        Game = std::make_unique<frmGame>(services_);
        mark("construct");
        Game->Form_Load();
        mark("load");
        if (const QScreen* screen = Game->screen()) {
            const QRect area = screen->availableGeometry();
            Game->move(area.center() - QPoint(Game->width() / 2, Game->height() / 2));
        }
        Game->show();
        mark("show");
        return true;
    }

    bool Shown() { return QTest::qWaitForWindowExposed(Game.get()); }

    // Key preview only takes keys in the active window.
    bool Activate() {
        Game->activateWindow();
        if (QTest::qWaitForWindowActive(Game.get(), 2000)) return true;
        QApplication::setActiveWindow(Game.get());
        return Game->isActiveWindow();
    }

    // "master", then "play": the first card waits, untimed, on square 12.
    void StartMaster() {
        // The clicks below bypass the input that would run the held-back work first.
        afterFirstFrame_.RunNow();
        Game->lblClass_Click(4);
        Game->imgButton_Click(0);
        ++Games;
    }
    // The first card locked, so the turn timers run from here on.
    void StartTimed() {
        StartMaster();
        Game->Form_KeyDown(VirtualKeys::Space, 0);
    }
    bool Over() const { return !Game->GameInProgress(); }
    clsCard& Card() const { return *Game->Card(); }

    std::unique_ptr<frmGame> Game;
    int Games = 0;

private:
    const Options& options_;
    ClockRandom random_;
    SilentSoundSink sound_;
    ThreadSleeper sleeper_;
    AfterFirstFrame afterFirstFrame_;
    WindowServices services_;
};

// --- start-up phases ------------------------------------------------------------------------

int RunPhases(TimingApp& app, const Options& options, double appReady) {
    std::vector<std::pair<const char*, double>> marks{{"app", appReady}};
    Session session(options);
    bool painted = false;
    app.SetHook([&](QObject* receiver, QEvent::Type type, bool after, int depth) {
        if (!session.Game) return;
        if (!after && type == QEvent::Paint && !painted && receiver == session.Game.get()) {
            painted = true;
            marks.emplace_back("paint", NowMs());
        }
        // The paint pass ends when the delivery that held the first paint returns.
        if (after && painted && depth == 0) {
            marks.emplace_back("done", NowMs());
            char line[512];
            int n = std::snprintf(line, sizeof line, "frame class=frmGame t0=%.6f",
                                  perf::MonotonicSeconds() - NowMs() / 1000.0);
            for (const auto& [name, at] : marks) {
                n += std::snprintf(line + n, sizeof line - size_t(n), " %s=%.3f", name, at);
            }
            n += std::snprintf(line + n, sizeof line - size_t(n), "\n");
            if (write(STDOUT_FILENO, line, size_t(n)) < 0) std::_Exit(2);
            std::_Exit(0);
        }
    });
    if (!session.Open([&](const char* step) { marks.emplace_back(step, NowMs()); })) return 1;
    return app.exec();
}

// --- Timer1 ---------------------------------------------------------------------------------

// Stands in the stage for Timer1 and notes when the real timer is (re)started: a start is a
// QTimer::start, which begins a full interval from that moment.
class ArmWatch final : public TurnTimer {
public:
    explicit ArmWatch(TurnTimer& inner) : inner_(inner) {}

    int Interval() const override { return inner_.Interval(); }
    void SetInterval(int milliseconds) override {
        Note(inner_.Enabled() && milliseconds > 0, milliseconds);
        inner_.SetInterval(milliseconds);
    }
    bool Enabled() const override { return inner_.Enabled(); }
    void SetEnabled(bool enabled) override {
        if (enabled != inner_.Enabled()) Note(enabled && inner_.Interval() > 0, inner_.Interval());
        inner_.SetEnabled(enabled);
    }

    bool Armed() const { return armed_; }
    double ArmedAt() const { return armedAt_; }
    int ArmedInterval() const { return interval_; }
    // A time-out uses up its start: a second one without a new start is not a turn's time-out.
    void Consume() { armed_ = false; }

private:
    void Note(bool arms, int milliseconds) {
        armed_ = arms;
        if (arms) {
            armedAt_ = NowMs();
            interval_ = milliseconds;
        }
    }

    TurnTimer& inner_;
    bool armed_ = false;
    double armedAt_ = 0;
    int interval_ = 0;
};

int RunTimer1(const Options& options) {
    Session session(options);
    if (!session.Open() || !session.Shown()) return 1;
    GameStage& stage = session.Game->Stage();
    ArmWatch watch(*stage.Timer1);
    stage.Timer1 = &watch;

    const int perRound = options.Count > 0 ? options.Count : 30;
    std::vector<double> errors; // fired - armed - CurrentInterval, ms
    std::vector<double> intervals;
    int unarmed = 0;
    int mismatched = 0;
    QEventLoop loop;
    frmGame& game = *session.Game;
    // Ahead of the window's own handler, which re-arms the timer for the next card.
    if (!QObject::disconnect(Controls(game).Timer1, &QtTurnTimer::Timer, &game, nullptr)) {
        std::fprintf(stderr, "Timer1 was not connected to the window\n");
        return 1;
    }
    QObject::connect(Controls(game).Timer1, &QtTurnTimer::Timer, &game, [&] {
        const double fired = NowMs();
        if (watch.Armed()) {
            const int interval = session.Card().CurrentInterval();
            if (interval != watch.ArmedInterval()) ++mismatched;
            errors.push_back(fired - watch.ArmedAt() - interval);
            intervals.push_back(interval);
        } else {
            ++unarmed;
        }
        watch.Consume();
        game.Timer1_Timer();
        if (int(errors.size()) >= perRound) loop.quit();
        if (session.Over()) {
            QTimer::singleShot(300, &game, [&] { session.StartTimed(); });
        }
    });

    std::printf("Timer1 at master: |time-out - re-arm - CurrentInterval| (ms), %d time-outs a "
                "round\n",
                perRound);
    std::vector<double> p50s, p95s, maxima;
    std::vector<double> all;
    session.StartTimed();
    for (int round = 1; round <= options.Rounds; ++round) {
        errors.clear();
        intervals.clear();
        loop.exec();
        std::vector<double> magnitude;
        for (double e : errors) magnitude.push_back(std::fabs(e));
        all.insert(all.end(), magnitude.begin(), magnitude.end());
        p50s.push_back(perf::Percentile(magnitude, 50));
        p95s.push_back(perf::Percentile(magnitude, 95));
        maxima.push_back(perf::Max(magnitude));
        std::printf("  round %d: |error| %s; signed min %+.3f max %+.3f; intervals %.0f..%.0f ms\n",
                    round, perf::Summary(magnitude, 3).c_str(), perf::Min(errors),
                    perf::Max(errors), perf::Min(intervals), perf::Max(intervals));
    }
    std::printf("median over %d rounds: p50 %.3f ms, p95 %.3f ms, max %.3f ms (goal p95 <= 5)\n",
                options.Rounds, perf::Median(p50s), perf::Median(p95s), perf::Median(maxima));
    std::printf("pooled: %s; games %d; time-outs without a start %d; interval mismatches %d\n",
                perf::Summary(all, 3).c_str(), session.Games, unarmed, mismatched);
    return 0;
}

// --- key press to repainted square ----------------------------------------------------------

int RunKeys(TimingApp& app, const Options& options) {
    Session session(options);
    if (!session.Open() || !session.Shown()) return 1;
    frmGame& game = *session.Game;

    std::unique_ptr<XTestKeys> xkeys;
    if (options.Inject == "xtest") {
        if (QGuiApplication::platformName() != "xcb" || !(xkeys = XTestKeys::Open())) {
            std::fprintf(stderr, "--inject xtest needs an X server with XTEST\n");
            return 1;
        }
        xkeys->Focus(game.winId());
    }
    if (!session.Activate()) {
        std::fprintf(stderr, "the window never became active: keys would not reach it\n");
        return 1;
    }

    // One press at a time: what the target square's paint and the pass around it did.
    QWidget* target = nullptr;
    double pressed = 0, keyArrive = -1, keyDone = -1, paintStart = -1, paintEnd = -1, passEnd = -1;
    int keyDepth = -1;
    QEventLoop waiting;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.setInterval(500);
    QObject::connect(&giveUp, &QTimer::timeout, &waiting, &QEventLoop::quit);
    app.SetHook([&](QObject* receiver, QEvent::Type type, bool after, int depth) {
        if (!target) return;
        // The first delivery of the key press, to the native window, holds the whole handling.
        if (type == QEvent::KeyPress) {
            if (!after && keyArrive < 0) {
                keyArrive = NowMs();
                keyDepth = depth;
            }
            if (after && keyDone < 0 && depth == keyDepth) keyDone = NowMs();
        }
        // Only a paint after the key counts (not, say, the board's first paint).
        if (type == QEvent::Paint && receiver == target && keyArrive >= 0) {
            if (!after && paintStart < 0) paintStart = NowMs();
            if (after && paintEnd < 0) paintEnd = NowMs();
        }
        // The outermost delivery around the paint returns once the whole pass, the backing
        // store's flush to the window system included, is done.
        if (after && depth == 0 && paintEnd >= 0 && passEnd < 0) {
            passEnd = NowMs();
            waiting.quit();
        }
    });
    int timeOuts = 0, ticks = 0;
    QObject::connect(Controls(game).Timer1, &QtTurnTimer::Timer, &game, [&] { ++timeOuts; });
    QObject::connect(Controls(game).Timer2, &QtTurnTimer::Timer, &game, [&] { ++ticks; });

    const int perRound = options.Count > 0 ? options.Count : 1000;
    std::printf("arrow key to repainted square (ms after the key is handed to %s), %s card, "
                "%d presses a round, %d ms apart\n",
                xkeys ? "the X server" : "Qt's window-system input",
                options.Timed ? "timed" : "untimed", perRound, options.GapMs);
    std::vector<double> p50s, p99s;
    int direction = 1;
    options.Timed ? session.StartTimed() : session.StartMaster();
    Wait(100);
    for (int round = 1; round <= options.Rounds; ++round) {
        // Each press split at its stages: the key reaching the window, handled, the square's
        // paint starting and ending, the pass ending; and the whole, apart for presses during
        // which the time bar ticked.
        std::vector<double> input, handler, queued, paint, flush, toPass, toPassTicked;
        int lost = 0, interrupted = 0;
        while (int(toPass.size()) < perRound) {
            if (session.Over()) {
                Wait(300);
                options.Timed ? session.StartTimed() : session.StartMaster();
                Wait(100); // the new board's first paint
            }
            if (session.Card().RndAction()) {
                Wait(1);
                continue;
            }
            const int16_t from = session.Card().PosCurrentCard();
            if (from % 4 == 3) direction = -1;
            if (from % 4 == 0) direction = 1;
            const int16_t to = int16_t(from + direction);
            const Qt::Key key = direction > 0 ? Qt::Key_Right : Qt::Key_Left;
            const int timeOutsBefore = timeOuts;
            const int ticksBefore = ticks;
            keyArrive = keyDone = paintStart = paintEnd = passEnd = -1;
            keyDepth = -1;
            target = Controls(game).picMat[to];
            pressed = NowMs();
            if (xkeys) {
                xkeys->Send(direction > 0 ? XTestKeys::Key::Right : XTestKeys::Key::Left, true);
            } else {
                QTest::keyPress(game.windowHandle(), key);
            }
            if (passEnd < 0) {
                giveUp.start();
                waiting.exec();
                giveUp.stop();
            }
            target = nullptr;
            if (xkeys) {
                xkeys->Send(direction > 0 ? XTestKeys::Key::Right : XTestKeys::Key::Left, false);
            } else {
                QTest::keyRelease(game.windowHandle(), key);
            }
            if (timeOuts != timeOutsBefore) {
                ++interrupted; // a time-out moved the card meanwhile
            } else if (passEnd < 0 || keyDone < 0 || session.Card().PosCurrentCard() != to) {
                ++lost;
            } else {
                input.push_back(keyArrive - pressed);
                handler.push_back(keyDone - keyArrive);
                queued.push_back(paintStart - keyDone);
                paint.push_back(paintEnd - paintStart);
                flush.push_back(passEnd - paintEnd);
                toPass.push_back(passEnd - pressed);
                if (ticks != ticksBefore) toPassTicked.push_back(passEnd - pressed);
            }
            Wait(options.GapMs);
        }
        std::printf("  round %d: key to end of paint pass %s\n", round,
                    perf::Summary(toPass, 3).c_str());
        std::printf("    input   (to the window)        %s\n", perf::Summary(input, 3).c_str());
        std::printf("    handler (key press handled)    %s\n", perf::Summary(handler, 3).c_str());
        std::printf("    queued  (to the square's paint) %s\n", perf::Summary(queued, 3).c_str());
        std::printf("    paint   (paintEvent)           %s\n", perf::Summary(paint, 3).c_str());
        std::printf("    flush   (rest of the pass)     %s\n", perf::Summary(flush, 3).c_str());
        if (options.Timed) {
            std::printf("    presses with a bar tick in flight %s\n",
                        perf::Summary(toPassTicked, 3).c_str());
        }
        std::printf("    lost %d, interrupted by a time-out %d\n", lost, interrupted);
        p50s.push_back(perf::Percentile(toPass, 50));
        p99s.push_back(perf::Percentile(toPass, 99));
        if (lost > perRound / 10) {
            std::fprintf(stderr, "too many presses never reached the square\n");
            return 1;
        }
    }
    std::printf("median over %d rounds, key to end of paint pass: p50 %.3f ms, p99 %.3f ms "
                "(goal p99 <= 2)\n",
                options.Rounds, perf::Median(p50s), perf::Median(p99s));
    return 0;
}

// --- CPU ------------------------------------------------------------------------------------

int RunCpu(const Options& options) {
    Session session(options);
    if (!session.Open() || !session.Shown()) return 1;
    frmGame& game = *session.Game;
    if (options.Player && !session.Activate()) {
        std::fprintf(stderr, "the window never became active: keys would not reach it\n");
        return 1;
    }
    // A player who moves the card every 250 ms and locks it on every fourth step.
    QTimer player;
    int steps = 0;
    QObject::connect(&player, &QTimer::timeout, &game, [&] {
        if (session.Over() || session.Card().RndAction()) return;
        const int16_t at = session.Card().PosCurrentCard();
        const Qt::Key key = ++steps % 4 == 0 ? Qt::Key_Space
                            : at % 4 == 3    ? Qt::Key_Left
                                             : Qt::Key_Right;
        QTest::keyClick(game.windowHandle(), key);
    });
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, &game, [&] {
        if (session.Over()) session.StartTimed();
    });

    const char* what = options.Idle     ? "help panel, idle"
                       : options.Player ? "master game, timed, player moving and locking"
                                        : "master game, timed, the game's own time-outs";
    std::printf("CPU of this process, %s, %.0f s a round (percent of one core)\n", what,
                options.Seconds);
    if (!options.Idle) {
        session.StartTimed();
        restart.start(300);
        if (options.Player) player.start(250);
    }
    Wait(1000); // settle
    std::vector<double> stat, run;
    const pid_t self = getpid();
    for (int round = 1; round <= options.Rounds; ++round) {
        const double wallBefore = perf::MonotonicSeconds();
        const double cpuBefore = perf::OwnCpuSeconds();
        const auto ticksBefore = perf::StatSeconds(self);
        Wait(int(options.Seconds * 1000));
        const double cpuAfter = perf::OwnCpuSeconds();
        const auto ticksAfter = perf::StatSeconds(self);
        const double wall = perf::MonotonicSeconds() - wallBefore;
        if (!ticksBefore || !ticksAfter) return 1;
        run.push_back(100.0 * (cpuAfter - cpuBefore) / wall);
        stat.push_back(100.0 * (*ticksAfter - *ticksBefore) / wall);
        std::printf("  round %d: %.3f %% (getrusage), %.2f %% (utime+stime ticks); games so far "
                    "%d\n",
                    round, run.back(), stat.back(), session.Games);
    }
    std::printf("median over %d rounds: %.3f %% (getrusage), %.2f %% (ticks)\n", options.Rounds,
                perf::Median(run), perf::Median(stat));
    return 0;
}

// --- geometry -------------------------------------------------------------------------------

int RunGeometry(const Options& options) {
    Session session(options);
    if (!session.Open() || !session.Shown()) return 1;
    frmGame& game = *session.Game;
    const auto centre = [&](const char* name, QWidget* widget) {
        const QPoint at = widget->mapTo(&game, widget->rect().center());
        std::printf("%s %d %d\n", name, at.x(), at.y());
    };
    centre("menu", Controls(game).imgButton[1]);
    centre("master", Controls(game).lblClass[4]);
    centre("play", Controls(game).imgButton[0]);
    for (int s = 0; s < 16; ++s) {
        centre(qPrintable(QStringLiteral("square%1").arg(s)), Controls(game).picMat[s]);
    }
    centre("bar", Controls(game).prbTime);
    return 0;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 2; i < argc; ++i) {
        const QByteArray arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--stage" && more) {
            options.Stage = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--rounds" && more) {
            options.Rounds = std::atoi(argv[++i]);
        } else if (arg == "--count" && more) {
            options.Count = std::atoi(argv[++i]);
        } else if (arg == "--gap" && more) {
            options.GapMs = std::atoi(argv[++i]);
        } else if (arg == "--seconds" && more) {
            options.Seconds = std::atof(argv[++i]);
        } else if (arg == "--inject" && more) {
            options.Inject = QString::fromLatin1(argv[++i]);
        } else if (arg == "--timed") {
            options.Timed = true;
        } else if (arg == "--idle") {
            options.Idle = true;
        } else if (arg == "--player") {
            options.Player = true;
        } else {
            return false;
        }
    }
    return options.Rounds > 0 && (options.Inject == "qt" || options.Inject == "xtest");
}

} // namespace

int main(int argc, char** argv) {
    Clock.start();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    Options options;
    if (!Parse(argc, argv, options) ||
        !QList<QByteArray>{"phases", "timer1", "keys", "cpu", "geometry"}.contains(mode)) {
        std::fprintf(stderr, "usage: quatrelo_perf_game phases|timer1|keys|cpu|geometry "
                             "[options]; see the file's head or README.md\n");
        return 2;
    }
    int qtArgc = 1;
    TimingApp app(qtArgc, argv);
    const double appReady = NowMs();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (mode == "phases") return RunPhases(app, options, appReady);
    if (mode == "timer1") return RunTimer1(options);
    if (mode == "keys") return RunKeys(app, options);
    if (mode == "cpu") return RunCpu(options);
    return RunGeometry(options);
}
