#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game configures on a machine without Google Benchmark when tests and tools are left out, as
# ./play and the Debian package configure it, and such a build holds the game and its generators
# but no test, simulator or benchmark.
set -euo pipefail
source=${1:?the source folder}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source" -B "$scratch/build" -DBUILD_TESTING=OFF -DQUATRELO_BUILD_TOOLS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1 || {
    cat "$scratch/configure.log" >&2
    echo "FAIL: the game alone does not configure without Google Benchmark" >&2
    exit 1
}
cmake --build "$scratch/build" --target help >"$scratch/targets"
failures=0
for target in quatrelo quatrelo_artgen quatrelo_soundgen quatrelo_icongen; do
    grep -q "\.\.\. $target\$" "$scratch/targets" || {
        echo "FAIL: the game's build lacks $target" >&2
        failures=$((failures + 1))
    }
done
for target in quatrelo-sim quatrelo-soak engine_bench tst_commandline; do
    grep -q "\.\.\. $target\$" "$scratch/targets" && {
        echo "FAIL: the game's build holds $target" >&2
        failures=$((failures + 1))
    }
done
[ "$failures" = 0 ] && echo "the game alone: configured without Google Benchmark, game targets only"
exit "$failures"
