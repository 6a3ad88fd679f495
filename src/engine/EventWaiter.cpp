// SPDX-License-Identifier: GPL-3.0-or-later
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
