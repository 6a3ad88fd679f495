#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program again and again on private Xvfb servers and counts the starts that did not
# reach a visible window: crashes (a signal or an error status before the window showed) and
# hangs (no window within the time limit). A benchmark-style robustness check, not a test: a
# rare fault shows only over many starts. ./check runs it as its second pass.
#
#   tools/startup/loop.sh [-n STARTS] [-j PARALLEL] [-t SECONDS] [-e] [PROGRAM]
#
# STARTS (300) starts in all, PARALLEL (4) at a time, each given SECONDS (15) to show its
# window; PROGRAM defaults to build/stage/quatrelo of this checkout. A shown window is ended
# with SIGTERM, or with -e by a click on its exit control, and then an exit with a status other
# than 0 (a sanitizer's report, a crash while closing) or none within SECONDS counts as well.
# Every start has empty runtime, config, data and cache folders of its own and no sound server,
# so the real user's data are never touched. Every start has the session bus disabled
# (DBUS_SESSION_BUS_ADDRESS=disabled:) except one in four, which has no bus address at all, as on
# a desktop with no session bus; a program built with AddressSanitizer always has it disabled
# (libdbus would fork an autolaunch helper, which deadlocks in the sanitizer's allocator). Prints one line per failed start and a summary
# with the time taken; exit status 0 when every start was clean, 1 when one was not, 2 for a
# bad command line, a missing program or an Xvfb that does not start, 77 when Xvfb or xdotool
# is missing.
set -euo pipefail

starts=300
parallel=4
limit=15
exit_control=false
while getopts n:j:t:e option; do
    case $option in
    n) starts=$OPTARG ;;
    j) parallel=$OPTARG ;;
    t) limit=$OPTARG ;;
    e) exit_control=true ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=$(realpath -m "${1:-$(dirname "$0")/../../build/stage/quatrelo}")
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "startup loop skipped: $tool is not installed"
        exit 77
    fi
done
[ -x "$program" ] || { echo "missing $program: build first" >&2; exit 2; }
sanitized=false
ldd "$program" 2>/dev/null | grep -q libasan && sanitized=true

work=$(mktemp -d /tmp/quatrelo-startup-loop.XXXXXX)
. "$(dirname "$0")/../private-xvfb.sh"
cleanup() {
    end_private_xvfbs
    rm -rf "$work"
}
trap cleanup EXIT
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# One Xvfb per worker, so that no click of one reaches another's window (all are centred).
displays=()
for index in $(seq "$parallel"); do
    private_xvfb "$work/xvfb$index" || exit 2
    displays+=("$xvfb_display")
done

# The state letter of process $1 ("Z" once it has ended and waits to be reaped).
state() { awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || echo gone; }

# The log's first line, printable, in a line of its own size.
first_line() { tr -c '[:print:]\n' '?' <"$1" | grep -m1 . | cut -c1-160 || true; }

# Waits up to the time limit for process $1 to end; sets ended to its status, or to nothing.
# (Not in a subshell: only the parent shell can wait for its child.)
wait_end() {
    local pid=$1 deadline=$((SECONDS + limit))
    ended=
    while [ $SECONDS -lt $deadline ]; do
        if [ "$(state $pid)" = Z ] || [ "$(state $pid)" = gone ]; then
            ended=0
            wait $pid || ended=$?
            return
        fi
        sleep 0.02
    done
}

# One start, with the session bus disabled or ($2 = nobus) with no bus address: prints "shown",
# "crash STATUS", "hang", "exit STATUS" or "exit-hang".
one_start() {
    local home=$1 bus=(DBUS_SESSION_BUS_ADDRESS=disabled:)
    [ "$2" = nobus ] && bus=(-u DBUS_SESSION_BUS_ADDRESS)
    rm -rf "$home"
    mkdir -p "$home/runtime" "$home/config" "$home/data" "$home/cache"
    chmod 700 "$home/runtime"
    env "${bus[@]}" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
        PULSE_SERVER="unix:$home/no-sound-server" "$program" >"$home/log" 2>&1 &
    local pid=$! status wid
    local deadline=$((SECONDS + limit))
    while [ $SECONDS -lt $deadline ]; do
        if [ "$(state $pid)" = Z ] || [ "$(state $pid)" = gone ]; then
            status=0
            wait $pid || status=$?
            echo "crash $status $(first_line "$home/log")"
            return
        fi
        if wid=$(xdotool search --onlyvisible --pid $pid --name '^Quatrelo$' 2>/dev/null); then
            if ! $exit_control; then
                kill -TERM $pid 2>/dev/null || true
                wait $pid 2>/dev/null || true
                echo shown
                return
            fi
            # The exit control lies in the top right corner, 376 to 392 by 2 to 20 pixels.
            xdotool mousemove --window "$(echo "$wid" | head -1)" 384 10 click 1 >/dev/null 2>&1
            wait_end $pid
            status=$ended
            if [ -z "$status" ]; then
                kill -KILL $pid 2>/dev/null || true
                wait $pid 2>/dev/null || true
                echo exit-hang
            elif [ "$status" -ne 0 ]; then
                echo "exit $status $(first_line "$home/log")"
            else
                echo shown
            fi
            return
        fi
        sleep 0.02
    done
    kill -KILL $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo hang
}

worker() {
    local index=$1 count=$2 n bus
    export DISPLAY=${displays[index - 1]}
    for n in $(seq "$count"); do
        bus=disabled
        ! $sanitized && [ $(((n + index) % 4)) -eq 0 ] && bus=nobus
        [ $bus = nobus ] && echo >>"$work/nobus$index"
        echo "$(one_start "$work/start$index" $bus)"
    done >"$work/results$index"
}

began=$(date +%s%N)
share=$(((starts + parallel - 1) / parallel))
left=$starts
workers=()
for index in $(seq "$parallel"); do
    count=$((left < share ? left : share))
    [ "$count" -gt 0 ] || break
    left=$((left - count))
    worker "$index" "$count" &
    workers+=($!)
done
wait "${workers[@]}"

cat "$work"/results* | grep -v '^shown$' || true
count() { cat "$work"/results* | awk -v want="$1" '$1 == want { n++ } END { print n + 0 }'; }
total=$(cat "$work"/results* | wc -l)
shown=$(count shown)
crashes=$(count crash)
hangs=$(count hang)
exits=$(($(count exit) + $(count exit-hang)))
nobus=$(cat "$work"/nobus* 2>/dev/null | wc -l || true)
summary="starts: $total ($nobus with no session bus address), window shown: $shown, crashed: $crashes, hung: $hangs"
$exit_control && summary="$summary, unclean exits: $exits"
tenths=$((($(date +%s%N) - began) / 100000000))
echo "$summary ($program, $parallel at a time, $((tenths / 10)).$((tenths % 10)) s)"
[ "$shown" -eq "$total" ]
