#include "EventWaiter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void QtEventWaiter::ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventWaiter::Wait(int milliseconds) {
    // A loop of its own sleeps in the event dispatcher until an event or the deadline comes.
    // Once the application has been told to quit, the loop returns at once.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void ImmediateEventWaiter::ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ImmediateEventWaiter::Wait(int) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RecordingEventWaiter::ProcessEvents() {
    calls_.push_back(0);
    Deliver();
}

void RecordingEventWaiter::Wait(int milliseconds) {
    calls_.push_back(milliseconds);
    Deliver();
}

void RecordingEventWaiter::Deliver() {
    // Taken before the events run: one of them may call again and add its own entry.
    const int processing = int(calls_.size());
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (hook_) hook_(processing);
}
