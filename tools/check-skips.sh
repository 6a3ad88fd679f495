#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names every case the last test run of BUILD skipped, with its reason, and fails when a reason
# is a missing program ("... is not installed"): every program the tests run comes from a
# package listed in tools/debian-packages.txt, which CI installs, so there such a skip means the
# list or the machine lacks it and the cases that need it went unchecked. Other skips (no mount
# namespace here, say) are named and pass. ./check runs it after each test run.
#
#   tools/check-skips.sh BUILD
set -euo pipefail
build=${1:?the build folder}
log=$build/Testing/Temporary/LastTest.log
[ -f "$log" ] || { echo "no test log in $build: run ctest first" >&2; exit 2; }

# "test: SKIP   : Class::case(row) reason", one line per skipped case.
skips=$(awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
             /^SKIP   : / { print test ": " $0 }' "$log")
if [ -z "$skips" ]; then
    echo "no case was skipped"
    exit 0
fi
echo "skipped cases:"
sed 's/^/  /' <<<"$skips"
missing=$(grep -F ' is not installed' <<<"$skips" || true)
if [ -n "$missing" ]; then
    echo "FAIL: cases were skipped for a missing program; install tools/debian-packages.txt:" >&2
    sed 's/^/  /' <<<"$missing" >&2
    exit 1
fi
