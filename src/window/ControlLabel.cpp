// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlLabel.h"

#include <QMouseEvent>

// Turns mouse events into signals, with tracking on so that moves arrive without a button held.
ControlLabel::ControlLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
}

void ControlLabel::mouseMoveEvent(QMouseEvent*) {
    emit MouseMoved();
}

void ControlLabel::mousePressEvent(QMouseEvent* e) {
    emit MousePressed(e->button());
}

void ControlLabel::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseReleased(e->button());
    // The release arrives here even after a drag off the label, so its position is tested.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Clicked();
}
