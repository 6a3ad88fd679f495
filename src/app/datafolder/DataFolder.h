// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder that holds the game's Art/, Res/ and wav/. The game reads them beside the program
// when they lie there (the build's stage, a copy unpacked anywhere), and otherwise from the data
// folder the build was configured to install them to. It never writes to the installed one.

#include <QString>

namespace DataFolder {

// `programFolder` itself when Art/, Res/ or wav/ lies in it, else the installed data folder.
QString Find(const QString& programFolder);
// The same, with the installed data folder given: relative to `programFolder`, or absolute.
QString Find(const QString& programFolder, const QString& installed);
// The installed data folder for a program in `programFolder`.
QString Installed(const QString& programFolder);

} // namespace DataFolder
