#!/usr/bin/env bash
# Starts the program again and again under a private Xvfb and counts the starts that crash or
# never show the window. A benchmark-style check, not a test: a rare fault shows only over many
# starts.
#
#   tools/startup/loop.sh [STARTS] [PROGRAM]     (default 100 starts of build/stage/quatrelo)
#
# Every start has empty configuration, data and runtime folders of its own. A start is clean when
# the window appears within 10 s while the program runs; the program is then ended (SIGTERM).
# Prints one line per failed start and a summary; exit status 0 when every start was clean, 1
# when one was not, 77 when Xvfb or xdotool is missing.
set -uo pipefail
starts=${1:-100}
program=${2:-$(cd "$(dirname "$0")/../.." && pwd)/build/stage/quatrelo}
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "startup loop skipped: $tool is missing"
        exit 77
    fi
done
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it on the descriptor. It must not reset when its
# last client leaves: a start that arrived during the reset could not connect and would abort.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# No session bus: Qt would otherwise look for one at every start.
export DBUS_SESSION_BUS_ADDRESS=disabled:

crashed=0 hung=0
began=$(date +%s%N)
# The shell's own notice of a program killed by a signal goes nowhere; the loop reports it.
for ((i = 1; i <= starts; i++)); do
    home=$work/start-$i
    mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
    XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
        XDG_RUNTIME_DIR=$home/runtime "$program" >"$home/out.log" 2>&1 &
    pid=$!
    shown=0
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
            shown=1
            break
        fi
        sleep 0.05
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    # 143: ended by the SIGTERM above.
    if [ "$status" -ne 143 ] && [ "$status" -ne 0 ]; then
        crashed=$((crashed + 1))
        echo "start $i: status $status: $(tail -n 3 "$home/out.log" | tr '\n' ' ')"
    elif [ "$shown" -eq 0 ]; then
        hung=$((hung + 1))
        echo "start $i: no window within 10 s"
    fi
    rm -rf "$home"
done 2>/dev/null
tenths=$((($(date +%s%N) - began) / 100000000))
clean=$((starts - crashed - hung))
printf 'startup loop: %d starts, %d clean, %d crashed, %d without a window, %d.%d s\n' \
    "$starts" "$clean" "$crashed" "$hung" $((tenths / 10)) $((tenths % 10))
[ "$clean" -eq "$starts" ]
