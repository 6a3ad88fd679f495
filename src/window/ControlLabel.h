// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label, image or transparent click area that reports the pointer like the window's own
// controls do: moves, presses, releases, and a click only when released over it.

#include <QLabel>

class ControlLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ControlLabel(QWidget* parent = nullptr);

signals:
    void MouseMoved();
    void MousePressed(Qt::MouseButton button);
    void MouseReleased(Qt::MouseButton button);
    void Clicked();

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};
