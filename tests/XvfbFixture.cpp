// SPDX-License-Identifier: GPL-3.0-or-later
#include "XvfbFixture.h"

#include "StopProcess.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The reason for a skip when one of `tools` is missing, or empty.
QString Missing(const QStringList& tools) {
    // Stops at the first tool not found on the PATH, so the reason names one tool even if several
    // are missing.
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty()) return tool + " is not installed";
    return {};
}

// Starts of the server or the manager before giving up: under load one can miss its deadline.
constexpr int Attempts = 3;

} // namespace

// The window manager is a client of the server, so it goes first, while its display still exists.
XvfbFixture::~XvfbFixture() {
    StopProcess(manager_);
    StopProcess(server_);
}

// Built anew at each call from this process's environment, with DISPLAY taken from display_. It is
// therefore of use once StartServer has set display_; the manager and the X tools below are all
// started with it.
QProcessEnvironment XvfbFixture::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    // Whatever the window manager writes stays in the fixture's own folder.
    environment.insert("HOME", home_.path());
    environment.insert("XDG_CONFIG_HOME", home_.path() + "/config");
    environment.insert("XDG_CACHE_HOME", home_.path() + "/cache");
    environment.insert("XDG_DATA_HOME", home_.path() + "/data");
    return environment;
}

bool XvfbFixture::Start(const Options& options, QString* why) {
    QStringList tools = QStringList{"Xvfb"} + options.tools;
    if (options.windowManager)
        tools << "openbox"
              << "xprop";
    *why = Missing(tools);
    // Lets a caller tell a missing tool, a reason to skip, from a server that failed to start. It
    // is set anew at each call.
    toolMissing_ = !why->isEmpty();
    if (toolMissing_) return false;
    if (!home_.isValid()) {
        *why = "no temporary folder";
        return false;
    }
    // StartServer returns nothing: a filled display_ is its sign of success and ends the loop. On
    // a retry, `why` still holds the previous attempt's reason, which the warning prints.
    for (int attempt = 1; attempt <= Attempts && display_.isEmpty(); ++attempt) {
        if (attempt > 1) qWarning("Xvfb, attempt %d: %s", attempt, qPrintable(*why));
        StartServer(options, why);
    }
    if (display_.isEmpty()) return false;
    return !options.windowManager || StartWindowManager(why);
}

void XvfbFixture::StartServer(const Options& options, QString* why) {
    // The server writes the number of the display it found free to its standard output once it
    // accepts clients.
    const QString log = home_.filePath("xvfb.log");
    // Standard output carries the display number and must stay free of messages, so standard error
    // goes to the log instead.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(log);
    QStringList arguments{"-displayfd", "1", "-screen", "0", options.screen, "-nolisten", "tcp"};
    // By default an X server resets when its last client leaves, dropping the root window's
    // properties; -noreset keeps them.
    if (options.noReset) arguments << "-noreset";
    server_.start("Xvfb", arguments);
    const QDeadlineTimer deadline(20000);
    QByteArray number;
    // The number may arrive in pieces, so reading goes on to the newline: "9" and then "9\n" give
    // 99, and display_ becomes ":99". The wait also fails when the server ends, so a crash does
    // not use up the 20 s.
    while (!number.contains('\n') && !deadline.hasExpired() &&
           server_.waitForReadyRead(int(deadline.remainingTime())))
        number += server_.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) {
        // A server still running would block the next attempt, because a QProcess refuses to start
        // while its program runs.
        StopProcess(server_);
        QFile said(log);
        const QString words =
            said.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(said.readAll()).trimmed() : "";
        *why = words.isEmpty() ? "Xvfb did not start" : "Xvfb did not start: " + words;
        return;
    }
    display_ = ":" + QString::fromLatin1(number);
}

// Looks for its tools itself, since Start looks for these two just when the options ask for a
// window manager. It needs a display that is already up.
bool XvfbFixture::StartWindowManager(QString* why) {
    *why = Missing({"openbox", "xprop"});
    toolMissing_ = !why->isEmpty();
    if (toolMissing_) return false;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        if (attempt > 1) qWarning("openbox, attempt %d: %s", attempt, qPrintable(*why));
        if (StartManager(why)) return true;
    }
    return false;
}

bool XvfbFixture::StartManager(QString* why) {
    manager_.setProcessEnvironment(Environment());
    manager_.setStandardOutputFile(home_.filePath("openbox.log"));
    // Both channels share one log. Standard output truncates it at each start, and standard error
    // appends so as not to wipe it again.
    manager_.setStandardErrorFile(home_.filePath("openbox.log"), QIODevice::Append);
    manager_.start("openbox", {"--sm-disable"});
    // The manager is ready once it names itself on the root window; one that ended is not
    // waited for.
    const QDeadlineTimer deadline(15000);
    if (manager_.waitForStarted()) {
        // Probes at least once, then about every 50 ms. The wait serves as the pause and also ends
        // the loop when the manager exits. The probe's output is searched because xprop prints a
        // message, not a window id, while the property is absent.
        do {
            QProcess probe;
            probe.setProcessEnvironment(Environment());
            probe.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            if (probe.waitForFinished(5000) && probe.readAllStandardOutput().contains("window id"))
                return true;
        } while (!deadline.hasExpired() && !manager_.waitForFinished(50));
    }
    // Ends a manager that runs but missed the deadline, so that the next attempt can start in the
    // same QProcess.
    StopProcess(manager_);
    QFile said(home_.filePath("openbox.log"));
    const QString words =
        said.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(said.readAll()).trimmed() : "";
    *why = words.isEmpty() ? "openbox did not start" : "openbox did not start: " + words;
    return false;
}

// The server and its display stay up, so StartWindowManager can bring a manager back later.
void XvfbFixture::StopWindowManager() {
    StopProcess(manager_);
}

