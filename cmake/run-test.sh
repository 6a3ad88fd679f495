#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program for CTest and tells CTest of its skips. A QtTest program's status counts
# only its failures, so a program that passed but skipped a case ("SKIP   : " in its output)
# exits 77 here, the SKIP_RETURN_CODE of every test; a program that failed stays failed whatever
# it skipped, and one that exits 77 itself is a failure, not a skip.
#
#   run-test.sh PROGRAM [ARGUMENT...]
set -uo pipefail
skip_status=77
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$log"; then exit "$skip_status"; fi
if [ "$status" -eq "$skip_status" ]; then exit 1; fi
exit "$status"
