// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingEventWaiter.h"

#include <QCoreApplication>
#include <QEventLoop>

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
