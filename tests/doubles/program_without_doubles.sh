#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program holds none of the stand-ins of src/doubles, while the simulator, which links them,
# holds them (so the search itself is known to find them).
# Usage: program_without_doubles.sh DOUBLES_FOLDER PROGRAM SIMULATOR
set -eu
folder=$1 program=$2 simulator=$3

classes=$(sed -n 's/^\(class\|struct\) \([A-Za-z_][A-Za-z0-9_]*\).*/\2/p' "$folder"/*.h | sort -u)
[ -n "$classes" ] || { echo "no classes found in $folder"; exit 1; }
pattern=" ($(echo $classes | tr ' ' '|'))::"

defined() { nm -C --defined-only "$1" | grep -E "$pattern" || true; }

found=$(defined "$program")
if [ -n "$found" ]; then
    echo "$program defines parts of the stand-ins:"
    echo "$found" | head -20
    exit 1
fi
if [ -z "$(defined "$simulator")" ]; then
    echo "the search found no stand-in in $simulator either: it proves nothing"
    exit 1
fi
echo "none of $(echo $classes | wc -w) stand-ins in $program"
