#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a screen reader finds it on the desktop's accessibility bus: on a private X server
# and session bus, the help panel's controls by name, then a game started and played by the
# pointer and the keys, each square and counter read with what it shows.
#
#   tst_access_atspi.sh GAME SOURCE_DIR
set -uo pipefail
game=${1:?the game}
source_dir=${2:?the source folder}
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool dbus-run-session "$launcher"; do
    command -v "$tool" >/dev/null || { echo "SKIP   : $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "SKIP   : python3-pyatspi is not installed"; exit 77; }

# The rest runs inside a session bus of its own, with the accessibility bus it launches.
if [ -z "${ATSPI_SESSION:-}" ]; then
    ATSPI_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

scratch=$(mktemp -d)
. "$source_dir/tools/private-xvfb.sh"
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
    end_private_xvfbs
    rm -rf "$scratch"
}
trap cleanup EXIT
private_xvfb "$scratch/x" || exit 1
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$launcher" --launch-immediately >"$scratch/bus.log" 2>&1 &
bus_pid=$!
"$game" >"$scratch/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quatrelo$' | head -n1)
[ -n "$window" ] || { echo "FAIL: the game's window never showed"; cat "$scratch/game.log"; exit 1; }

failures=0
read_tree() { # the tree into $tree
    tree=$(/usr/bin/python3 "$source_dir/tests/window/atspi-tree.py") ||
        { echo "FAIL: the tree could not be read"; exit 1; }
}
expect() { # PATTERN WHAT: a line of the tree matches the extended regular expression; the
    # game may take a moment to get there, so the tree is read again for up to 10 s (once, after
    # the first line that never came)
    local _
    for _ in $(seq "$patience"); do
        grep -Eq "^$1\$" <<<"$tree" && return
        sleep 0.5
        read_tree
    done
    echo "FAIL: $2: no line matches '$1'"
    failures=$((failures + 1))
    patience=1
}
patience=20
settle() { sleep 0.5; }

read_tree
for button in play menu help "high scores" exit minimise demo "more help"; do
    expect "$button\|push button\|.*" "the help panel"
done
if grep -q "^row 1, column 1|" <<<"$tree"; then
    echo "FAIL: the squares of the hidden board are read"
    failures=$((failures + 1))
fi

# "play": the button at 348, 244 in the window, 37 x 36 pixels.
xdotool mousemove --window "$window" 366 262
settle
xdotool mousedown 1 mouseup 1
settle
read_tree
card='(one|two|three|four) (blue|yellow|navy) (circles?|squares?|triangles?)'
expect "row 4, column 1\|image\|active card: ($card|eraser)" "a new game"
expect "row 1, column 1\|image\|empty" "a new game"
expect "cards left\|label\|100" "a new game"
expect "score\|label\|0" "a new game"
expect "next card\|image\|($card|eraser)" "a new game"

xdotool key Up
settle
read_tree
expect "row 4, column 1\|image\|empty" "the card moved up"
expect "row 3, column 1\|image\|active card: .*" "the card moved up"
exit $failures
