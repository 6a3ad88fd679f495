# SPDX-License-Identifier: GPL-3.0-or-later
# Where the installed game lies (cmake --install build --prefix P, or the Debian package, P =
# /usr): the program in P/games and its Art/, Res/ and wav/ in P/share/games/quatrelo, as Debian
# lays out a game; /usr/games and /usr/local/games are on Debian's default PATH. Relative folders
# are taken under the prefix given at install time; the program finds its data from its own
# folder through the relative path between the two, so an install to any prefix works unchanged.
set(QUATRELO_INSTALL_BINDIR games CACHE STRING
    "Where the program is installed: under the prefix, or absolute")
set(QUATRELO_DATA_DIR share/games/quatrelo CACHE STRING
    "Where the game's Art/, Res/ and wav/ are installed: under the prefix, or absolute")

# The data folder as the program looks for it when its data does not lie beside it: relative to
# the program's folder while both lie under the prefix, absolute otherwise.
if(IS_ABSOLUTE "${QUATRELO_DATA_DIR}")
    set(QUATRELO_DATA_DIR_FROM_PROGRAM "${QUATRELO_DATA_DIR}")
elseif(IS_ABSOLUTE "${QUATRELO_INSTALL_BINDIR}")
    set(QUATRELO_DATA_DIR_FROM_PROGRAM "${CMAKE_INSTALL_PREFIX}/${QUATRELO_DATA_DIR}")
else()
    file(RELATIVE_PATH QUATRELO_DATA_DIR_FROM_PROGRAM "/prefix/${QUATRELO_INSTALL_BINDIR}"
        "/prefix/${QUATRELO_DATA_DIR}")
endif()
