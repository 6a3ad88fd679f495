// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An application object that can watch every event delivery from before it starts to after it
// has been handled, with the nesting depth (0 for an event dispatched by the event loop
// itself). Nothing else differs from QApplication. And a wait that runs the event loop.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>

class TimingApp final : public QApplication {
public:
    using Hook = std::function<void(QObject* receiver, QEvent::Type type, bool after, int depth)>;

    TimingApp(int& argc, char** argv) : QApplication(argc, argv) {}
    void SetHook(Hook hook) { hook_ = std::move(hook); }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!hook_) return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        hook_(receiver, type, false, depth_);
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        hook_(receiver, type, true, depth_);
        return handled;
    }

private:
    Hook hook_;
    int depth_ = 0;
};

namespace perf {

// Runs the event loop for a while. Unlike QTest::qWait, which wakes every 10 ms, it wakes only
// for what the program itself has to do, so it adds nothing to a CPU measurement.
inline void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace perf
