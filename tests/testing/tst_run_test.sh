#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake/run-test.sh with stand-in test programs: a skip is told to CTest only when nothing
# failed, and the program's output passes through whole.
set -euo pipefail
runner=${1:?the test runner}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A stand-in QtTest program that prints LINES (one per argument) and exits STATUS.
program() { # STATUS LINE...
    local status=$1
    shift
    {
        echo '#!/bin/sh'
        for line in "$@"; do printf "echo '%s'\n" "$line"; done
        echo "exit $status"
    } >"$scratch/program"
    chmod +x "$scratch/program"
}

expect() { # NAME STATUS
    local name=$1 want=$2 status=0 out
    out=$("$runner" "$scratch/program" 2>&1) || status=$?
    [ "$status" -eq "$want" ] || fail "$name: status $status, expected $want"
    [ "$out" = "$(cd "$scratch" && ./program 2>&1)" ] || fail "$name: the output changed: $out"
}

program 0 'PASS   : T::a()' 'PASS   : T::b()'
expect "all passed" 0
program 0 'PASS   : T::a()' 'SKIP   : T::b(row) xdotool is not installed'
expect "passed with a skip" 77
program 2 'SKIP   : T::a() no tmpfs' 'FAIL!  : T::b() Compared values are not the same' \
    'FAIL!  : T::c() Compared values are not the same'
expect "failed with a skip" 2
program 1 'FAIL!  : T::a() Compared values are not the same'
expect "failed" 1
program 77 'FAIL!  : T::a() (77 failures)'
expect "failed with the skip status" 1
program 0 'QDEBUG : T::a() the words SKIP   : inside a line'
expect "the skip marker inside a line" 0

[ "$failures" -eq 0 ] && echo "all runner cases passed"
exit $((failures > 0))
