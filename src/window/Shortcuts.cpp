// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shortcuts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Shortcuts {

namespace {

// The ranges are tested before the switch, and each one relies on its codes being consecutive: F1
// + 9 gives "F10".
std::string CodeName(int16_t code) {
    using namespace VirtualKeys;
    if (code >= LetterA && code < LetterA + 26) return std::string(1, char('A' + code - LetterA));
    if (code >= Digit0 && code < Digit0 + 10) return std::string(1, char('0' + code - Digit0));
    if (code >= F1 && code <= F12) return "F" + std::to_string(code - F1 + 1);
    switch (code) {
    case Pause:
        return "Pause";
    case PageUp:
        return "PageUp";
    case PageDown:
        return "PageDown";
    // Spelled as a word because KeyName joins the parts with "+", and the sign itself would read
    // "Ctrl++".
    case Plus:
        return "plus";
    case Minus:
        return "minus";
    case Equals:
        return "=";
    case KeypadPlus:
        return "keypad plus";
    case KeypadMinus:
        return "keypad minus";
    default:
        // A key without a name still gets a readable text, its number, so a new table entry never
        // shows up blank.
        return "key " + std::to_string(code);
    }
}

const char* ActionText(Action action) {
    switch (action) {
    case Action::NewGame:
        return "new game, as \"play\"";
    case Action::PauseResume:
        return "pause and resume, as P";
    case Action::Scores:
        return "the high scores";
    case Action::Menu:
        return "the menu: level and skin";
    case Action::Help:
        return "the help";
    case Action::Rules:
        return "the rules, as \"more\"";
    case Action::Demo:
        return "the demo, from the help";
    case Action::Quit:
        return "quit, as the exit control";
    case Action::Level:
        return "the level, in the menu";
    case Action::NextSkin:
        return "the next skin, in the menu";
    case Action::PreviousSkin:
        return "the previous skin, in the menu";
    case Action::Sound:
        return "every sound off and on";
    case Action::Larger:
        return "a larger window, as \"+\" in the menu";
    case Action::Smaller:
        return "a smaller window, as \"-\" in the menu";
    case Action::NormalSize:
        return "the window at 100 %";
    }
    // Reached only by a value outside the enumerators. With no default above, a compiler can warn
    // when a new action has no text.
    return "";
}

} // namespace

std::string KeyName(WindowDoor::Key key) {
    std::string name;
    if (key.Modifiers & WindowDoor::Ctrl) name += "Ctrl+";
    if (key.Modifiers & WindowDoor::Alt) name += "Alt+";
    if (key.Modifiers & WindowDoor::Shift) name += "Shift+";
    return name + CodeName(key.Code);
}

std::string Describe(const Shortcut& shortcut) {
    // Level indexes LevelTable unchecked, so it must be a valid row. For other actions it is left
    // unread.
    if (shortcut.What == Action::Level)
        return std::string("the level ") + LevelTable[shortcut.Level].Name;
    return ActionText(shortcut.What);
}

std::string HelpText(const std::string& indent) {
    // The keys of each action on one line, in the table's order.
    std::vector<std::pair<std::string, std::string>> lines;
    // Taken by reference because the address of s gives its index in Table below; a copy would
    // break that subtraction.
    for (const Shortcut& s : Table) {
        std::string keys = KeyName(s.Key);
        if (s.What == Action::Level) {
            // Row 0 speaks for all the levels, so the other rows add no line.
            if (s.Level != 0) continue;
            // The levels stand together in Table, after the ten commands. With five levels, row 0
            // is at index 10 and the last at 10 + 5 - 1 = 14, giving "Ctrl+1 ... Ctrl+5".
            keys += " ... " + KeyName(Table[&s - Table.data() + LevelCount - 1].Key);
        }
        std::string does = ActionText(s.What);
        if (s.What == Action::Level) {
            does +=
                std::string(": ") + LevelTable[0].Name + " ... " + LevelTable[LevelCount - 1].Name;
        }
        // Lines are matched by their text, not by the action, so two actions given the same words
        // would share a line. Ctrl+N and F2 become "Ctrl+N or F2", at the place of the first.
        auto same = std::find_if(lines.begin(), lines.end(),
                                 [&](const auto& line) { return line.second == does; });
        if (same != lines.end()) {
            same->first += " or " + keys;
        } else {
            lines.emplace_back(keys, does);
        }
    }
    // Measured once all keys are joined, as joining lengthens a line. No line is longer than
    // width, so the padding is at least two spaces and the unsigned subtraction cannot wrap.
    std::size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.first.size());
    std::string text;
    for (const auto& [keys, does] : lines)
        text += indent + keys + std::string(width + 2 - keys.size(), ' ') + does + "\n";
    return text;
}

} // namespace Shortcuts
