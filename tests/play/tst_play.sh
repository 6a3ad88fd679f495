#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./play as a player runs it: one line saying it builds, then the game; the build's own output
# only when the build fails, and then no game. The script runs from a scratch copy with a
# stand-in cmake (which prints a build's progress and fails where told) and a stand-in game.
set -euo pipefail
play=${1:?the play script}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/tree"
cp "$play" "$scratch/tree/play"
cat >"$scratch/bin/cmake" <<'FAKE'
#!/bin/sh
case "$1" in --build) step=build ;; *) step=configure ;; esac
[ "$step" = configure ] && echo "$*" >build/configured-with
for i in $(seq 1 40); do echo "[ $i%] Building CXX object src/part$i.cpp.o"; done
if [ "${FAIL_STEP:-}" = "$step" ]; then echo "error: the $step step broke" >&2; exit 2; fi
if [ "$step" = build ]; then
    mkdir -p build/stage
    printf '#!/bin/sh\necho "the game started with: $*"\n' >build/stage/quatrelo
    chmod +x build/stage/quatrelo
fi
FAKE
chmod +x "$scratch/bin/cmake"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

run() { # FAIL_STEP [KEEP_BUILD]; sets out and status
    [ -n "${2:-}" ] || rm -rf "$scratch/tree/build"
    status=0
    out=$(cd / && FAIL_STEP=$1 PATH="$scratch/bin:$PATH" "$scratch/tree/play" --level 2 2>&1) || status=$?
}

run ""
expected="Building Quatrelo (the log goes to build/play-build.log) ...
the game started with: --level 2"
[ "$status" = 0 ] || fail "a good build: status $status"
[ "$out" = "$expected" ] || fail "a good build printed more than one line before the game:
$out"
grep -q "Building CXX object src/part40" "$scratch/tree/build/play-build.log" ||
    fail "a good build: the log file lacks the build's output"

# A new build folder builds the game alone; one configured before (by ./check) keeps its options.
grep -q -- "-DBUILD_TESTING=OFF -DQUATRELO_BUILD_TOOLS=OFF" "$scratch/tree/build/configured-with" ||
    fail "a new build folder was configured with tests or tools: $(cat "$scratch/tree/build/configured-with")"
touch "$scratch/tree/build/CMakeCache.txt"
run "" keep
grep -q -- "-DBUILD_TESTING\|-DQUATRELO_BUILD_TOOLS" "$scratch/tree/build/configured-with" &&
    fail "a configured build folder had its options changed: $(cat "$scratch/tree/build/configured-with")"

for step in configure build; do
    run "$step"
    [ "$status" != 0 ] || fail "a failed $step step: status 0"
    grep -q "error: the $step step broke" <<<"$out" || fail "a failed $step step: no error shown"
    grep -q "Building CXX object src/part40" <<<"$out" || fail "a failed $step step: no log shown"
    grep -q "the game started" <<<"$out" && fail "a failed $step step: the game started"
    grep -q "play: the build failed" <<<"$out" || fail "a failed $step step: no closing line"
done

[ "$failures" = 0 ] && echo "play: all cases passed"
exit "$failures"
