// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's view of the time bar, on the real control.

#include "ProgBar.h"
#include "TimeBar.h"

class ProgBarTimeBar final : public TimeBar {
public:
    explicit ProgBarTimeBar(ProgBar& bar) : bar_(bar) {}
    int Value() const override { return bar_.Value(); }
    void SetValue(int value) override { bar_.SetValue(value); }
    int Max() const override { return bar_.Max(); }
    void SetMax(int max) override { bar_.SetMax(max); }

private:
    ProgBar& bar_;
};
