// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application of a tool that plays through the real window without a display: Qt's
// offscreen platform unless QT_QPA_PLATFORM names another, a runtime folder of its own when the
// user has none (so Qt stays quiet), the game's fonts, and scores grouped with "," whatever the
// locale, so that runs compare byte for byte on every machine.

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

class HeadlessApplication {
public:
    // Qt is given no options: every argument after the program's name is the tool's own.
    explicit HeadlessApplication(char** argv);

private:
    std::unique_ptr<QTemporaryDir> runtimeFolder_; // set up before the application exists
    int argc_ = 1;
    QApplication app_;
};
