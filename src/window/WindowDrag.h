// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving a window without a title bar by pressing on its own background. The window manager
// moves it when it can (left button); otherwise the window follows the pointer by itself.
//
// A move never outlives its button. A click whose release came before its press was handled
// (an instant click, a touchpad tap) starts no move at all; a release that reaches the window
// after a managed move began means the manager missed it, and the move is cancelled; while a
// move runs, the button is watched at the server, and a move whose button is up, or whose window
// lost the focus, ends.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;
class QWindow;

class WindowDrag final : public QObject {
public:
    // Whether a button is down at the window system now; nothing when it cannot be asked.
    using ButtonProbe = std::function<std::optional<bool>(Qt::MouseButton)>;
    // Ends a move the window manager runs for the window.
    using MoveCanceller = std::function<void(QWindow*)>;

    // How often a running move looks at its button.
    static constexpr int WatchInterval = 25;

    explicit WindowDrag(QWidget& window, ButtonProbe held = {}, MoveCanceller cancel = {});

    // Whether `at` (window coordinates) lies on the window's own background, outside every
    // control and panel.
    bool OnBackground(QPoint at) const;

    // The window's own pointer events; the press only when it lies on the background.
    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);

    bool Moving() const { return kind_ != Kind::None; }
    bool ManagedByWindowManager() const { return kind_ == Kind::Managed; }
    // Ends the move when its button is no longer down.
    void WatchButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { None, Managed, ByHand };
    void End();
    std::optional<bool> Held() const;

    QWidget& window_;
    ButtonProbe held_;
    MoveCanceller cancel_;
    Kind kind_ = Kind::None;
    Qt::MouseButton button_ = Qt::NoButton;
    QPoint offset_; // pointer to the window's corner, while moving by hand
    QTimer watch_;
};
