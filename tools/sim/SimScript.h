// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of a simulator script: a command and its whole-number arguments; reading the lines.

#include <QIODevice>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <stdexcept>
#include <vector>

struct SimCommand {
    enum class Kind {
        Rand,
        Level,
        Button,
        Move,
        Release,
        Press,
        Double,
        Key,
        Timeout,
        Tick,
        Name,
        Ok,
        Demo,
        Print
    };
    Kind kind = Kind::Tick;
    // The numbers after the command word; for "key", the code and then, when any modifier was
    // given, the modifiers as the window's front door flags them.
    std::vector<int> values;
    QString text; // for "name": the rest of the line, as it stands
};

// A line that is not a command; what() says why, in words for the script's author.
struct SimScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Blank and comment lines give nothing; a malformed line throws SimScriptError.
std::optional<SimCommand> ParseSimLine(const QString& line);

// The longest line a script may have, in bytes, without its line break. A line is read into
// memory whole: an endless one (/dev/zero) must end in an error, not in running out of memory.
constexpr qsizetype MaxSimLineBytes = 64 * 1024;

enum class SimLineRead { Line, End, TooLong };

// Reads the next line of `script` into `line`, without its line break ("\n" or "\r\n"),
// decoded as UTF-8. A line longer than MaxSimLineBytes is read no further: TooLong.
SimLineRead ReadSimLine(QIODevice& script, QString& line);

// `text` as an error message may show it: control and other invisible characters escaped
// (\x1b, \u{202e}), and only its first `maxCharacters` characters, followed by "...".
QString ShownInMessage(const QString& text, qsizetype maxCharacters = 40);
