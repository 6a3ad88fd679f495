// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules window: the rules text in a scrolling box and an "OK" button that closes it. It
// belongs to the main window: it stays in front of it, hides while it is minimised and closes
// with it.

#include <QWidget>
#include <functional>
#include <memory>

class ControlLabel;
class QLabel;
class QPlainTextEdit;
class ShapeWidget;
class SoundSink;
class X11WindowGone;

class frmInfo final : public QWidget {
    Q_OBJECT

public:
    // The client area, 4710 x 5820 twips.
    static constexpr QSize ClientSize{314, 388};

    // Reads the rules file of `programFolder` into the box; `sound` plays the button's click.
    frmInfo(const QString& programFolder, SoundSink* sound, QWidget* owner);
    ~frmInfo() override;

    // Moves the window's frame to where `place` puts a frame of its size, now and again whenever
    // the frame changes size: a window manager's frame is known only once the window is shown.
    void PlaceBy(std::function<QPoint(QSize frame)> place);

    // Reads the rules file and puts its first part into the box; the rest follows a part at a
    // time from the event loop.
    void Form_Load();
    // Whether the whole text is in the box.
    bool TextComplete() const;
    void imgButton_Click();
    void imgButton_MouseMove();

    QPlainTextEdit* Text1 = nullptr;
    ShapeWidget* shpButton = nullptr;
    QLabel* lblCaption = nullptr;
    ControlLabel* imgButton = nullptr;

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetCaptionColour(const QColor& colour);
    void AddTextPart();

    QString programFolder_;
    // The text still to go into the box from `added_` on; empty once it is all in.
    QString pending_;
    qsizetype added_ = 0;
    SoundSink* sound_;
    QWidget* owner_;
    bool hiddenWithOwner_ = false;
    std::function<QPoint(QSize)> place_;
    QSize placedFrame_;
    std::unique_ptr<X11WindowGone> windowGone_;
};
