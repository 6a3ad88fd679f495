// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserSettings.h"

#include "RegistryFile.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace UserSettings {
namespace {

const QString Key = QStringLiteral("Settings");
const QString SoundValue = QStringLiteral("Sound");
const QString On = QStringLiteral("on");
const QString Off = QStringLiteral("off");
const QString ZoomValue = QStringLiteral("Zoom");
constexpr int SmallestZoom = 100;
constexpr int LargestZoom = 300;

// The percentage a stored text gives, when it is one of ours: digits only, within the range.
std::optional<int> ZoomOf(const QString& text) {
    bool number = false;
    const int percent = text.toInt(&number);
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!number || !digits || percent < SmallestZoom || percent > LargestZoom) return std::nullopt;
    return percent;
}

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

int ZoomPercent() {
    return ZoomOf(Store().ReadString(Key, ZoomValue).value_or(QString())).value_or(SmallestZoom);
}

bool SetZoomPercent(int percent) {
    const QString text = QString::number(std::clamp(percent, SmallestZoom, LargestZoom));
    return Store().Update([&text](RegistryValues& values) {
        const std::optional<QJsonValue> old = values.ReadValue(Key, ZoomValue);
        if (old && !ZoomOf(old->toString())) values.SetAsideOldFile();
        values.WriteString(Key, ZoomValue, text);
    });
}

} // namespace UserSettings
