// SPDX-License-Identifier: GPL-3.0-or-later
#include "WestonFixture.h"

#include "StopProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Runs a headless Weston and compares what it shows. Start prepares the runtime folder and makes
// up to two attempts through TryStart, which launches the server and watches for this socket name
// to appear in that folder. PointQtAtIt and Screenshot then reach the server by the same folder
// and name, the first through this process's environment, the second through that of a child.
// FindIn works on images alone and needs no server.
const QString Socket = QStringLiteral("quatrelo-test");

} // namespace

WestonFixture::~WestonFixture() {
    StopProcess(server_);
}

bool WestonFixture::Installed() {
    return !QStandardPaths::findExecutable("weston").isEmpty() &&
           !QStandardPaths::findExecutable("weston-screenshooter").isEmpty();
}

bool WestonFixture::Start(QString* why) {
    if (!runtime_.isValid()) {
        *why = "no temporary folder";
        return false;
    }
    // The XDG specification wants a runtime folder that its owner alone can access.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A machine under load may miss the first deadline.
    return TryStart(why) || TryStart(why);
}

bool WestonFixture::TryStart(QString* why) {
    StopProcess(server_);
    // A socket left by the previous attempt would end the wait below at once, before the new
    // server listens.
    QFile::remove(runtime_.filePath(Socket));
    QFile::remove(runtime_.filePath(Socket + ".lock"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("DISPLAY");
    server_.setProcessEnvironment(environment);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // The file is truncated at each start, so a failure reports the log of the latest attempt
    // alone.
    server_.setStandardOutputFile(runtime_.filePath("weston.log"));
    // A configuration of its own: no user's weston.ini, and no animation that a screenshot could
    // catch half-way.
    QFile config(runtime_.filePath("weston.ini"));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write("[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                     "focus-animation=none\n") < 0 ||
        !config.flush()) {
        *why = "cannot write " + config.fileName();
        return false;
    }
    config.close();
    // --debug opens the screenshot protocol.
    server_.start("weston", {"--backend=headless-backend.so", "--use-pixman",
                             "--config=" + config.fileName(), "--debug", "--idle-time=0",
                             "--width=1024", "--height=768", "--socket=" + Socket});
    bool ended = !server_.waitForStarted(5000);
    const QDeadlineTimer deadline(10000);
    // The 20 ms wait is both the pause between looks at the folder and the check for a server that
    // has exited, which ends the loop early.
    while (!ended && !deadline.hasExpired() && !QFile::exists(runtime_.filePath(Socket)))
        ended = server_.waitForFinished(20);
    // The socket exists before the shell has drawn its desktop: give it a moment.
    if (!ended && QFile::exists(runtime_.filePath(Socket)) && !server_.waitForFinished(500))
        return true;
    QFile log(runtime_.filePath("weston.log"));
    *why = "weston did not start (" + server_.errorString() + "): " +
           (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString());
    return false;
}

void WestonFixture::PointQtAtIt() const {
    // These change the whole process, and Qt reads them when the application object is created, so
    // later calls do not move an existing connection.
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", Socket.toLatin1());
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");
}

QImage WestonFixture::Screenshot(QString* why) const {
    // The tool writes into its working directory. A new folder for each shot means the one match
    // below is this shot's picture.
    QTemporaryDir folder;
    QProcess shooter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.insert("WAYLAND_DISPLAY", Socket);
    shooter.setProcessEnvironment(environment);
    shooter.setWorkingDirectory(folder.path());
    shooter.setProcessChannelMode(QProcess::MergedChannels);
    shooter.start("weston-screenshooter");
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        *why = "weston-screenshooter failed: " + QString::fromLocal8Bit(shooter.readAll());
        return {};
    }
    const QStringList shots = QDir(folder.path()).entryList({"wayland-screenshot-*.png"});
    if (shots.size() != 1) {
        *why = "weston-screenshooter wrote no picture";
        return {};
    }
    // The pixels are loaded here, before `folder` deletes the file on return.
    return QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

QPoint FindIn(const QImage& whole, const QImage& part) {
    const QImage w = whole.convertToFormat(QImage::Format_RGB32);
    const QImage p = part.convertToFormat(QImage::Format_RGB32);
    // One format for both images gives 4 bytes a pixel, so a row of `part` compares as one block:
    // 100 pixels are 400 bytes.
    const qsizetype rowBytes = qsizetype(p.width()) * 4;
    // Both bounds are inclusive: a part 100 wide in a picture 1024 wide is tried at x from 0 to
    // 924. A part larger than the picture is never tried. The topmost match wins, then the
    // leftmost.
    for (int y = 0; y + p.height() <= w.height(); ++y) {
        for (int x = 0; x + p.width() <= w.width(); ++x) {
            bool same = true;
            for (int row = 0; row < p.height() && same; ++row)
                same =
                    memcmp(w.constScanLine(y + row) + x * 4, p.constScanLine(row), rowBytes) == 0;
            if (same) return {x, y};
        }
    }
    return {-1, -1};
}