// Writes the root window property from which X clients read their resources. An empty string
// removes the property rather than leaving an empty one; 8s marks the value as a string of 8-bit
// characters.
bool XvfbFixture::SetResources(const QString& resources) const {
    QProcess xprop;
    xprop.setProcessEnvironment(Environment());
    QStringList arguments{"-root"};
    if (resources.isEmpty())
        arguments << "-remove"
                  << "RESOURCE_MANAGER";
    else
        arguments << "-format"
                  << "RESOURCE_MANAGER"
                  << "8s"
                  << "-set"
                  << "RESOURCE_MANAGER" << resources;
    xprop.start("xprop", arguments);
    return xprop.waitForFinished(10000) && xprop.exitStatus() == QProcess::NormalExit &&
           xprop.exitCode() == 0;
}

bool XvfbFixture::XDoTool(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    // The program under test handles its events while the tool sends them, as it would with a
    // player's mouse.
    QEventLoop loop;
    QObject::connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&tool, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // Bounds the wait at 5 s. With the loop as its context, the timer is dropped when the loop is
    // destroyed on an earlier return.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    tool.start("xdotool", arguments);
    // A start that fails at once has already sent its quit, which a loop not yet running ignores;
    // entering it then would wait for the timer.
    if (tool.state() != QProcess::NotRunning) loop.exec();
    // After a timeout the tool is still running, which counts as failure, and its QProcess kills
    // it on destruction.
    return tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

QString XvfbFixture::WindowName(quintptr window) const {
    QProcess info;
    info.setProcessEnvironment(Environment());
    info.start("xprop", {"-id", QString::number(window), "_NET_WM_NAME"});
    if (!info.waitForFinished(5000)) return {};
    // _NET_WM_NAME(UTF8_STRING) = "Quatrelo"
    const QString line = QString::fromUtf8(info.readAllStandardOutput()).trimmed();
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0 || !line.endsWith(QLatin1Char('"'))) return {};
    // Takes what lies between the first and the last quote, so quotes within the title stay. For
    // the line above, the first quote is at 28 of 38 characters, which leaves 8 from position 29.
    return line.mid(open + 1, line.size() - open - 2);
}

// Returns xprop's whole line, the property's name included, not just the value. An absent property
// still gives xprop's message about it; an empty string means that the call failed.
QString XvfbFixture::WindowProperty(quintptr window, const QString& property) const {
    QProcess info;
    info.setProcessEnvironment(Environment());
    info.start("xprop", {"-id", QString::number(window), property});
    if (!info.waitForFinished(5000) || info.exitCode() != 0) return {};
    return QString::fromUtf8(info.readAllStandardOutput()).trimmed();
}

quintptr XvfbFixture::TransientFor(quintptr window) const {
    QProcess info;
    info.setProcessEnvironment(Environment());
    info.start("xprop", {"-id", QString::number(window), "WM_TRANSIENT_FOR"});
    if (!info.waitForFinished(5000)) return 0;
    // WM_TRANSIENT_FOR(WINDOW): window id # 0x400007
    const QString line = QString::fromLatin1(info.readAllStandardOutput()).trimmed();
    const qsizetype hash = line.indexOf(QLatin1String("# 0x"));
    if (hash < 0) return 0;
    bool ok = false;
    // Skipping "# " leaves 0x400007, and base 16 accepts the 0x prefix. 0 stands for no owner, as
    // no X window has that id.
    const quintptr owner = line.mid(hash + 2).toULongLong(&ok, 16);
    return ok ? owner : 0;
}

// Relies on the stacking list that a window manager keeps on the root window, so one must be
// running.
bool XvfbFixture::Above(quintptr upper, quintptr lower) const {
    QProcess info;
    info.setProcessEnvironment(Environment());
    info.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    if (!info.waitForFinished(5000)) return false;
    // _NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400007, 0x600007 (bottom to top)
    const QString line = QString::fromLatin1(info.readAllStandardOutput()).trimmed();
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    if (hash < 0) return false;
    QList<quintptr> order;
    for (const QString& id : line.mid(hash + 1).split(QLatin1Char(','))) {
        bool ok = false;
        const quintptr window = id.trimmed().toULongLong(&ok, 16);
        if (ok) order << window;
    }
    const qsizetype up = order.indexOf(upper);
    const qsizetype down = order.indexOf(lower);
    // In the list above 0x400007 has index 0 and 0x600007 index 1, so the second is above the
    // first. A window not listed has index -1 and gives false, so false does not prove the reverse
    // order.
    return up >= 0 && down >= 0 && up > down;
}

std::optional<int> XvfbFixture::WindowInfo(quintptr window, const char* field) const {
    QProcess info;
    info.setProcessEnvironment(Environment());
    info.start("xwininfo", {"-id", QString::number(window)});
    if (!info.waitForFinished(5000)) return std::nullopt;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        // Simplifying strips the indentation and joins runs of spaces, so `field` must be the
        // label from its first word, colon included. The last word is the value: "Absolute
        // upper-left X:  40" gives 40.
        if (line.simplified().startsWith(field)) return line.simplified().split(' ').last().toInt();
    }
    return std::nullopt;
}

QPoint XvfbFixture::WindowPosition(quintptr window) const {
    return {WindowInfo(window, "Absolute upper-left X:").value_or(-99999),
            WindowInfo(window, "Absolute upper-left Y:").value_or(-99999)};
}

QSize XvfbFixture::WindowSize(quintptr window) const {
    // Sizes are never negative, so -1 is enough to mark a failed reading, and QSize::isValid is
    // then false.
    return {WindowInfo(window, "Width:").value_or(-1), WindowInfo(window, "Height:").value_or(-1)};
}
