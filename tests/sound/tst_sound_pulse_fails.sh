#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sound suite under a pulseaudio that is installed but ends at once (a stand-in first on PATH)
# fails, after its tries, rather than skipping its cases.
set -euo pipefail
suite=${1:?a sound suite that starts its own PulseAudio server}
for tool in pactl pacat parec; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP   : pulseaudio that does not start: $tool is not installed"
        exit 0
    fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '#!/bin/sh\necho "pulseaudio: the stand-in ends at once" >&2\nexit 1\n' >"$scratch/pulseaudio"
chmod +x "$scratch/pulseaudio"
status=0
out=$(PATH="$scratch:$PATH" "$suite" 2>&1) || status=$?
echo "$out"
want='no PulseAudio server could start here: pulseaudio gave no server: pulseaudio: the stand-in'
if [ "$status" -eq 0 ] || ! grep -F 'FAIL!' <<<"$out" | grep -qF "$want"; then
    echo "FAIL: the suite did not fail on a pulseaudio that does not start (status $status)" >&2
    exit 1
fi
[ "$(grep -c '^pulseaudio, attempt' <<<"$out")" -eq 2 ] || { echo "FAIL: not tried three times" >&2; exit 1; }
echo "the suite failed, as it should"
