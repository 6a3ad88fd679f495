// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserSettings.h"

#include "RegistryFile.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace UserSettings {
namespace {

const QString Key = QStringLiteral("Settings");
const QString SoundValue = QStringLiteral("Sound");
const QString On = QStringLiteral("on");
const QString Off = QStringLiteral("off");

RegistryFile Store() {
    return RegistryFile(File());
}

} // namespace

QString File() {
    const QString table = mdlRegistry::StoreFile();
    if (table.isEmpty()) return {};
    return QFileInfo(table).dir().filePath(QStringLiteral("settings.json"));
}

bool SoundOn() {
    return Store().ReadString(Key, SoundValue) != Off;
}

bool SetSoundOn(bool on) {
    return Store().Update([on](RegistryValues& values) {
        // A value we cannot read as one of ours came from someone else: it is kept aside, not
        // silently lost.
        const std::optional<QJsonValue> old = values.ReadValue(Key, SoundValue);
        if (old && old->toString() != On && old->toString() != Off) values.SetAsideOldFile();
        values.WriteString(Key, SoundValue, on ? On : Off);
    });
}

} // namespace UserSettings
