// SPDX-License-Identifier: GPL-3.0-or-later
#include "RulesWindow.h"

#include "Twips.h"
#include "frmInfo.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
const int Gap = TwipsToPixels(200);
} // namespace

RulesWindow::RulesWindow(QString programFolder, SoundSink* sound)
    : programFolder_(std::move(programFolder)), sound_(sound) {}

QPoint RulesWindow::Beside(const QRect& ownerFrame, const QSize& frame, const QRect& screen) {
    int left = ownerFrame.left() - Gap - frame.width();
    if (left < screen.left()) {
        // QRect::right() is the last column inside the rectangle, hence the +1 here and the -1
        // below.
        const int right = ownerFrame.right() + 1 + Gap;
        left = right + frame.width() - 1 <= screen.right() ? right : screen.left();
    }
    return {left, std::max(ownerFrame.top(), screen.top())};
}

void RulesWindow::Open(QWidget* owner) {
    // The window deletes itself when closed, which clears this QPointer; the next call then builds
    // a new one.
    if (!window_) window_ = new frmInfo(programFolder_, sound_, owner);
    // The window keeps this function and calls it again when its frame changes size, so it reads
    // the owner's position and screen afresh each time.
    window_->PlaceBy([owner](QSize frame) {
        const QScreen* screen = owner->screen();
        const QRect area = screen ? screen->availableGeometry() : owner->frameGeometry();
        return Beside(owner->frameGeometry(), frame, area);
    });
    window_->show();
    window_->raise();
    window_->activateWindow();
}

frmInfo* RulesWindow::Window() const {
    return window_;
}
