// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundSwitch.h"

#include "QuatreloArt.h"
#include "SoundSink.h"
#include "UserSettings.h"
#include "WindowPictures.h"

#include <QFileInfo>
#include <QMouseEvent>

namespace {

enum Look { Rest, Hover, Pressed };

} // namespace

SoundSwitch::SoundSwitch(SoundSink* sound, QWidget* parent)
    : QLabel(parent), sound_(sound), on_(UserSettings::SoundOn()) {
    LoadLooks();
    Apply();
}

void SoundSwitch::LoadLooks() {
    const char* looks[3] = {"", "hover", "pressed"};
    for (int on = 0; on < 2; ++on) {
        for (int look = 0; look < 3; ++look) {
            looks_[on][look] = WindowPictures::Pixmap(
                QFileInfo(QuatreloArt::sound(on == 1, looks[look])).fileName());
        }
    }
    ShowLook();
}

void SoundSwitch::Toggle() {
    on_ = !on_;
    Apply();
    // A choice that cannot be kept (a link or a folder where the settings go, a full disk)
    // still holds for this run.
    UserSettings::SetSoundOn(on_);
    emit Toggled(on_);
}

QString SoundSwitch::KeyText() {
    return QStringLiteral("Ctrl+M");
}

void SoundSwitch::Apply() {
    if (sound_) sound_->SetMuted(!on_);
    setToolTip((on_ ? QStringLiteral("Turn sound off (%1)") : QStringLiteral("Turn sound on (%1)"))
                   .arg(KeyText()));
    ShowLook();
}

void SoundSwitch::ShowLook() {
    setPixmap(looks_[on_ ? 1 : 0][pressed_ ? Pressed : hover_ ? Hover : Rest]);
}

void SoundSwitch::enterEvent(QEnterEvent*) {
    hover_ = true;
    ShowLook();
}

void SoundSwitch::leaveEvent(QEvent*) {
    hover_ = false;
    ShowLook();
}

void SoundSwitch::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    ShowLook();
}

void SoundSwitch::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // Released away from the switch, the press changes nothing, as with the window's buttons.
    if (rect().contains(e->position().toPoint())) {
        Toggle();
    } else {
        ShowLook();
    }
}
