// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's icon, generated at build time with the rest of the art and built into the static
// library quatrelo_art as Qt resources (":/icon/icon-<size>.png"), one picture per size of the
// desktop's icon theme. The same pictures and a scalable one are installed into that theme.

#include <QIcon>
#include <QString>

namespace QuatreloArt {

inline constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

inline QString iconPicture(int size) {
    return QStringLiteral(":/icon/icon-%1.png").arg(size);
}

// Every size, so the window system picks the one it needs without scaling.
inline QIcon windowIcon() {
    QIcon icon;
    for (int size : IconSizes) icon.addFile(iconPicture(size), QSize(size, size));
    return icon;
}

} // namespace QuatreloArt
