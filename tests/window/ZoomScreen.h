// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's offscreen platform with one screen large enough for the window at its largest size
// (1600 x 1400, available whole), set before the application exists.

#include <QByteArray>
#include <QDir>
#include <QFile>

inline void UseLargeOffscreenScreen() {
    const QString config = QDir::temp().filePath(QStringLiteral("quatrelo-zoom-screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1600,)"
                   R"( "height": 1400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}
