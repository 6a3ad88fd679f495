#pragma once
// One line of a simulator script: a command and its whole-number arguments.

#include <QString>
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
        Ok
    };
    Kind kind = Kind::Tick;
    std::vector<int> values; // the numbers after the command word
    QString text;            // for "name": the rest of the line, as it stands
};

// A line that is not a command; what() says why, in words for the script's author.
struct SimScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Blank and comment lines give nothing; a malformed line throws SimScriptError.
std::optional<SimCommand> ParseSimLine(const QString& line);
