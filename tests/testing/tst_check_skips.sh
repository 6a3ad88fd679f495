#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/check-skips.sh on stand-in test logs: every skip is named with its test, and only a skip
# for a missing program fails.
set -euo pipefail
check=${1:?the skip check}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/Testing/Temporary"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A CTest log of two tests whose outputs hold LINES of the second.
log() {
    {
        echo '1/2 Test: tst_first'
        echo 'PASS   : First::a()'
        echo '2/2 Test: tst_second'
        printf '%s\n' "$@"
    } >"$scratch/Testing/Temporary/LastTest.log"
}

expect() { # NAME STATUS TEXT-THAT-MUST-SHOW
    local name=$1 want=$2 shown=$3 status=0 out
    out=$("$check" "$scratch" 2>&1) || status=$?
    [ "$status" -eq "$want" ] || fail "$name: status $status, expected $want: $out"
    grep -qF -- "$shown" <<<"$out" || fail "$name: \"$shown\" not shown in: $out"
}

log 'PASS   : Second::a()'
expect "no skip" 0 "no case was skipped"
log 'SKIP   : Second::a(row) no tmpfs of its own' 'PASS   : Second::b()'
expect "a skip for want of a mount" 0 "tst_second: SKIP   : Second::a(row) no tmpfs of its own"
log 'SKIP   : Second::a() no mount' 'SKIP   : Second::b() openbox is not installed'
expect "a skip for a missing program" 1 "tst_second: SKIP   : Second::b() openbox is not installed"
log 'QDEBUG : Second::a() SKIP   : xdotool is not installed, said in passing'
expect "a skip marker inside a line" 0 "no case was skipped"
rm "$scratch/Testing/Temporary/LastTest.log"
expect "no log" 2 "run ctest first"

[ "$failures" -eq 0 ] && echo "all skip-check cases passed"
exit $((failures > 0))
