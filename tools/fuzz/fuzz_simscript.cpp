// libFuzzer target: the simulator's script reader, line by line as the simulator reads a script.
// A line either gives nothing, gives a command whose numbers all lie in the ranges the window's
// handlers take, or is refused with a message; nothing else may happen.

#include "SimScript.h"

#include <QBuffer>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Broken(const char* rule) {
    std::fprintf(stderr, "fuzz_simscript: %s\n", rule);
    std::abort();
}

bool Within(const std::vector<int>& values, int low, int high) {
    for (int v : values) {
        if (v < low || v > high) return false;
    }
    return true;
}

bool MouseButton(const std::vector<int>& values) {
    return values.size() == 1 && (values[0] == 1 || values[0] == 2 || values[0] == 4);
}

void CheckCommand(const SimCommand& command, const QString& line) {
    const auto& v = command.values;
    using Kind = SimCommand::Kind;
    bool valid = false;
    switch (command.kind) {
    case Kind::Rand:
        valid = !v.empty() && Within(v, 0, 38);
        break;
    case Kind::Level:
    case Kind::Button:
        valid = v.size() == 1 && Within(v, 0, 4);
        break;
    case Kind::Move:
        valid = v.size() == 1 && Within(v, 0, 15);
        break;
    case Kind::Release:
    case Kind::Press:
    case Kind::Double:
        valid = MouseButton(v);
        break;
    case Kind::Key:
        valid = v.size() == 1 && Within(v, 0, 255);
        break;
    case Kind::Timeout:
    case Kind::Tick:
    case Kind::Ok:
    case Kind::Demo:
    case Kind::Print:
        valid = v.empty();
        break;
    case Kind::Name:
        valid = v.empty() && line.endsWith(command.text);
        break;
    }
    if (!valid) Broken("a command outside its ranges was accepted");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    QString text;
    while (in.readLineInto(&text)) {
        if (text.endsWith(u'\r')) text.chop(1);
        try {
            if (const auto command = ParseSimLine(text)) CheckCommand(*command, text);
        } catch (const SimScriptError& refused) {
            if (refused.what()[0] == '\0') Broken("a line was refused without a message");
        }
    }
    return 0;
}
