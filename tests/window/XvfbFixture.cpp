/*
 * Runs Xvfb and, on request, openbox as child processes, and answers questions about windows by
 * running small X tools against that display. Start has to succeed first, because it fills in the
 * display name that Environment hands to the tools run afterwards. Each query starts a fresh
 * process and parses its printed output. The logs go to the temporary folder, which outlives both
 * processes.
 */
#include "XvfbFixture.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace {

// Asks politely first and kills after three seconds without an exit. A process that was never
// started counts as not running, so this also suits a fixture whose Start failed early.
void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

XvfbFixture::~XvfbFixture() {
    // The manager is a client of the server, so it goes first, while its display still exists.
    Stop(manager_);
    Stop(server_);
}

QProcessEnvironment XvfbFixture::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    // Whatever the window manager writes stays in the fixture's own folder.
    environment.insert("HOME", home_.path());
    environment.insert("XDG_CONFIG_HOME", home_.path() + "/config");
    environment.insert("XDG_CACHE_HOME", home_.path() + "/cache");
    return environment;
}

bool XvfbFixture::Start(bool windowManager, QString* why) {
    // xprop is needed even without a manager, since WindowName runs it.
    QStringList tools = {"Xvfb", "xdotool", "xprop", "xwininfo"};
    if (windowManager) tools << "openbox";
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            *why = tool + " is not installed";
            return false;
        }
    }
    if (!home_.isValid()) {
        *why = "no temporary folder";
        return false;
    }
    // The server writes the number of the display it found free to its standard output.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(home_.path() + "/xvfb.log");
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QDeadlineTimer deadline(15000);
    QByteArray number;
    // The number may arrive in pieces, so the newline marks it as complete.
    while (!number.contains('\n') && !deadline.hasExpired() && server_.waitForReadyRead(500))
        number += server_.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) {
        *why = "Xvfb did not start";
        return false;
    }
    // Output of "99\n" is trimmed to "99" and gives ":99".
    display_ = ":" + QString::fromLatin1(number);
    if (!windowManager) return true;

    // Environment reads display_, so this has to follow the assignment above.
    manager_.setProcessEnvironment(Environment());
    manager_.setStandardOutputFile(home_.path() + "/openbox.log");
    // Both channels share one log; appending keeps the error channel from truncating what the
    // output channel wrote.
    manager_.setStandardErrorFile(home_.path() + "/openbox.log", QIODevice::Append);
    manager_.start("openbox", {});
    // The manager is ready once it announces itself on the root window.
    while (!deadline.hasExpired()) {
        QProcess probe;
        probe.setProcessEnvironment(Environment());
        probe.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        // xprop prints "window id" only when the property is set, so other output means another
        // try after a short pause.
        if (probe.waitForFinished(2000) && probe.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    *why = "openbox did not start";
    return false;
}

bool XvfbFixture::XDoTool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    // The program under test handles its events while the tool sends them, as it would with a
    // player's mouse.
    QEventLoop loop;
    QObject::connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&tool, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    tool.start("xdotool", arguments);
    // A start that fails at once has already emitted its signal, and a quit before exec is lost;
    // entering the loop then would wait out the five seconds.
    if (tool.state() != QProcess::NotRunning) loop.exec();
    // After the timeout the tool is still running, which makes the result false.
    return tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

QString XvfbFixture::WindowName(WId window) {
    QProcess info;
    info.setProcessEnvironment(Environment());
    info.start("xprop", {"-id", QString::number(window), "_NET_WM_NAME"});
    if (!info.waitForFinished(5000)) return {};
    // _NET_WM_NAME(UTF8_STRING) = "Quatrelo"
    const QString line = QString::fromUtf8(info.readAllStandardOutput()).trimmed();
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0 || !line.endsWith(QLatin1Char('"'))) return {};
    // In the sample above the first quote is at index 28 of 38 characters, so this takes 38 - 28 -
    // 2 = 8 characters from index 29: Quatrelo.
    return line.mid(open + 1, line.size() - open - 2);
}

QPoint XvfbFixture::WindowPosition(WId window) {
    QProcess info;
    info.setProcessEnvironment(Environment());
    info.start("xwininfo", {"-id", QString::number(window)});
    if (!info.waitForFinished(5000)) return {};
    // A place no window would have, kept for a coordinate whose line is absent from the output.
    QPoint at(-99999, -99999);
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        // Collapsing the spaces leaves the number as the last word: "Absolute upper-left X:  300"
        // gives "300".
        const QList<QByteArray> words = line.simplified().split(' ');
        if (line.contains("Absolute upper-left X:")) at.setX(words.last().toInt());
        if (line.contains("Absolute upper-left Y:")) at.setY(words.last().toInt());
    }
    return at;
}
