#pragma once
// A private X server for tests of real windows: Xvfb on a display it picks itself, and on
// request openbox as the window manager. Start it before the application object, then point
// Qt at it; xdotool drives the pointer as a player's mouse would.

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <qwindowdefs.h>

class XvfbFixture {
public:
    XvfbFixture() = default;
    ~XvfbFixture();
    XvfbFixture(const XvfbFixture&) = delete;
    XvfbFixture& operator=(const XvfbFixture&) = delete;

    // Starts the server (and openbox when `windowManager`); false, with the reason in `why`,
    // when a tool is missing or does not start.
    bool Start(bool windowManager, QString* why);
    // ":N"
    QString Display() const { return display_; }
    // Where the server has the window's top-left corner: Qt hears of a move the window manager
    // runs only when it ends, if at all.
    QPoint WindowPosition(WId window);
    // The window's name as the desktop shows it (its _NET_WM_NAME).
    QString WindowName(WId window);
    // Runs xdotool on this display, handling events meanwhile; true when it succeeded.
    bool XDoTool(const QStringList& arguments);

private:
    QProcessEnvironment Environment() const;

    QTemporaryDir home_;
    QProcess server_;
    QProcess manager_;
    QString display_;
};
