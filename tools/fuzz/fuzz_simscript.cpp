// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the simulator's script reader, line by line through the simulator's own
// line reader. A line either gives nothing, gives a command whose numbers all lie in the ranges
// the window's handlers take, or is refused with a message that is safe to print: no control or
// other invisible character of the script reaches it unescaped, and it stays short however long
// the line. Nothing else may happen.

#include "LevelTable.h"
#include "SimScript.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
        valid = v.size() == 1 && Within(v, 0, LevelCount - 1);
        break;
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
        // The code, then the modifiers held when any is: some of Shift 1, Ctrl 2 and Alt 4.
        valid =
            (v.size() == 1 || (v.size() == 2 && Within({v[1]}, 1, 7))) && Within({v[0]}, 0, 255);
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

// A message quotes at most 40 characters of the script, each shown in at most 10 bytes
// ("\u{10ffff}"), beside fewer than 100 bytes of its own words.
constexpr size_t MaxMessageBytes = 512;

void CheckMessage(const char* message) {
    const size_t length = std::strlen(message);
    if (length == 0) Broken("a line was refused without a message");
    if (length > MaxMessageBytes) Broken("a message is longer than any quoted word can make it");
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte < 0x20 || byte == 0x7f) Broken("a message holds a raw control byte");
    }
    for (const char32_t c : QString::fromUtf8(message, qsizetype(length)).toUcs4()) {
        if (c != U' ' && !QChar::isPrint(c)) Broken("a message holds an invisible character");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString text;
    // The simulator stops at the end and at a line that is too long; so does this reading.
    while (ReadSimLine(buffer, text) == SimLineRead::Line) {
        try {
            if (const auto command = ParseSimLine(text)) CheckCommand(*command, text);
        } catch (const SimScriptError& refused) {
            CheckMessage(refused.what());
        }
    }
    return 0;
}
