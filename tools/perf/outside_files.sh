#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What large and hostile files beside the program cost it: the time to its window, its memory,
# and the event thread's time at the first lock. The program is copied into a temporary program
# folder per case (it finds Art/ and wav/ beside itself) and started on a private Xvfb.
#
#   tools/perf/outside_files.sh [-b BUILD_DIR] [PROGRAM]     (PROGRAM: BUILD_DIR/stage/quatrelo)
#
# Cases: the stage's own files; Art/ holding also a link to a pipe; twelve 5000 x 5000 sheets;
# twelve sheets of 384 x 1664 (the largest taken); a 4 MB wav/space.wav at 1000 Hz. For each:
# start to visible window (ms), resident memory once the window shows and the peak (MB); for
# the lock sound also the main thread's CPU time from the click that locks the first card until
# it is idle again, and the memory after. No sound server is started: the sounds are decoded
# all the same. Needs Xvfb, xdotool, ImageMagick's convert and python3.
set -euo pipefail

build=build
while getopts b: option; do
    case $option in
    b) build=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=$(realpath "${1:-$build/stage/quatrelo}")
stage=$(realpath "$build/stage")
harness=$build/tools/perf/quatrelo_perf_game
for file in "$program" "$harness"; do
    [ -x "$file" ] || { echo "missing $file: build first" >&2; exit 1; }
done
for tool in Xvfb xdotool convert import compare python3; do
    command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

work=$(mktemp -d /tmp/quatrelo-outside.XXXXXX)
. "$(dirname "$0")/../private-xvfb.sh"
running=
cleanup() {
    [ -n "$running" ] && kill -KILL "$running" 2>/dev/null || true
    end_private_xvfbs
    rm -rf "$work"
}
trap cleanup EXIT
private_xvfb "$work/xvfb"
export DISPLAY=$xvfb_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache PULSE_SERVER=unix:$work/no-sound-server
export DBUS_SESSION_BUS_ADDRESS=disabled:

declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <(QT_QPA_PLATFORM=offscreen "$harness" geometry 2>/dev/null)

now_ms() { date +%s%3N; }
memory() { awk -v key="$2:" '$1 == key { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
# Nanoseconds the main thread has run.
main_cpu() { awk '{ print $1 }' "/proc/$1/task/$1/schedstat"; }

# Waits until the main thread of $1 has not run for 300 ms (at most 60 s).
wait_idle() {
    local pid=$1 last now
    last=$(main_cpu "$pid")
    for _ in $(seq 200); do
        sleep 0.3
        now=$(main_cpu "$pid")
        [ "$now" -eq "$last" ] && return
        last=$now
    done
}

# A program folder with the stage's files; the case adds its own.
folder() {
    local dir=$work/$1
    rm -rf "$dir"
    mkdir -p "$dir/Art" "$dir/wav"
    cp "$program" "$dir/quatrelo"
    # The sound module of the program given, if it has one (an older build links the sound in).
    if [ -f "$(dirname "$program")/quatrelo-sound.so" ]; then
        cp "$(dirname "$program")/quatrelo-sound.so" "$dir/"
    fi
    cp "$stage"/Art/* "$dir/Art/"
    cp "$stage"/wav/* "$dir/wav/"
    echo "$dir"
}

# Starts the program of folder $1, reports case $2; with "lock" it also plays the first card.
measure() {
    local dir=$1 label=$2 lock=${3:-}
    local start shown wid
    start=$(now_ms)
    "$dir/quatrelo" >"$dir/log" 2>&1 &
    running=$!
    for _ in $(seq 500); do
        wid=$(xdotool search --onlyvisible --pid $running --name '^Quatrelo$' 2>/dev/null | head -1) && break
        kill -0 $running 2>/dev/null || break
        sleep 0.02
    done
    if [ -z "${wid:-}" ]; then
        printf '%-44s no window within 10 s\n' "$label"
        kill -KILL $running 2>/dev/null || true
        wait $running 2>/dev/null || true
        running=
        return
    fi
    shown=$(($(now_ms) - start))
    wait_idle $running
    printf '%-44s window %5d ms, resident %5s MB, peak %5s MB\n' "$label" "$shown" \
        "$(memory $running VmRSS)" "$(memory $running VmHWM)"
    if [ -n "$lock" ]; then
        xdotool mousemove --window "$wid" ${at[play]} click 1
        wait_idle $running
        # A click on the card locks it; a click that went astray changes nothing on the
        # window, and is repeated.
        local before after clicked idle attempt
        import -window "$wid" "$dir/board.png"
        for attempt in 1 2 3; do
            before=$(main_cpu $running)
            clicked=$(now_ms)
            xdotool mousemove --window "$wid" ${at[square12]} click 1
            wait_idle $running
            idle=$(($(now_ms) - clicked - 300))
            after=$(main_cpu $running)
            import -window "$wid" "$dir/locked.png"
            [ "$(compare -metric AE "$dir/board.png" "$dir/locked.png" null: 2>&1 || true)" != 0 ] && break
            xdotool mousemove --window "$wid" ${at[bar]}
            sleep 0.3
        done
        printf '%-44s first lock: main thread %5d ms of CPU (%d ms until idle), resident %5s MB, peak %5s MB\n' \
            "" $(((after - before) / 1000000)) $idle \
            "$(memory $running VmRSS)" "$(memory $running VmHWM)"
    fi
    kill -TERM $running 2>/dev/null || true
    wait $running 2>/dev/null || true
    running=
}

echo "program: $program"
dir=$(folder plain)
measure "$dir" "the stage's files" lock

dir=$(folder pipe)
mkfifo "$work/a-pipe"
ln -s "$work/a-pipe" "$dir/Art/zz-pipe.png"
ln -s /dev/zero "$dir/Art/zz-zero.png"
measure "$dir" "Art/ with links to a pipe and to /dev/zero"

convert -size 5000x5000 gradient:red-blue -depth 8 -define png:color-type=2 "$work/huge.png"
dir=$(folder huge)
for i in $(seq -w 1 12); do cp "$work/huge.png" "$dir/Art/huge$i.png"; done
measure "$dir" "twelve 5000 x 5000 sheets"

convert -size 384x1664 plasma:fractal "$work/largest.png"
dir=$(folder largest)
rm "$dir"/Art/*
for i in $(seq -w 1 12); do cp "$work/largest.png" "$dir/Art/largest$i.png"; done
measure "$dir" "twelve 384 x 1664 sheets" lock

dir=$(folder longsound)
python3 - "$dir/wav/space.wav" <<'EOF'
import math, struct, sys
frames = 4 * 1024 * 1024  # 4 MB of 8-bit mono at 1000 Hz: 70 minutes
data = bytes(128 + int(100 * math.sin(i * 0.7)) for i in range(frames))
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + frames) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, 1000, 1000, 1, 8) + b"data" +
            struct.pack("<I", frames) + data)
EOF
measure "$dir" "a 4 MB wav/space.wav at 1000 Hz" lock
