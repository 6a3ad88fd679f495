// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main() of a suite of real windows on a private X server: the server starts (under openbox
// when QUATRELO_TEST_WM=openbox) before the application object, which then runs on it. When the
// server or a tool is missing, `unavailable` says why and the application runs offscreen, for
// the suite to skip.

#include "GameFonts.h"
#include "ProgramIdentity.h"
#include "XvfbFixture.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

template <typename Suite>
int RunOnPrivateX(int argc, char** argv, XvfbFixture& server, const QStringList& tools,
                  QString& unavailable, bool& withManager) {
    withManager = qgetenv("QUATRELO_TEST_WM") == "openbox";
    XvfbFixture::Options options;
    options.windowManager = withManager;
    options.tools = tools;
    if (server.Start(options, &unavailable)) {
        qputenv("DISPLAY", server.Display().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QLatin1String(ProgramIdentity::DisplayName));
    QStandardPaths::setTestModeEnabled(true);
    GameFonts::Load();
    Suite test;
    return QTest::qExec(&test, argc, argv);
}
