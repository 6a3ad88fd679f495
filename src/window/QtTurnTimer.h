// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A turn timer on a precise Qt timer. A started timer whose interval is 0 counts as running
// but never fires (a Qt timer would fire continuously).

#include "TurnTimer.h"

#include <QObject>
#include <QTimer>

class QtTurnTimer final : public QObject, public TurnTimer {
    Q_OBJECT

public:
    explicit QtTurnTimer(QObject* parent = nullptr);

    int Interval() const override { return interval_; }
    void SetInterval(int milliseconds) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;

    // Fires no more until it is started, stopped or given an interval again, while still
    // counting as started: the time bar's ticks once the bar is full, which change nothing.
    void Hold();
    bool Held() const { return WouldFire() && !timer_.isActive(); }

signals:
    void Timer();

private:
    void Arm();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};
