// SPDX-License-Identifier: GPL-3.0-or-later
#include "SquareView.h"

#include <algorithm>

void SquareView::SetPicture(int16_t cell) {
    picture_ = cell;
    overlay_.clear();
    Changed();
}

void SquareView::Cls() {
    overlay_.clear();
    Changed();
}

// Each operation stores the pen width and mode of this moment, so later changes to either leave
// earlier boxes as they are.
void SquareView::DrawBox(int x1, int y1, int x2, int y2, Colour pen, bool filled) {
    overlay_.push_back({filled, static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                        static_cast<int16_t>(x2), static_cast<int16_t>(y2), pen, width_, mode_});
    Changed();
}

void SquareView::DrawFrame() {
    DrawBox(2, 2, 58, 58, Colours::Red, false);
}

void SquareView::Refresh() {
    if (observer_) observer_->ViewRefresh();
}

// Matches the exact box of DrawFrame at width 3; a frame drawn at the initial width of 1 does not
// count.
bool SquareView::HasFrame() const {
    return std::any_of(overlay_.begin(), overlay_.end(), [](const DrawOp& op) {
        return !op.Filled && op.Pen == Colours::Red && op.X1 == 2 && op.Y1 == 2 && op.X2 == 58 &&
               op.Y2 == 58 && op.Width == ActiveWidth;
    });
}

// Only a filled box over the full 0 to 60 square in this very colour counts; pen width and mode
// are ignored.
bool SquareView::IsShaded(Colour shade) const {
    return std::any_of(overlay_.begin(), overlay_.end(), [shade](const DrawOp& op) {
        return op.Filled && op.Pen == shade && op.X1 == 0 && op.Y1 == 0 && op.X2 == 60 &&
               op.Y2 == 60;
    });
}

bool SquareView::IsBlackBox() const {
    return IsShaded(Colours::Black);
}
