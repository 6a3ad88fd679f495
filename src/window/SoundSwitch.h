// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The switch in the title band that turns every sound off and on, and its key, Ctrl+M. The
// choice applies from the next sound on and is kept in the player's settings: the switch reads
// it as it is made, before the window loads its sounds, so a player who turned sound off opens
// no audio stream at all. The picture shows whether sound is on, and has a look of its own
// under the pointer and while held down.

#include <QLabel>
#include <QPixmap>

class SoundSink;

class SoundSwitch final : public QLabel {
    Q_OBJECT

public:
    // Reads the kept choice and gives it to `sound`, which may be null (no sound at all).
    SoundSwitch(SoundSink* sound, QWidget* parent);

    bool SoundOn() const { return on_; }
    // Turns sound off when it is on and on when it is off, and keeps the choice.
    void Toggle();

    // The pictures drawn for the display's ratio now, after a change of the ratio.
    void LoadLooks();

    // How the key reads in the switch's tip and the rules.
    static QString KeyText();

signals:
    void Toggled(bool on);

protected:
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void Apply();
    void ShowLook();

    SoundSink* sound_;
    bool on_;
    bool hover_ = false;
    bool pressed_ = false;
    // By on (1) or off (0), and at rest, under the pointer, held down.
    QPixmap looks_[2][3];
};
