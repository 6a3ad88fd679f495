// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's own folders, by the XDG base directory rules: the configuration folder (the
// high-score table) and the data folder (own skins, the move dump when the program's folder
// cannot take it). A relative XDG_CONFIG_HOME or XDG_DATA_HOME is ignored, as the rules ask
// (it would put the files below whatever folder the game was started from); without HOME the
// account's home comes from the password database. Under QStandardPaths' test mode the test
// folders are given instead, so tests never reach the real player's files.

#include <QString>

namespace UserFolders {

// $HOME when it is an absolute path, else the account's home from the password database;
// empty when neither is known.
QString Home();

// $XDG_CONFIG_HOME when absolute, else ~/.config; empty without a home.
QString Config();

// $XDG_DATA_HOME when absolute, else ~/.local/share; empty without a home.
QString Data();

} // namespace UserFolders
