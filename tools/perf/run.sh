#!/bin/bash
# Runs the performance measurements of tools/perf on a private Xvfb and on Qt's offscreen
# platform, with private runtime, config, data and cache folders (the real user's are never
# touched).
#
#   tools/perf/run.sh [-b BUILD_DIR] [startup] [cpu] [timer1] [keys] [rules]   (default: all five)
#
# cpu is cpu-idle (the real program on the help panel), cpu-master (the real program in a
# master game, driven with xdotool), cpu-sound (both again with a private PulseAudio null sink
# and without, by thread: sound_cpu.sh) and cpu-inprocess (the harness's master game).
#
# Needs Xvfb and xdotool. Every figure is printed as each harness prints it: per round, then
# the median over the rounds.
set -euo pipefail

build=build
while getopts b: option; do
    case $option in
    b) build=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
what=${*:-startup cpu timer1 keys rules}
what=$(echo " $what " | sed 's/ cpu / cpu-idle cpu-master cpu-sound cpu-inprocess /')

perf_dir=$build/tools/perf
harness=$perf_dir/quatrelo_perf_game
program=$build/stage/quatrelo
for file in "$harness" "$perf_dir/quatrelo_perf_startup" "$perf_dir/quatrelo_perf_cpu" \
    "$perf_dir/quatrelo_perf_rules" "$program"; do
    [ -x "$file" ] || { echo "missing $file: build first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/quatrelo-perf.XXXXXX)
mkdir -p "$work/runtime" "$work/config" "$work/data" "$work/cache"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache
# No session bus: without an address libdbus would autolaunch one for Qt's accessibility bridge.
export DBUS_SESSION_BUS_ADDRESS=disabled:

. "$(dirname "$0")/../private-xvfb.sh"
cleanup() {
    end_private_xvfbs
    rm -rf "$work"
}
trap cleanup EXIT
private_xvfb "$work/xvfb"
display=$xvfb_display

on_xvfb() { env -u QT_QPA_PLATFORM DISPLAY=$display "$@"; }
offscreen() { env -u DISPLAY QT_QPA_PLATFORM=offscreen "$@"; }
title() { printf '\n=== %s\n' "$*"; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A master game in the real program, driven through the X server like a player: "menu",
# "master", "play", then a click on square 12 locks the untimed first card and starts the
# timers. With "player" a click on a random square every 1.5 s (locking there) and pointer
# moves over the board every 0.25 s (moving the card) follow; otherwise the pointer rests on
# the time bar and every card is placed by the game's own time-out. Each round is a new game.
master_rounds() {
    local style=$1 rounds=3 seconds=10
    declare -A at
    while read -r name x y; do at[$name]="$x $y"; done < <(on_xvfb "$harness" geometry)
    env -u QT_QPA_PLATFORM DISPLAY=$display "$program" &
    local pid=$!
    local wid
    wid=$(on_xvfb xdotool search --sync --onlyvisible --pid $pid --name Quatrelo | head -1)
    sleep 1
    click() { on_xvfb xdotool mousemove --window "$wid" ${at[$1]} click 1; sleep 0.3; }
    click menu
    click master
    local samples=()
    for round in $(seq $rounds); do
        click play
        click square12
        local mover=""
        if [ "$style" = player ]; then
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
        else
            on_xvfb xdotool mousemove --window "$wid" ${at[bar]}
        fi
        local report
        report=$("$perf_dir/quatrelo_perf_cpu" --settle 1 --seconds $seconds --rounds 1 --pid $pid)
        [ -n "$mover" ] && { kill "$mover"; wait "$mover" 2>/dev/null || true; }
        echo "$report" | grep '^  round'
        samples+=("$(echo "$report" | awk '/^  round/ { print $3 }')")
    done
    kill $pid
    wait $pid 2>/dev/null || true
    echo "median over $rounds rounds: $(printf '%s\n' "${samples[@]}" | median) % (run time)"
}

for part in $what; do
    case $part in
    startup)
        title "start-up, Xvfb"
        on_xvfb "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet
        title "start-up, offscreen"
        offscreen "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet
        title "start-up against a minimal window with one label (pays for the fonts too), Xvfb"
        on_xvfb "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet --label
        title "start-up against a minimal window with one label, offscreen"
        offscreen "$perf_dir/quatrelo_perf_startup" --runs 30 --quiet --label
        title "start-up step by step, Xvfb"
        on_xvfb "$perf_dir/quatrelo_perf_startup" --phases --runs 30 --quiet
        title "start-up step by step, offscreen"
        offscreen "$perf_dir/quatrelo_perf_startup" --phases --runs 30 --quiet
        ;;
    cpu-idle)
        title "CPU, real program idle on the help panel, Xvfb"
        on_xvfb "$perf_dir/quatrelo_perf_cpu" --settle 2 --seconds 10 --rounds 3 -- "$program"
        title "CPU, real program idle on the help panel, offscreen"
        offscreen "$perf_dir/quatrelo_perf_cpu" --settle 2 --seconds 10 --rounds 3 -- "$program"
        ;;
    cpu-master)
        title "CPU, real program, master game, game's own time-outs, Xvfb + xdotool"
        master_rounds timeouts
        title "CPU, real program, master game, player moving and locking, Xvfb + xdotool"
        master_rounds player
        ;;
    cpu-sound)
        for style in idle timeouts player; do
            title "CPU by thread, real program ($style), with a PulseAudio null sink and without, Xvfb + xdotool"
            "$(dirname "$0")/sound_cpu.sh" -b "$build" -p $style -n 3 -s 10
        done
        ;;
    cpu-inprocess)
        for platform in on_xvfb offscreen; do
            title "CPU, in-process master game, time-outs, $platform"
            $platform "$harness" cpu --rounds 3 --seconds 10
            title "CPU, in-process master game, player keys, $platform"
            $platform "$harness" cpu --rounds 3 --seconds 10 --player
        done
        ;;
    timer1)
        for platform in on_xvfb offscreen; do
            title "Timer1 error at master, $platform"
            $platform "$harness" timer1 --rounds 3 --count 30
        done
        ;;
    keys)
        for timed in "" --timed; do
            title "key to repainted square, Xvfb, Qt input ${timed:-(untimed)}"
            on_xvfb "$harness" keys --rounds 3 --count 1000 $timed
            title "key to repainted square, Xvfb, X server input (XTEST) ${timed:-(untimed)}"
            on_xvfb "$harness" keys --rounds 3 --count 1000 --inject xtest $timed
            title "key to repainted square, offscreen, Qt input ${timed:-(untimed)}"
            offscreen "$harness" keys --rounds 3 --count 1000 $timed
        done
        ;;
    rules)
        title "\"more\" to the rules window shown, Xvfb"
        on_xvfb "$perf_dir/quatrelo_perf_rules" --runs 5
        ;;
    *)
        echo "unknown part $part (startup, cpu, cpu-idle, cpu-master, cpu-sound, cpu-inprocess, timer1, keys, rules)" >&2
        exit 2
        ;;
    esac
done
