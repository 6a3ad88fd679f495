// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two questions a user asks any program, --help and --version, answered before anything
// else starts, so they need no display. Every other argument is left to Qt, as before.

#include <optional>

namespace CommandLine {

// Prints the help or the version when an argument asks for it and returns the exit status;
// returns nothing when the program is to start.
std::optional<int> Answer(int argc, char** argv);

} // namespace CommandLine
