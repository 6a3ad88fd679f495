#include "WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void WindowDrag::Press(const QMouseEvent& event) {
    if (window_.windowHandle() && window_.windowHandle()->startSystemMove()) return;
    offset_ = event.globalPosition().toPoint() - window_.pos();
}

void WindowDrag::Move(const QMouseEvent& event) {
    if (offset_) window_.move(event.globalPosition().toPoint() - *offset_);
}

void WindowDrag::Release() {
    offset_.reset();
}
