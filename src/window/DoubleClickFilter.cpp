// SPDX-License-Identifier: GPL-3.0-or-later
#include "DoubleClickFilter.h"

bool DoubleClickFilter::Press(int16_t button, bool doubleClick) {
    const auto bit = static_cast<uint16_t>(button);
    // An ordinary press begins a click of its own, even after a double click whose release
    // never came (the window lost the pointer meanwhile).
    if (doubleClick) {
        inDoubleClick_ |= bit;
    } else {
        inDoubleClick_ &= static_cast<uint16_t>(~bit);
    }
    return !doubleClick;
}

bool DoubleClickFilter::Release(int16_t button) {
    const auto bit = static_cast<uint16_t>(button);
    if (!(inDoubleClick_ & bit)) return true;
    inDoubleClick_ &= static_cast<uint16_t>(~bit);
    return false;
}
