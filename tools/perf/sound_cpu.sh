#!/bin/bash
# What a master game costs with a sound server and without, split by thread: the real program
# on a private Xvfb, driven with xdotool like a player, with a private PulseAudio null sink or
# with no server at all. With -p player the pointer wanders over the board every 0.25 s, moving
# the card, and clicks every 1.5 s, locking it; with -p timeouts (the default) it rests on the
# time bar and every card is placed by the game's own time-out; with -p idle the program is
# left on the help panel where it starts. Given a second program (an older build), the two run
# alternately, round by round, so that both meet the same load of the machine.
#
#   tools/perf/sound_cpu.sh [-b BUILD_DIR] [-r REFERENCE_PROGRAM] [-p timeouts|player|idle]
#                           [-n ROUNDS] [-s SECONDS]
#
# Each round is a new program and a new game, measured for SECONDS (10) after 1 s of play,
# from the scheduler's run time of each thread (/proc/PID/task/*/schedstat): the main thread,
# the sound thread (quatrelo-sound), the audio library's threads (threaded-ml) and the rest,
# as percent of one core. Prints every round and the medians.
set -euo pipefail

build=build
reference=
rounds=6
seconds=10
style=timeouts
while getopts b:r:p:n:s: option; do
    case $option in
    p) style=$OPTARG ;;
    b) build=$OPTARG ;;
    r) reference=$OPTARG ;;
    n) rounds=$OPTARG ;;
    s) seconds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
program=$build/stage/quatrelo
harness=$build/tools/perf/quatrelo_perf_game
for file in "$program" "$harness" ${reference:+"$reference"}; do
    [ -x "$file" ] || { echo "missing $file: build first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/quatrelo-soundcpu.XXXXXX)
mkdir -p "$work/runtime" "$work/config" "$work/data" "$work/cache"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache DBUS_SESSION_BUS_ADDRESS=disabled:

here=$(dirname "$0")
. "$here/../private-xvfb.sh"
. "$here/private-pulse.sh"
cleanup() {
    end_private_pulse
    end_private_xvfbs
    rm -rf "$work"
}
trap cleanup EXIT
private_xvfb "$work/xvfb"
display=$xvfb_display
private_pulse "$work/pulse"
server=$PULSE_SERVER

on_xvfb() { env -u QT_QPA_PLATFORM DISPLAY=$display "$@"; }
declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <(on_xvfb "$harness" geometry)

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Run time in ns of each group of threads of process $1: "main sound audio other".
threads() {
    local pid=$1 task name ns main=0 sound=0 audio=0 other=0
    for task in /proc/$pid/task/*; do
        name=$(cat "$task/comm" 2>/dev/null) || continue
        ns=$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null) || continue
        if [ "${task##*/}" = "$pid" ]; then main=$((main + ns))
        elif [ "$name" = quatrelo-sound ]; then sound=$((sound + ns))
        elif [ "$name" = threaded-ml ]; then audio=$((audio + ns))
        else other=$((other + ns)); fi
    done
    echo "$main $sound $audio $other"
}

# One round of program $1 with sound server $2 (empty: none): prints
# "main sound audio other total" in percent of one core.
round() {
    local program=$1 sound=$2 pid wid mover before after start end
    if [ -n "$sound" ]; then
        PULSE_SERVER=$sound env -u QT_QPA_PLATFORM DISPLAY=$display "$program" &
    else
        # An address where no server answers: the program finds no sound device.
        PULSE_SERVER=unix:$work/no-server env -u QT_QPA_PLATFORM DISPLAY=$display "$program" &
    fi
    pid=$!
    wid=$(on_xvfb xdotool search --sync --onlyvisible --pid $pid --name Quatrelo | head -1)
    sleep 1
    [ "$style" = idle ] || for target in menu master play square12; do
        on_xvfb xdotool mousemove --window "$wid" ${at[$target]} click 1
        sleep 0.3
    done
    if [ "$style" = idle ]; then
        mover=
    elif [ "$style" = timeouts ]; then
        on_xvfb xdotool mousemove --window "$wid" ${at[bar]}
        mover=
    else
        (
        step=0
        while :; do
            square=$((RANDOM % 16))
            if [ $((++step % 6)) -eq 0 ]; then
                on_xvfb xdotool mousemove --window "$wid" ${at[square$square]} click 1
            else
                on_xvfb xdotool mousemove --window "$wid" ${at[square$square]}
            fi
            sleep 0.25
        done
        ) &
        mover=$!
    fi
    sleep 1
    before=$(threads $pid)
    start=$(date +%s%N)
    sleep "$seconds"
    after=$(threads $pid)
    end=$(date +%s%N)
    if [ -n "$mover" ]; then
        kill $mover
        wait $mover 2>/dev/null || true
    fi
    kill $pid
    wait $pid 2>/dev/null || true
    echo "$before $after $start $end" | awk '{
        wall = $10 - $9; total = 0
        for (k = 1; k <= 4; ++k) { p[k] = 100 * ($(k + 4) - $k) / wall; total += p[k] }
        printf "%.3f %.3f %.3f %.3f %.3f\n", p[1], p[2], p[3], p[4], total }'
}

label() { if [ -n "$1" ]; then echo "sound server"; else echo "no sound server"; fi; }

programs=("$program")
[ -n "$reference" ] && programs=("$reference" "$program")
declare -A results
for r in $(seq "$rounds"); do
    for p in "${programs[@]}"; do
        for s in "$server" ""; do
            line=$(round "$p" "$s")
            results["$p|$s"]+="$line"$'\n'
            printf 'round %d, %s, %s: main %s, sound %s, audio library %s, other %s, total %s %%\n' \
                "$r" "$p" "$(label "$s")" $line
        done
    done
done
echo
echo "medians over $rounds rounds, percent of one core (main, sound thread, audio library, other, total; sound path = sound + audio library):"
for p in "${programs[@]}"; do
    for s in "$server" ""; do
        printf '%s, %s:' "$p" "$(label "$s")"
        for column in 1 2 3 4 5; do
            printf ' %s' "$(printf '%s' "${results["$p|$s"]}" | awk -v c=$column 'NF { print $c }' | median)"
        done
        printf '; sound path %s\n' "$(printf '%s' "${results["$p|$s"]}" | awk 'NF { print $2 + $3 }' | median)"
    done
done
