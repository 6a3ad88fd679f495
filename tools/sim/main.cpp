// SPDX-License-Identifier: GPL-3.0-or-later
// quatrelo-sim: plays a script of player actions through the real main window, headless, and
// prints the game's state after every command. See the README for the script language.

#include "HeadlessApplication.h"
#include "SimScript.h"
#include "Simulator.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int ScriptError = 2;

void Message(const QString& text) {
    std::fprintf(stderr, "quatrelo-sim: %s\n", text.toLocal8Bit().constData());
}

int LineError(int number, const QString& text) {
    Message(QStringLiteral("line %1: %2").arg(number).arg(text));
    return ScriptError;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        Message(QStringLiteral(
            "usage: quatrelo-sim [SCRIPT]  (no SCRIPT, or -, reads standard input)"));
        return ScriptError;
    }
    const QString scriptName = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("-");

    const HeadlessApplication app(argv);

    QFile script;
    bool opened = false;
    if (scriptName == QStringLiteral("-")) {
        // By its descriptor: read through the C library's stream, a line would end at its
        // first NUL byte.
        opened = script.open(STDIN_FILENO, QIODevice::ReadOnly);
    } else {
        script.setFileName(scriptName);
        opened = script.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        Message(QStringLiteral("cannot read %1: %2")
                    .arg(ShownInMessage(scriptName, 300), script.errorString()));
        return ScriptError;
    }

    Simulator sim(QCoreApplication::applicationDirPath());
    QString text;
    for (int number = 1;; ++number) {
        const SimLineRead read = ReadSimLine(script, text);
        if (read == SimLineRead::End) break;
        if (read == SimLineRead::TooLong) {
            return LineError(
                number, QStringLiteral("the line is longer than %1 bytes").arg(MaxSimLineBytes));
        }
        std::optional<SimCommand> command;
        try {
            command = ParseSimLine(text);
        } catch (const SimScriptError& malformed) {
            return LineError(number, QString::fromUtf8(malformed.what()));
        }
        if (!command) continue;
        try {
            sim.Run(*command);
        } catch (const std::exception& failure) {
            return LineError(number, QString::fromUtf8(failure.what()));
        }
        // A failure the window showed to the player does not end the run.
        for (const QString& shown : sim.TakeShownErrors()) {
            Message(
                QStringLiteral("line %1: the window shows the error: %2").arg(number).arg(shown));
        }
        const QByteArray line = sim.StateLine(text) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
        if (sim.Exited()) return 0;
    }
    return 0;
}
