#pragma once
// Dragging the borderless main window by a press on its own background: the window manager
// moves it when it can, otherwise the window follows the pointer until the button is released.

#include <QPoint>
#include <optional>

class QMouseEvent;
class QWidget;

class WindowDrag {
public:
    explicit WindowDrag(QWidget& window) : window_(window) {}

    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release();

private:
    QWidget& window_;
    std::optional<QPoint> offset_; // while the window follows the pointer by hand
};
