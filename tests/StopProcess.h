// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ends a server a test started: asked first, killed when it does not go within 5 s.

#include <QProcess>

inline void StopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
