# SPDX-License-Identifier: GPL-3.0-or-later
# Where the installed game lies (cmake --install build --prefix P, or the Debian package, P =
# /usr): the program in P/games, its Art/, Res/ and wav/ in P/share/games/quatrelo and its sound
# module in P/lib/games/quatrelo, as Debian lays out a game; /usr/games and /usr/local/games are
# on Debian's default PATH. Relative folders are taken under the prefix given at install time;
# the program finds its data and its module from its own folder through the relative paths, so
# an install to any prefix works unchanged.
set(QUATRELO_INSTALL_BINDIR games CACHE STRING
    "Where the program is installed: under the prefix, or absolute")
set(QUATRELO_DATA_DIR share/games/quatrelo CACHE STRING
    "Where the game's Art/, Res/ and wav/ are installed: under the prefix, or absolute")

set(QUATRELO_LIB_DIR lib/games/quatrelo CACHE STRING
    "Where the game's sound module is installed: under the prefix, or absolute")

# A folder as the program looks for it when it does not lie beside the program: relative to
# the program's folder while both lie under the prefix, absolute otherwise.
function(quatrelo_from_program variable folder)
    if(IS_ABSOLUTE "${folder}")
        set(path "${folder}")
    elseif(IS_ABSOLUTE "${QUATRELO_INSTALL_BINDIR}")
        set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
    else()
        file(RELATIVE_PATH path "/prefix/${QUATRELO_INSTALL_BINDIR}" "/prefix/${folder}")
    endif()
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()
quatrelo_from_program(QUATRELO_DATA_DIR_FROM_PROGRAM "${QUATRELO_DATA_DIR}")
quatrelo_from_program(QUATRELO_LIB_DIR_FROM_PROGRAM "${QUATRELO_LIB_DIR}")
