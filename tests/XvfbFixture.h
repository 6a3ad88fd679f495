// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private X server for the tests of real windows and desktops: Xvfb on a display it picks
// itself (-displayfd), so suites running side by side, and other programs' servers, never share
// one; openbox as the window manager on request. Start it before the application object and
// point Qt at it, or hand its display to the programs a test starts.

#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

class XvfbFixture {
public:
    struct Options {
        QString screen = QStringLiteral("1024x768x24");
        // The root window keeps its properties when the last client leaves, so X resources set
        // once stay for the programs started after.
        bool noReset = false;
        // openbox starts with the server, and failing to start it fails Start.
        bool windowManager = false;
        // The programs the suite runs on the display: Start fails, naming the first missing one,
        // before it starts anything.
        QStringList tools;
    };

    XvfbFixture() = default;
    ~XvfbFixture();
    XvfbFixture(const XvfbFixture&) = delete;
    XvfbFixture& operator=(const XvfbFixture&) = delete;

    // False, with the reason in `why`, when a tool is missing or the server does not start
    // (tried a few times: a loaded machine may be slow to start it).
    bool Start(const Options& options, QString* why);
    // openbox on the running server, once it has announced itself on the root window; false,
    // with the reason in `why`, when it or xprop is missing or it does not get that far (tried
    // a few times).
    bool StartWindowManager(QString* why);
    // Whether the last Start or StartWindowManager failed for want of a program, which skips
    // the cases that need it; a program that is installed and does not start fails them.
    bool ToolMissing() const { return toolMissing_; }
    // Ends the manager while the caller's event loop still exists.
    void StopWindowManager();
    bool WindowManagerRunning() const { return manager_.state() == QProcess::Running; }

    bool Running() const { return !display_.isEmpty(); }
    // ":N", or empty before the server runs.
    const QString& Display() const { return display_; }

    // Sets the root window's X resources (what xrdb would load), or removes them all for an
    // empty text. False when xprop is missing or fails.
    bool SetResources(const QString& resources) const;
    // Where the server has the top-left corner of the window of native id `window` (winId()): Qt
    // hears of a move the window manager runs only when it ends, if at all.
    QPoint WindowPosition(quintptr window) const;
    // The window's size as the server has it.
    QSize WindowSize(quintptr window) const;
    // The window's name as the desktop shows it (its _NET_WM_NAME).
    QString WindowName(quintptr window) const;
    // What xprop prints of one property of the window ("_NET_WM_ALLOWED_ACTIONS(ATOM) = ..."),
    // trimmed; empty when xprop fails.
    QString WindowProperty(quintptr window, const QString& property) const;
    // The window that `window` belongs to (its WM_TRANSIENT_FOR), 0 for none.
    quintptr TransientFor(quintptr window) const;
    // Whether the window manager stacks `upper` above `lower` (_NET_CLIENT_LIST_STACKING); false
    // when either is not in its list.
    bool Above(quintptr upper, quintptr lower) const;
    // Runs xdotool on this display, handling events meanwhile; true when it succeeded.
    bool XDoTool(const QStringList& arguments) const;

private:
    // One number that xwininfo prints of the window ("Width:"), when it prints it.
    std::optional<int> WindowInfo(quintptr window, const char* field) const;
    QProcessEnvironment Environment() const;
    // One try of each; StartServer sets display_ when the server runs.
    void StartServer(const Options& options, QString* why);
    bool StartManager(QString* why);

    QTemporaryDir home_;
    QProcess server_;
    QProcess manager_;
    QString display_;
    bool toolMissing_ = false;
};
