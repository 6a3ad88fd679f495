// quatrelo-sim: plays a script of player actions through the real main window, headless, and
// prints the game's state after every command. See the README for the script language.

#include "GameFonts.h"
#include "SimScript.h"
#include "Simulator.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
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

    // No display is needed, and Qt stays quiet without a runtime folder of the user's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QTemporaryDir> runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder = std::make_unique<QTemporaryDir>();
        if (runtimeFolder->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
    }
    // Qt reads no options of its own: the one argument is the script's name, whatever it is.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Scores group their digits the same way on every machine, so runs compare byte for byte.
    QLocale::setDefault(QLocale::c());
    GameFonts::Load();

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
