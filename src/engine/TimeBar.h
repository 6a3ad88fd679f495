// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time bar as the game sees it: a value within 0 .. Max.

class TimeBar {
public:
    virtual ~TimeBar() = default;
    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;
    virtual int Max() const = 0;
    virtual void SetMax(int max) = 0;
};
