// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into a start-up probe beside an unchanged main(): reports the first painted frame of
// the first top-level window on stdout and ends the process.
//
// It hooks in when the application object is created (a pre-routine), so the program starts
// exactly as it always does. An application event filter notes the milestones of the first
// window; when the window's first paint event arrives, a queued call is posted, which runs once
// the whole paint pass (every child painted, the backing store flushed to the window system)
// has returned to the event loop. That is the moment reported as the first frame.
//
// The line written is
//   frame class=<window class> t0=<s> pre=<ms> event=<ms> show=<ms> expose=<ms> paint=<ms>
//   done=<ms>
// with t0 the CLOCK_MONOTONIC seconds when the probe's static data were initialised (before
// main) and the rest milliseconds after t0: the application object's pre-routine, the first
// event to the window (its construction), its show event, the first expose of its native
// window, its first paint event and the end of that paint pass.

#include "FirstFrameHook.h"
#include "ProcCpu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const double Loaded = perf::MonotonicSeconds();

struct Milestones {
    double PreRoutine = -1;
    double FirstEvent = -1;
    double Show = -1;
    double Expose = -1;
    double Paint = -1;
    QByteArray WindowClass;
};

Milestones marks;
QHash<QByteArray, double> firstEvents;

double SinceLoaded() {
    return (perf::MonotonicSeconds() - Loaded) * 1000.0;
}

bool reported = false;

void Report() {
    const double done = SinceLoaded();
    char line[512];
    const int n = std::snprintf(
        line, sizeof line,
        "frame class=%s t0=%.6f pre=%.3f event=%.3f show=%.3f expose=%.3f paint=%.3f done=%.3f\n",
        marks.WindowClass.isEmpty() ? "?" : marks.WindowClass.constData(), Loaded, marks.PreRoutine,
        marks.FirstEvent, marks.Show, marks.Expose, marks.Paint, done);
    if (n > 0 && write(STDOUT_FILENO, line, size_t(n)) < 0) std::_Exit(2);
    // Where the memory of the first frame lies, mapping by mapping.
    if (const char* copy = std::getenv("QUATRELO_PROBE_SMAPS")) {
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QFile out(QString::fromLocal8Bit(copy));
        if (smaps.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(smaps.readAll());
    }
    // The game's probe may watch on until the game is ready (ReadyHook.cpp).
    reported = true;
    if (std::getenv("QUATRELO_PROBE_READY")) return;
    // Nothing after the first frame is measured: skip the tear-down.
    std::_Exit(0);
}

class FirstFrameFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (marks.Paint >= 0) return false;
        if (watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (!widget->isWindow()) return false;
            // A window's first event under its own class marks the start of its construction.
            const QByteArray windowClass = widget->metaObject()->className();
            if (!firstEvents.contains(windowClass)) firstEvents.insert(windowClass, SinceLoaded());
            if (event->type() == QEvent::Show && marks.Show < 0) marks.Show = SinceLoaded();
            if (event->type() == QEvent::Paint) {
                marks.Paint = SinceLoaded();
                marks.WindowClass = windowClass;
                marks.FirstEvent = firstEvents.value(windowClass, -1);
                QMetaObject::invokeMethod(this, &Report, Qt::QueuedConnection);
            }
        } else if (watched->isWindowType() && event->type() == QEvent::Expose && marks.Expose < 0 &&
                   static_cast<QWindow*>(watched)->isExposed()) {
            marks.Expose = SinceLoaded();
        }
        return false;
    }
};

void InstallFirstFrameFilter() {
    marks.PreRoutine = SinceLoaded();
    QCoreApplication::instance()->installEventFilter(new FirstFrameFilter);
}

} // namespace

bool perf::FirstFrameReported() {
    return reported;
}

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameFilter)
