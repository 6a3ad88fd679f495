#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drag suite under an openbox that is installed but ends at once (a stand-in first on PATH)
# fails, after its tries, rather than skipping its cases.
set -euo pipefail
suite=${1:?the drag suite on X11}
if ! command -v Xvfb >/dev/null; then
    echo "SKIP   : openbox that does not start: Xvfb is not installed"
    exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '#!/bin/sh\necho "openbox: the stand-in ends at once" >&2\nexit 1\n' >"$scratch/openbox"
chmod +x "$scratch/openbox"
status=0
out=$(PATH="$scratch:$PATH" QUATRELO_TEST_WM=openbox "$suite" 2>&1) || status=$?
echo "$out"
want='FAIL!  : WindowDragX11Test::initTestCase() openbox did not start: openbox: the stand-in'
if [ "$status" -eq 0 ] || ! grep -qF "$want" <<<"$out"; then
    echo "FAIL: the suite did not fail on an openbox that does not start (status $status)" >&2
    exit 1
fi
[ "$(grep -c '^openbox, attempt' <<<"$out")" -eq 2 ] || { echo "FAIL: not tried three times" >&2; exit 1; }
echo "the suite failed, as it should"
