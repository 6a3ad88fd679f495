#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program needs neither Qt Multimedia nor PulseAudio, directly or through another library,
# so its start never loads them; the sound module needs both (so the search is known to find
# them).
# Usage: program_without_audio_library.sh PROGRAM SOUND_MODULE
set -eu
program=$1 module=$2
audio='libQt6Multimedia|libpulse'

found=$(ldd "$program" | grep -E "$audio" || true)
if [ -n "$found" ]; then
    echo "$program loads the audio libraries at its start:"
    echo "$found"
    exit 1
fi
for library in libQt6Multimedia libpulse; do
    ldd "$module" | grep -q "$library" || { echo "$module does not load $library: the search proves nothing"; exit 1; }
done
echo "$program loads no audio library; $module loads them"
