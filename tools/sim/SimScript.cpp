// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimScript.h"

#include "LevelTable.h"
#include "WindowDoor.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

template <int Low, int High> bool InRange(int value) {
    return value >= Low && value <= High;
}
// The codes the board's mouse handlers know.
bool MouseButton(int value) {
    return value == 1 || value == 2 || value == 4;
}

struct Syntax {
    const char* word;
    SimCommand::Kind kind;
    int arguments; // -1: one or more
    bool (*valid)(int);
    const char* takes; // what the command takes, for the error messages
};

// "one level from 0 to N", N the last row of the level table.
constexpr auto LevelTakes = [] {
    std::array<char, 32> text{};
    std::size_t length = 0;
    for (const char c : std::string_view("one level from 0 to ")) text[length++] = c;
    char digits[12];
    int count = 0;
    int last = LevelCount - 1;
    do {
        digits[count++] = static_cast<char>('0' + last % 10);
        last /= 10;
    } while (last > 0);
    while (count > 0) text[length++] = digits[--count];
    return text;
}();

// Every random draw asks for a card (0 to 38) or a square (0 to 15): no larger value can serve.
constexpr std::array<Syntax, 13> Commands{{
    {"rand", SimCommand::Kind::Rand, -1, InRange<0, 38>,
     "one or more random values, each from 0 to 38"},
    {"level", SimCommand::Kind::Level, 1, IsLevel, LevelTakes.data()},
    {"button", SimCommand::Kind::Button, 1, InRange<0, 4>, "one button from 0 to 4"},
    {"move", SimCommand::Kind::Move, 1, InRange<0, 15>, "one square from 0 to 15"},
    {"release", SimCommand::Kind::Release, 1, MouseButton,
     "one mouse button: 1 (left), 2 (right) or 4 (middle)"},
    {"press", SimCommand::Kind::Press, 1, MouseButton,
     "one mouse button: 1 (left), 2 (right) or 4 (middle)"},
    {"double", SimCommand::Kind::Double, 1, MouseButton,
     "one mouse button: 1 (left), 2 (right) or 4 (middle)"},
    {"key", SimCommand::Kind::Key, 1, InRange<0, 255>, "one key code from 0 to 255"},
    {"timeout", SimCommand::Kind::Timeout, 0, nullptr, "no argument"},
    {"tick", SimCommand::Kind::Tick, 0, nullptr, "no argument"},
    {"ok", SimCommand::Kind::Ok, 0, nullptr, "no argument"},
    {"demo", SimCommand::Kind::Demo, 0, nullptr, "no argument"},
    {"print", SimCommand::Kind::Print, 0, nullptr, "no argument"},
}};

[[noreturn]] void Fail(const Syntax& syntax, const QString& word = {}) {
    QString message = QStringLiteral("\"%1\" takes %2")
                          .arg(QLatin1String(syntax.word), QLatin1String(syntax.takes));
    if (!word.isNull()) message += QStringLiteral(", not \"%1\"").arg(ShownInMessage(word));
    throw SimScriptError(message.toStdString());
}

// Plain decimal digits with an optional minus sign; nothing else reads as a number.
bool IsWholeNumber(const QString& word) {
    const qsizetype start = word.startsWith(u'-') ? 1 : 0;
    if (word.size() == start) return false;
    for (qsizetype i = start; i < word.size(); ++i) {
        if (word[i] < u'0' || word[i] > u'9') return false;
    }
    return true;
}

// The front door's modifier flags by the names a script gives them; 0 for no modifier's name.
int ModifierFlag(const QString& name) {
    if (name == QLatin1String("shift")) return WindowDoor::Shift;
    if (name == QLatin1String("ctrl")) return WindowDoor::Ctrl;
    if (name == QLatin1String("alt")) return WindowDoor::Alt;
    return 0;
}

} // namespace

SimLineRead ReadSimLine(QIODevice& script, QString& line) {
    // Up to the longest line and its "\r\n": more bytes without a line break tell a longer line.
    // Read in pieces, since a buffer of the whole limit for every line would cost more than most
    // lines. readLine(n) gives at most n - 1 bytes.
    constexpr qsizetype Enough = MaxSimLineBytes + 2;
    constexpr qsizetype Piece = 256;
    QByteArray bytes;
    while (bytes.size() < Enough && !bytes.endsWith('\n')) {
        const QByteArray piece = script.readLine(std::min(Piece, Enough - bytes.size()) + 1);
        if (piece.isEmpty()) break;
        bytes += piece;
    }
    if (bytes.isEmpty()) return SimLineRead::End;
    if (bytes.endsWith('\n')) bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
    if (bytes.size() > MaxSimLineBytes) return SimLineRead::TooLong;
    line = QString::fromUtf8(bytes);
    return SimLineRead::Line;
}

QString ShownInMessage(const QString& text, qsizetype maxCharacters) {
    QString shown;
    qsizetype count = 0;
    for (const char32_t c : text.toUcs4()) {
        if (count++ == maxCharacters) return shown + QStringLiteral("...");
        if (c == U' ' || QChar::isPrint(c)) {
            shown += QString::fromUcs4(&c, 1);
        } else if (c < 0x100) {
            shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else {
            shown += QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
        }
    }
    return shown;
}

std::optional<SimCommand> ParseSimLine(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(blanks);

    // "name TEXT": the text is the rest of the line after one blank, spaces and all, or empty.
    if (words.front() == QLatin1String("name")) {
        const QString rest = line.mid(line.indexOf(QLatin1String("name")) + 4);
        SimCommand command;
        command.kind = SimCommand::Kind::Name;
        command.text = rest.isEmpty() ? rest : rest.mid(1);
        return command;
    }

    const Syntax* syntax = nullptr;
    for (const Syntax& candidate : Commands) {
        if (words.front() == QLatin1String(candidate.word)) syntax = &candidate;
    }
    if (!syntax) {
        throw SimScriptError(QStringLiteral("unknown command \"%1\"")
                                 .arg(ShownInMessage(words.front()))
                                 .toStdString());
    }

    const auto count = static_cast<int>(words.size() - 1);
    if (syntax->arguments >= 0 ? count != syntax->arguments : count == 0) Fail(*syntax);

    SimCommand command;
    command.kind = syntax->kind;
    QStringList arguments = words.mid(1);
    // "key ctrl+shift+78": the modifiers held with the key come before its code.
    int modifiers = 0;
    if (syntax->kind == SimCommand::Kind::Key) {
        QStringList parts = arguments.front().split(u'+');
        arguments.front() = parts.takeLast();
        for (const QString& part : parts) {
            const int flag = ModifierFlag(part);
            if (flag == 0 || (modifiers & flag)) {
                throw SimScriptError(
                    QStringLiteral("\"key\" takes the modifiers ctrl, shift and alt, each once, "
                                   "joined to the key code by \"+\", not \"%1\"")
                        .arg(ShownInMessage(part))
                        .toStdString());
            }
            modifiers |= flag;
        }
    }
    for (const QString& word : arguments) {
        bool ok = IsWholeNumber(word);
        const int value = ok ? word.toInt(&ok) : 0;
        if (!ok || !syntax->valid(value)) Fail(*syntax, word);
        command.values.push_back(value);
    }
    if (modifiers != 0) command.values.push_back(modifiers);
    return command;
}
