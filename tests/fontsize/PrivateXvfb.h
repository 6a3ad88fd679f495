#pragma once
// An X server of the test's own: Xvfb on a display it picks itself (-displayfd), so tests running
// side by side never meet. It keeps its root window's properties when clients leave (-noreset),
// so X resources set once stay for the programs started after.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

class PrivateXvfb {
public:
    PrivateXvfb() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            problem_ = QStringLiteral("Xvfb is not installed");
            return;
        }
        // The server writes the display number it chose to standard output.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"),
                       QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24")});
        QByteArray line;
        while (!line.contains('\n') && server_.waitForReadyRead(10000))
            line += server_.readAllStandardOutput();
        bool ok = false;
        const int number = line.trimmed().toInt(&ok);
        if (!ok) {
            problem_ = QStringLiteral("Xvfb did not start: ") +
                       QString::fromLocal8Bit(server_.readAllStandardError());
            return;
        }
        display_ = QStringLiteral(":%1").arg(number);
    }

    ~PrivateXvfb() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished(5000);
    }

    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    bool Running() const { return !display_.isEmpty(); }
    // Why there is no server, for the skip message.
    const QString& Problem() const { return problem_; }
    const QString& Display() const { return display_; }

    // Sets the X resources of the root window (what xrdb would load), or removes them all for
    // an empty text. False when xprop is missing or fails.
    bool SetResources(const QString& resources) const {
        QProcess xprop;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        xprop.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("-root")};
        if (resources.isEmpty())
            arguments << QStringLiteral("-remove") << QStringLiteral("RESOURCE_MANAGER");
        else
            arguments << QStringLiteral("-format") << QStringLiteral("RESOURCE_MANAGER")
                      << QStringLiteral("8s") << QStringLiteral("-set")
                      << QStringLiteral("RESOURCE_MANAGER") << resources;
        xprop.start(QStringLiteral("xprop"), arguments);
        return xprop.waitForFinished(10000) && xprop.exitStatus() == QProcess::NormalExit &&
               xprop.exitCode() == 0;
    }

private:
    QProcess server_;
    QString display_;
    QString problem_;
};
