// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTurnTimer.h"

QtTurnTimer::QtTurnTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QtTurnTimer::Timer);
}

void QtTurnTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Arm();
}

void QtTurnTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Arm();
}

// (Re)starts the full interval, or stops, as the state now asks.
void QtTurnTimer::Arm() {
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

void QtTurnTimer::Hold() {
    timer_.stop();
}
